#include "core/midi/IndexedSequence.h"

#include "core/midi/MemoryPrefetch.h"
#include "core/midi/NoteUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bf
{

namespace
{
/** Far more buckets than any loadable file needs, and far from the int limit. */
constexpr double maxNumBuckets = 1073741824.0;

std::uint64_t makeEntry (std::int32_t bucket, std::int32_t noteIndex) noexcept
{
    return (static_cast<std::uint64_t> (static_cast<std::uint32_t> (bucket)) << 32)
           | static_cast<std::uint32_t> (noteIndex);
}

std::int32_t entryBucket (std::uint64_t entry) noexcept { return static_cast<std::int32_t> (entry >> 32); }

std::int32_t entryNote (std::uint64_t entry) noexcept
{
    return static_cast<std::int32_t> (entry & 0xffffffffu);
}

/** floor of a bucket position as an int, saturating; NaN counts as far below the table. */
int floorToBucket (double position) noexcept
{
    const auto floored = std::floor (position);

    if (std::isnan (floored) || floored <= static_cast<double> (std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();

    if (floored >= static_cast<double> (std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();

    return static_cast<int> (floored);
}

/** Sorts the entries by bucket, keeping the order of equal buckets (a stable radix sort on the
    bucket's two 16-bit halves). The entries are made in ascending note order, so the result is
    ordered by bucket, then by note. */
void sortEntriesByBucket (std::vector<std::uint64_t>& keys, int numBuckets)
{
    std::vector<std::uint64_t> sorted (keys.size());
    std::vector<size_t> starts (65537);

    for (const int shift : { 32, 48 })
    {
        if (shift == 48 && numBuckets <= 65536)
            break; // every upper half is 0

        std::fill (starts.begin(), starts.end(), size_t (0));

        for (const auto key : keys)
            ++starts[((key >> shift) & 0xffff) + 1];

        for (size_t digit = 1; digit < starts.size(); ++digit)
            starts[digit] += starts[digit - 1];

        for (const auto key : keys)
            sorted[starts[(key >> shift) & 0xffff]++] = key;

        keys.swap (sorted);
    }
}

/** Whether the entries are placed through a table of one start per bucket: only while that table is
    no larger than the entries themselves (or small), so that the memory of a build grows with the
    number of notes and never with the length of the file. Longer, sparse tables sort instead. */
bool useBucketTable (int numBuckets, size_t numEntries) noexcept
{
    return static_cast<size_t> (numBuckets) <= std::max (numEntries, size_t (65536));
}
} // namespace

//==============================================================================
IndexedSequence::IndexedSequence()
    : content (getEmptyIndex())
{
}

IndexedSequence::IndexedSequence (IndexedSequence&& other) noexcept
    : content (other.content)
    , bucketWidth (other.bucketWidth)
{
}

IndexedSequence& IndexedSequence::operator= (IndexedSequence&& other) noexcept
{
    content = other.content;
    bucketWidth = other.bucketWidth;
    return *this;
}

IndexedSequence::Index::~Index()
{
    // The notes go from the back, each fetched a few notes early (see prefetchBytes).
    auto& notes = sequence.getNotes();

    while (!notes.empty())
    {
        if (notes.size() > kPrefetchNotesAhead)
            prefetchBytes<false> (notes.data() + notes.size() - 1 - kPrefetchNotesAhead, sizeof (MidiNote));

        notes.pop_back();
    }
}

const std::shared_ptr<const IndexedSequence::Index>& IndexedSequence::getEmptyIndex()
{
    static const std::shared_ptr<const Index> empty = std::make_shared<const Index>();
    return empty;
}

std::shared_ptr<IndexedSequence::Index> IndexedSequence::makeEmptyIndex() const
{
    auto fresh = std::make_shared<Index>();
    fresh->sequence.getInfo() = content->sequence.getInfo();
    fresh->sequence.clear();
    return fresh;
}

void IndexedSequence::loadFromMidiFile (const juce::MidiFile& file)
{
    auto fresh = makeEmptyIndex();
    fresh->sequence.loadFromMidiFile (file);
    buildIndex (*fresh);
    content = std::move (fresh);
}

void IndexedSequence::setSequence (NoteSequence newSequence)
{
    auto fresh = std::make_shared<Index>();
    fresh->sequence = std::move (newSequence);
    buildIndex (*fresh);
    content = std::move (fresh);
}

void IndexedSequence::clear() { content = makeEmptyIndex(); }

void IndexedSequence::rebuildIndex() { setSequence (content->sequence); }

void IndexedSequence::buildIndex (Index& target) const
{
    const auto& sequence = target.sequence;
    const auto numNotes = sequence.getNumNotes();
    auto& firstBuckets = target.firstBuckets;
    auto& lastBuckets = target.lastBuckets;
    firstBuckets.resize (static_cast<size_t> (numNotes));
    lastBuckets.resize (static_cast<size_t> (numNotes));

    // One pass over the notes: the end time (as NoteSequence::getEndTime finds it), and each note's
    // first and last bucket before the table's limits apply, held within [-1, maxNumBuckets] (which
    // changes no note's place in the table: a position beyond either bound lies outside it anyway).
    // A note without a time base, or with a position that is not a number, is not listed (first >
    // last).
    EndTimeFinder endTime;

    for (int i = 0; i < numNotes; ++i)
    {
        const auto& note = sequence.getNote (i);
        const auto n = static_cast<size_t> (i);

        endTime.addNote (note.noteOn.getTimeStamp(), note.noteOff.getTimeStamp());

        firstBuckets[n] = 1;
        lastBuckets[n] = 0;

        if (note.info.ticksPerQuarterNote <= 0)
            continue;

        const auto start = std::floor (getNoteStartInBeats (note) / bucketWidth);
        const auto end = std::floor (getNoteEndInBeats (note) / bucketWidth);

        if (std::isnan (start) || std::isnan (end))
            continue;

        firstBuckets[n] = static_cast<std::int32_t> (std::min (std::max (start, -1.0), maxNumBuckets));
        lastBuckets[n] = static_cast<std::int32_t> (std::min (std::max (end, -1.0), maxNumBuckets));
    }

    const double ticksPerQuarter = sequence.getInfo().ticksPerQuarterNote;
    const auto wholeTicks = std::trunc (endTime.getEndTime());
    target.lengthInBeats = wholeTicks / ticksPerQuarter;
    auto count = std::ceil (wholeTicks / ticksPerQuarter / bucketWidth) + 10.0;

    // Without a usable time base or width there is no table; a table beyond the cap (which no
    // loadable file reaches) is cut at the cap, and what lies beyond it is not listed.
    if (!(count >= 0.0))
        count = 0.0;

    const auto numBuckets = static_cast<int> (std::min (count, maxNumBuckets));
    target.numBuckets = numBuckets;

    if (numBuckets == 0)
    {
        std::vector<std::int32_t>().swap (firstBuckets);
        std::vector<std::int32_t>().swap (lastBuckets);
        return;
    }

    // Only the part of each note inside the table is listed; count the entries it makes.
    size_t numEntries = 0;

    for (size_t n = 0; n < firstBuckets.size(); ++n)
    {
        const auto first = std::max (firstBuckets[n], 0);
        const auto last = std::min (lastBuckets[n], numBuckets - 1);

        if (first > last)
        {
            firstBuckets[n] = 1;
            lastBuckets[n] = 0;
            continue;
        }

        firstBuckets[n] = first;
        lastBuckets[n] = last;

        if (last - first < kMaxListedSpan)
        {
            numEntries += static_cast<size_t> (last - first) + 1;
        }
        else
        {
            ++numEntries;
            target.longNotes.push_back (static_cast<std::int32_t> (n));
        }
    }

    // Short notes go into every bucket they touch, long notes into their first only. The notes are
    // visited in ascending order, so each bucket lists its notes in ascending order.
    const auto forEachEntry = [&firstBuckets, &lastBuckets, numNotes] (auto&& add)
    {
        for (int i = 0; i < numNotes; ++i)
        {
            const auto firstBucket = firstBuckets[static_cast<size_t> (i)];
            const auto lastBucket = lastBuckets[static_cast<size_t> (i)];

            if (lastBucket - firstBucket < kMaxListedSpan)
            {
                for (auto bucket = firstBucket; bucket <= lastBucket; ++bucket)
                    add (bucket, i);
            }
            else
            {
                add (firstBucket, i);
            }
        }
    };

    auto& entries = target.entries;

    if (useBucketTable (numBuckets, numEntries))
    {
        // Counted per bucket, then every entry written straight to its sorted place.
        std::vector<size_t> starts (static_cast<size_t> (numBuckets) + 1);
        forEachEntry ([&starts] (std::int32_t bucket, int) { ++starts[static_cast<size_t> (bucket) + 1]; });

        for (size_t bucket = 1; bucket < starts.size(); ++bucket)
            starts[bucket] += starts[bucket - 1];

        entries.resize (numEntries);
        forEachEntry ([&entries, &starts] (std::int32_t bucket, int note)
                      { entries[starts[static_cast<size_t> (bucket)]++] = makeEntry (bucket, note); });
    }
    else
    {
        entries.reserve (numEntries);
        forEachEntry ([&entries] (std::int32_t bucket, int note)
                      { entries.push_back (makeEntry (bucket, note)); });
        sortEntriesByBucket (entries, numBuckets);
    }

    buildLongNoteTree (target);
}

void IndexedSequence::buildLongNoteTree (Index& target)
{
    const auto& longNotes = target.longNotes;

    if (longNotes.empty())
        return;

    int leaves = 1;

    while (leaves < static_cast<int> (longNotes.size()))
        leaves *= 2;

    target.longTreeLeaves = leaves;
    auto& minFirst = target.longTreeMinFirst;
    auto& maxLast = target.longTreeMaxLast;
    minFirst.assign (2 * static_cast<size_t> (leaves), std::numeric_limits<std::int32_t>::max());
    maxLast.assign (2 * static_cast<size_t> (leaves), std::numeric_limits<std::int32_t>::min());

    for (size_t j = 0; j < longNotes.size(); ++j)
    {
        const auto note = static_cast<size_t> (longNotes[j]);
        minFirst[static_cast<size_t> (leaves) + j] = target.firstBuckets[note];
        maxLast[static_cast<size_t> (leaves) + j] = target.lastBuckets[note];
    }

    for (auto node = static_cast<size_t> (leaves) - 1; node >= 1; --node)
    {
        minFirst[node] = std::min (minFirst[2 * node], minFirst[2 * node + 1]);
        maxLast[node] = std::max (maxLast[2 * node], maxLast[2 * node + 1]);
    }
}

//==============================================================================
int IndexedSequence::getBucketIndex (double beat, double& remainder) const
{
    remainder = std::fmod (beat, bucketWidth);
    return floorToBucket (beat / bucketWidth);
}

template <typename Visitor>
void IndexedSequence::visitNoteIndices (int firstBucket, int lastBucket, Visitor&& visit) const
{
    const auto& table = *content;
    const auto numBuckets = table.numBuckets;
    const auto& entries = table.entries;
    const auto& firstBuckets = table.firstBuckets;
    const auto& longNotes = table.longNotes;
    const auto& longTreeMinFirst = table.longTreeMinFirst;
    const auto& longTreeMaxLast = table.longTreeMaxLast;
    const auto longTreeLeaves = table.longTreeLeaves;

    if (numBuckets <= 0 || (firstBucket < 0 && lastBucket < 0) || firstBucket > lastBucket)
        return;

    const auto a = std::min (std::max (firstBucket, 0), numBuckets - 1);
    const auto b = std::min (lastBucket, numBuckets - 1);

    // Long notes that began before bucket a and still lie in it, in ascending index order: a
    // depth-first walk of the tree, left before right, skipping subtrees with no such note.
    int stack[80];
    int stackSize = 0;

    if (longTreeLeaves > 0)
        stack[stackSize++] = 1;

    auto nextLongNote = [&]() -> int
    {
        while (stackSize > 0)
        {
            const auto node = static_cast<size_t> (stack[--stackSize]);

            if (longTreeMinFirst[node] >= a || longTreeMaxLast[node] < a)
                continue;

            if (node >= static_cast<size_t> (longTreeLeaves))
                return longNotes[node - static_cast<size_t> (longTreeLeaves)];

            stack[stackSize++] = static_cast<int> (2 * node + 1);
            stack[stackSize++] = static_cast<int> (2 * node);
        }

        return -1;
    };

    // Bucket a: every note listed there, merged in index order with the long notes found above.
    auto entry = std::lower_bound (entries.begin(), entries.end(), makeEntry (a, 0));
    auto longNote = nextLongNote();

    for (; entry != entries.end() && entryBucket (*entry) == a; ++entry)
    {
        const auto note = entryNote (*entry);

        for (; longNote >= 0 && longNote < note; longNote = nextLongNote())
            visit (longNote);

        visit (note);
    }

    for (; longNote >= 0; longNote = nextLongNote())
        visit (longNote);

    // Later buckets: each note at the first bucket it lies in, so no note comes twice.
    for (; entry != entries.end(); ++entry)
    {
        const auto bucket = entryBucket (*entry);

        if (bucket > b)
            break;

        const auto note = entryNote (*entry);

        if (firstBuckets[static_cast<size_t> (note)] == bucket)
            visit (note);
    }
}

std::vector<int> IndexedSequence::getNoteIndices (int firstBucket, int lastBucket) const
{
    std::vector<int> result;
    getNoteIndices (firstBucket, lastBucket, result);
    return result;
}

void IndexedSequence::getNoteIndices (int firstBucket, int lastBucket, std::vector<int>& destination) const
{
    visitNoteIndices (firstBucket, lastBucket, [&destination] (int note) { destination.push_back (note); });
}

//==============================================================================
NoteSequence IndexedSequence::extractSlice (double startBeat, double endBeat) const
{
    NoteSequence result;
    extractSlice (startBeat, endBeat, result);
    return result;
}

void IndexedSequence::extractSlice (double startBeat, double endBeat, NoteSequence& destination) const
{
    auto& notes = destination.getNotes();
    notes.clear();

    if (!hasBuckets())
    {
        destination.getInfo() = MidiInfo();
        return;
    }

    const auto& sequence = content->sequence;
    destination.getInfo() = sequence.getInfo();

    visitNoteIndices (floorToBucket (startBeat / bucketWidth),
                      floorToBucket (endBeat / bucketWidth),
                      [&] (int index)
                      {
                          const auto& note = sequence.getNote (index);
                          double onTicks = 0.0, offTicks = 0.0;

                          if (clipNoteTimes (note, startBeat, endBeat, onTicks, offTicks))
                              notes.emplace_back (note.info,
                                                  MidiEvent::withTimeStamp (note.noteOn, onTicks),
                                                  MidiEvent::withTimeStamp (note.noteOff, offTicks));
                      });

    // Re-base the slice so that its start is tick 0.
    for (auto& note : notes)
        shiftNoteByBeats (note, -startBeat);
}

NoteSequence IndexedSequence::extractHeldSlice (double startBeat, double lengthInBeats) const
{
    NoteSequence result;
    extractHeldSlice (startBeat, lengthInBeats, result);
    return result;
}

void IndexedSequence::extractHeldSlice (double startBeat,
                                        double lengthInBeats,
                                        NoteSequence& destination) const
{
    extractSlice (startBeat, startBeat + bucketWidth, destination);

    // Keep the notes that sound at the start (their clipped note-on lies on tick 0), each rebuilt to
    // last the whole length.
    auto& notes = destination.getNotes();
    size_t kept = 0;

    for (auto& note : notes)
        if (std::trunc (note.noteOn.getTimeStamp()) == 0.0)
            notes[kept++] = createNoteFrom (note, 0.0, lengthInBeats);

    notes.erase (notes.begin() + static_cast<std::ptrdiff_t> (kept), notes.end());
}

//==============================================================================
MidiEventList
    IndexedSequence::getEventsInRange (double loopStart, double loopEnd, double fromBeat, double toBeat) const
{
    MidiEventList result;
    getEventsInRange (loopStart, loopEnd, fromBeat, toBeat, result);
    return result;
}

void IndexedSequence::getEventsInRange (double loopStart,
                                        double loopEnd,
                                        double fromBeat,
                                        double toBeat,
                                        MidiEventList& destination) const
{
    const auto& sequence = content->sequence;

    visitNoteIndices (floorToBucket (fromBeat / bucketWidth),
                      floorToBucket (toBeat / bucketWidth),
                      [&] (int index)
                      {
                          const auto& note = sequence.getNote (index);
                          double onTicks = 0.0, offTicks = 0.0;

                          if (!clipNoteTimes (note, loopStart, loopEnd, onTicks, offTicks))
                              return;

                          const double ticksPerQuarter = note.info.ticksPerQuarterNote;
                          const auto onBeat = onTicks / ticksPerQuarter;
                          const auto offBeat = offTicks / ticksPerQuarter;

                          // A note-off at the window's end belongs to it; a note-on there belongs to the
                          // next.
                          if (fromBeat <= onBeat && onBeat < toBeat)
                              destination.push_back (MidiEvent::withTimeStamp (note.noteOn, onTicks));

                          if (fromBeat <= offBeat && offBeat <= toBeat)
                              destination.push_back (MidiEvent::withTimeStamp (note.noteOff, offTicks));
                      });
}

MidiEventList IndexedSequence::getWrappedEventsInRange (double loopStart,
                                                        double loopEnd,
                                                        double fromBeat,
                                                        double toBeat) const
{
    MidiEventList result;
    getWrappedEventsInRange (loopStart, loopEnd, fromBeat, toBeat, result);
    return result;
}

void IndexedSequence::getWrappedEventsInRange (double loopStart,
                                               double loopEnd,
                                               double fromBeat,
                                               double toBeat,
                                               MidiEventList& destination) const
{
    if (!(fromBeat <= loopEnd && loopEnd <= toBeat))
    {
        getEventsInRange (loopStart, loopEnd, fromBeat, toBeat, destination);
        return;
    }

    // The window passes the loop end once: the rest of the loop, then its start, one loop later.
    getEventsInRange (loopStart, loopEnd, fromBeat, loopEnd, destination);
    const auto secondPart = destination.size();
    getEventsInRange (loopStart, loopEnd, loopStart, loopStart + (toBeat - loopEnd), destination);

    const auto loopTicks =
        roundHalfEven (content->sequence.getInfo().ticksPerQuarterNote * (loopEnd - loopStart));

    for (auto i = secondPart; i < destination.size(); ++i)
        destination[i].message.addToTimeStamp (loopTicks);
}

} // namespace bf
