#include "core/midi/IndexedSequence.h"
#include "core/midi/NoteUtilities.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace
{
using namespace bf;
using namespace bf::test;

constexpr int tpq = 96; // 12 ticks per bucket of 0.125 beat

/** A sequence of notes (tick times) with the given ticks per quarter note. */
NoteSequence makeSequence (const std::vector<std::pair<double, double>>& times, int ticksPerQuarter = tpq)
{
    NoteSequence sequence;
    sequence.getInfo().ticksPerQuarterNote = static_cast<juce::int16> (ticksPerQuarter);
    sequence.getInfo().addTrack ({ 0, "Track 1" });
    int number = 40;

    for (const auto& [on, off] : times)
    {
        auto info = infoWithTicks (ticksPerQuarter);
        info.trackIndex = number % 3;
        sequence.addNote (makeNote (on, off, number++, 1, info));
    }

    return sequence;
}

IndexedSequence makeIndexed (const NoteSequence& sequence, double width = 0.125)
{
    IndexedSequence indexed;
    indexed.setBucketWidth (width);
    indexed.setSequence (sequence);
    return indexed;
}

/** The bucket table built literally, one list per bucket, as the reference for the index. */
struct ReferenceIndex
{
    ReferenceIndex (const NoteSequence& sequence, double width)
    {
        const double ticksPerQuarter = sequence.getInfo().ticksPerQuarterNote;
        const auto count =
            static_cast<int> (std::ceil (std::trunc (sequence.getEndTime()) / ticksPerQuarter / width)) + 10;
        buckets.resize (static_cast<size_t> (count));

        for (int i = 0; i < sequence.getNumNotes(); ++i)
        {
            const auto first =
                static_cast<int> (std::floor (getNoteStartInBeats (sequence.getNote (i)) / width));
            const auto last =
                static_cast<int> (std::floor (getNoteEndInBeats (sequence.getNote (i)) / width));

            for (int b = first; b <= last; ++b)
                if (b >= 0 && b < count)
                    buckets[static_cast<size_t> (b)].push_back (i);
        }
    }

    std::vector<int> getNoteIndices (int a, int b) const
    {
        std::vector<int> result;
        const auto count = static_cast<int> (buckets.size());

        if ((a < 0 && b < 0) || a > b || count == 0)
            return result;

        a = std::min (std::max (a, 0), count - 1);
        b = std::min (b, count - 1);

        for (int k = a; k <= b; ++k)
            for (const auto index : buckets[static_cast<size_t> (k)])
                if (std::find (result.begin(), result.end(), index) == result.end())
                    result.push_back (index);

        return result;
    }

    std::vector<std::vector<int>> buckets;
};

std::vector<double> timesOf (const MidiEventList& events)
{
    std::vector<double> times;
    for (const auto& event : events)
        times.push_back (event.getTimeStamp());
    return times;
}

//==============================================================================
TEST (MidiIndexedSequence, AnEmptySequenceHasTenBucketsAndYieldsNothing)
{
    IndexedSequence indexed;
    EXPECT_FALSE (indexed.hasBuckets());
    EXPECT_EQ (indexed.getBucketWidth(), 0.05);
    EXPECT_TRUE (indexed.extractSlice (0.0, 4.0).isEmpty());
    EXPECT_EQ (indexed.extractSlice (0.0, 4.0).getInfo().ticksPerQuarterNote, 1024);
    EXPECT_TRUE (indexed.getNoteIndices (0, 5).empty());

    indexed.setBucketWidth (0.125);
    indexed.loadFromMidiFile (makeMidiFile (tpq, { makeTrack ({ trackNameAt ("Empty") }) }));

    EXPECT_EQ (indexed.getNumBuckets(), 10);
    EXPECT_TRUE (indexed.extractSlice (0.0, 4.0).isEmpty());
    EXPECT_EQ (indexed.extractSlice (0.0, 4.0).getInfo().ticksPerQuarterNote, tpq);
    EXPECT_TRUE (indexed.extractHeldSlice (0.0, 4.0).isEmpty());
    EXPECT_TRUE (indexed.getEventsInRange (0.0, 4.0, 0.0, 4.0).empty());
    EXPECT_TRUE (indexed.getWrappedEventsInRange (0.0, 1.0, 0.5, 1.5).empty());
    EXPECT_TRUE (indexed.getNoteIndices (0, 9).empty());

    indexed.clear();
    EXPECT_FALSE (indexed.hasBuckets());
    EXPECT_EQ (indexed.getBucketWidth(), 0.125);
}

TEST (MidiIndexedSequence, BucketCountFollowsTheLastEvent)
{
    struct Case
    {
        double end;
        double width;
        int expected;
    };

    const Case cases[] = { { 384, 0.125, 42 }, { 385, 0.125, 43 }, { 384.9, 0.125, 42 },
                           { 1, 0.125, 11 },   { 384, 0.05, 90 },  { 96, 1.0, 11 } };

    for (const auto& c : cases)
        EXPECT_EQ (makeIndexed (makeSequence ({ { 0, c.end } }), c.width).getNumBuckets(), c.expected)
            << c.end << " / " << c.width;
}

TEST (MidiIndexedSequence, ListsNotesInEveryBucketTheyTouch)
{
    // 12 ticks per bucket.
    const auto indexed =
        makeIndexed (makeSequence ({ { 0, 11 },  // bucket 0
                                     { 11, 12 }, // 0 and 1
                                     { 12, 24 }, // 1 and 2: the end beat 0.25 lies in bucket 2
                                     { 23, 23 }, // zero length in 1
                                     { 36, 59 } }));

    const std::vector<std::vector<int>> expected{ { 0, 1 }, { 1, 2, 3 }, { 2 }, { 4 }, { 4 }, {} };

    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ (indexed.getNoteIndices (static_cast<int> (k), static_cast<int> (k)), expected[k])
            << "bucket " << k;

    double remainder = 0.0;
    EXPECT_EQ (indexed.getBucketIndex (0.3, remainder), 2);
    EXPECT_NEAR (remainder, 0.05, 1e-12);
    EXPECT_EQ (indexed.getBucketIndex (-0.1, remainder), -1);
}

TEST (MidiIndexedSequence, NoteIndicesComeOnceInOrderOfFirstAppearance)
{
    // Note 0 in buckets 2..5, note 1 in 0..2, note 2 in 3 (12 ticks per bucket); 16 buckets.
    const auto indexed = makeIndexed (makeSequence ({ { 24, 60 }, { 0, 24 }, { 36, 36 } }));

    struct Case
    {
        int a, b;
        std::vector<int> expected;
    };

    const Case cases[] = {
        { 1, 4, { 1, 0, 2 } }, { 0, 15, { 1, 0, 2 } }, { 3, 3, { 0, 2 } },         { 2, 2, { 0, 1 } },
        { -5, -1, {} },        { 3, 1, {} },           { -3, 0, { 1 } },           { 6, 100, {} },
        { 1000, 2000, {} },    { 5, 5, { 0 } },        { -100, 100, { 1, 0, 2 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (indexed.getNoteIndices (c.a, c.b), c.expected) << c.a << ".." << c.b;

    // A range past the table's end still visits the last bucket. (A note with a coarser time base
    // than its sequence reaches beyond the table and is listed up to its last bucket.)
    auto sequence = makeSequence ({ { 0, 2000 } });
    sequence.addNote (makeNote (0, 2000, 60, 1, infoWithTicks (tpq / 2)));
    const auto beyond = makeIndexed (sequence);
    const auto last = beyond.getNumBuckets() - 1;
    EXPECT_EQ (beyond.getNoteIndices (last + 5, last + 50), (std::vector<int>{ 1 }));
    EXPECT_EQ (beyond.getNoteIndices (last, last), (std::vector<int>{ 1 }));
}

TEST (MidiIndexedSequence, IndexMatchesTheLiteralBucketTable)
{
    // Random sequences mixing short, zero-length and very long notes (the long ones are kept out
    // of the per-bucket lists) against the literal table, over many ranges.
    juce::Random random (1234);

    for (int round = 0; round < 40; ++round)
    {
        std::vector<std::pair<double, double>> times;
        const auto numNotes = 1 + random.nextInt (120);

        for (int i = 0; i < numNotes; ++i)
        {
            const double on = random.nextInt (96 * 64) + (random.nextBool() ? 0.5 : 0.0);
            const auto kind = random.nextInt (4);
            const double length = kind == 0   ? 0.0
                                  : kind == 1 ? random.nextInt (96 * 2)
                                              : random.nextInt (96 * 40);
            times.push_back ({ on, on + length });
        }

        const auto sequence = makeSequence (times);
        const auto width = round % 2 == 0 ? 0.125 : 0.05;
        const auto indexed = makeIndexed (sequence, width);
        const ReferenceIndex reference (sequence, width);

        ASSERT_EQ (indexed.getNumBuckets(), static_cast<int> (reference.buckets.size()));

        for (int query = 0; query < 200; ++query)
        {
            const auto a = random.nextInt (indexed.getNumBuckets() + 40) - 20;
            const auto b = a + random.nextInt (80) - 5;
            ASSERT_EQ (indexed.getNoteIndices (a, b), reference.getNoteIndices (a, b))
                << "round " << round << ", " << a << ".." << b;
        }
    }
}

TEST (MidiIndexedSequence, SparseLongFilesIndexLikeDenseOnes)
{
    // Short notes strewn over a file far longer than there are notes: the bucket table is then
    // built another way (memory must not grow with the length), with the same result.
    juce::Random random (99);

    for (int round = 0; round < 6; ++round)
    {
        std::vector<std::pair<double, double>> times;
        const auto numNotes = 20 + random.nextInt (80);

        for (int i = 0; i < numNotes; ++i)
        {
            const double on = random.nextInt (96 * 20000);
            const double length = random.nextInt (4) == 0 ? random.nextInt (96 * 30) : random.nextInt (96);
            times.push_back ({ on, on + length });
        }

        const auto sequence = makeSequence (times);
        const auto indexed = makeIndexed (sequence);
        const ReferenceIndex reference (sequence, 0.125);

        ASSERT_EQ (indexed.getNumBuckets(), static_cast<int> (reference.buckets.size()));
        ASSERT_GT (indexed.getNumBuckets(), 65536);

        for (int i = 0; i < numNotes; ++i)
        {
            // Every bucket a note touches, and a few ranges around it.
            const auto first = static_cast<int> (std::floor (times[static_cast<size_t> (i)].first / 12.0));
            const auto last = static_cast<int> (std::floor (times[static_cast<size_t> (i)].second / 12.0));

            for (int k = first - 1; k <= std::min (last, first + 70) + 1; ++k)
                ASSERT_EQ (indexed.getNoteIndices (k, k), reference.getNoteIndices (k, k)) << "bucket " << k;

            ASSERT_EQ (indexed.getNoteIndices (first - 3, last + 3),
                       reference.getNoteIndices (first - 3, last + 3));
        }
    }
}

TEST (MidiIndexedSequence, CopiesStayAsTheyWereWhenTheOriginalChanges)
{
    // The engine keeps a copy while the state loads the next file into the original.
    auto original = makeIndexed (makeSequence ({ { 0, 11 }, { 12, 60 }, { 96, 200 } }));
    const auto copy = original;
    IndexedSequence moved (std::move (original));

    const auto expectFirstFile = [] (const IndexedSequence& indexed)
    {
        EXPECT_EQ (indexed.getSequence().getNumNotes(), 3);
        EXPECT_EQ (indexed.getNumBuckets(), 27);
        EXPECT_EQ (indexed.getNoteIndices (0, 100), (std::vector<int>{ 0, 1, 2 }));
        EXPECT_EQ (indexed.extractSlice (1.0, 2.0).getNumNotes(), 1);
        EXPECT_EQ (indexed.getLengthInBeats(), indexed.getSequence().getLengthInBeats());
    };

    expectFirstFile (copy);
    expectFirstFile (moved);
    expectFirstFile (original); // a move shares; the source keeps its notes

    original.loadFromMidiFile (
        makeMidiFile (tpq, { makeTrack ({ noteOnAt (1, 60, 100, 0), noteOffAt (1, 60, 960) }) }));
    EXPECT_EQ (original.getSequence().getNumNotes(), 1);
    EXPECT_EQ (original.getLengthInBeats(), 10.0);
    expectFirstFile (copy);

    original.clear();
    EXPECT_FALSE (original.hasBuckets());
    EXPECT_EQ (original.getLengthInBeats(), 0.0);
    expectFirstFile (copy);

    original = copy;
    original.setBucketWidth (0.25);
    original.rebuildIndex();
    EXPECT_EQ (original.getNumBuckets(), 19);
    expectFirstFile (copy);
}

TEST (MidiIndexedSequence, LongNotesCostNoMoreMemoryThanShortOnes)
{
    // 3000 notes that each span the whole file of 100 000 beats: a per-bucket listing would hold
    // 2.4 billion entries.
    std::vector<std::pair<double, double>> times;

    for (int i = 0; i < 3000; ++i)
        times.push_back ({ static_cast<double> (i), 96.0 * 100000.0 - i });

    const auto indexed = makeIndexed (makeSequence (times));
    EXPECT_EQ (indexed.getNumBuckets(), 800010);
    EXPECT_LE (indexed.getNumIndexEntries(), 2u * times.size());

    std::vector<int> all (times.size());
    std::iota (all.begin(), all.end(), 0);
    EXPECT_EQ (indexed.getNoteIndices (400000, 400001), all);
    EXPECT_EQ (indexed.extractSlice (50000.0, 50004.0).getNumNotes(), 3000);
}

TEST (MidiIndexedSequence, LeavesOutNotesWithoutATimeBaseOrOutsideTheTable)
{
    auto sequence = makeSequence ({ { 0, 24 } });
    sequence.addNote (makeNote (0, 24, 70, 1, infoWithTicks (0)));
    sequence.addNote (
        makeNote (-200, 12, 71, 1, infoWithTicks (tpq)));            // starts before 0: listed from bucket 0
    sequence.addNote (makeNote (24, 0, 72, 1, infoWithTicks (tpq))); // ends before it starts: not listed

    const auto indexed = makeIndexed (sequence);
    EXPECT_EQ (indexed.getNoteIndices (0, 100), (std::vector<int>{ 0, 2 }));
}

//==============================================================================
TEST (MidiIndexedSequence, ExtractsSlicesClippedAndRebasedToTickZero)
{
    // Range [1, 2) beats = ticks 96..192.
    const auto sequence = makeSequence ({ { 0, 96 },    // ends at the start: out
                                          { 192, 200 }, // starts at the end: out
                                          { 48, 120 },  // starts before: from tick 0
                                          { 100, 150 }, // inside
                                          { 180, 400 }, // runs past the end: cut at the slice length
                                          { 0, 1000 } });
    const auto indexed = makeIndexed (sequence);
    const auto slice = indexed.extractSlice (1.0, 2.0);

    ASSERT_EQ (slice.getNumNotes(), 4);
    // In index order within the start bucket, then by first bucket: the long note 5 before note 4.
    const std::vector<std::pair<double, double>> expected{ { 0, 24 }, { 4, 54 }, { 0, 96 }, { 84, 96 } };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (slice.getNote (i).noteOn.getTimeStamp(), expected[static_cast<size_t> (i)].first) << i;
        EXPECT_EQ (slice.getNote (i).noteOff.getTimeStamp(), expected[static_cast<size_t> (i)].second) << i;
    }

    EXPECT_EQ (slice.getNote (0).noteOn.message.getNoteNumber(), 42);
    EXPECT_EQ (slice.getNote (0).noteOn.info.trackIndex, 42 % 3);
    EXPECT_EQ (slice.getInfo().getTracks(), sequence.getInfo().getTracks());

    // A start that is not on a whole tick moves by the rounded tick (1.5 ticks -> 2).
    const auto offGrid = makeIndexed (makeSequence ({ { 0, 10 } }, 2)).extractSlice (0.75, 5.0);
    ASSERT_EQ (offGrid.getNumNotes(), 1);
    EXPECT_EQ (offGrid.getNote (0).noteOn.getTimeStamp(), 0.0);
    EXPECT_EQ (offGrid.getNote (0).noteOff.getTimeStamp(), 8.0);
}

TEST (MidiIndexedSequence, HeldSlicesKeepTheNotesSoundingAtTheStart)
{
    const auto sequence = makeSequence ({ { 0, 500 },  // began before the start, still sounding
                                          { 96, 100 }, // starts on the start
                                          { 97, 300 }, // one tick later: not held
                                          { 50, 96 },  // ended at the start
                                          { 200, 300 } });
    auto indexed = makeIndexed (sequence);
    const auto held = indexed.extractHeldSlice (1.0, 4.0);

    ASSERT_EQ (held.getNumNotes(), 2);

    for (int i = 0; i < 2; ++i)
    {
        const auto& note = held.getNote (i);
        EXPECT_EQ (note.noteOn.getTimeStamp(), 0.0);
        EXPECT_EQ (note.noteOff.getTimeStamp(), 4.0 * tpq);
        EXPECT_EQ (note.noteOn.message.getVelocity(), MidiInfo().noteVelocity);
    }

    EXPECT_EQ (held.getNote (0).noteOn.message.getNoteNumber(), 40);
    EXPECT_EQ (held.getNote (1).noteOn.message.getNoteNumber(), 41);
    EXPECT_EQ (held.getInfo().ticksPerQuarterNote, tpq);
}

TEST (MidiIndexedSequence, EventsInRangeTakeNoteOnsBeforeAndNoteOffsAtTheWindowEnd)
{
    // Notes at beats [0, 1), [1, 1.5) and [0.5, 3) (the last runs past the loop [0, 2)).
    const auto indexed = makeIndexed (makeSequence ({ { 0, 96 }, { 96, 144 }, { 48, 288 } }));

    struct Case
    {
        double from, to;
        std::vector<double> times;
    };

    const Case cases[] = {
        { 1.0, 1.0, { 96 } },        // from = to: only the note-off at that beat
        { 0.0, 1.0, { 0, 96, 48 } }, // the note-off at the window end counts, the note-on there does not
        { 1.0, 2.0, { 96, 96, 144, 192 } }, // ... and comes again at the start of the next window
        { 1.5, 2.0, { 144, 192 } },         // note cut at the loop end
        { 2.0, 3.0, { 192 } },
        { 3.0, 4.0, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (timesOf (indexed.getEventsInRange (0.0, 2.0, c.from, c.to)), c.times)
            << c.from << ".." << c.to;

    const auto events = indexed.getEventsInRange (0.0, 2.0, 0.0, 0.6);
    ASSERT_EQ (events.size(), 2u);
    EXPECT_TRUE (events[0].message.isNoteOn());
    EXPECT_EQ (events[0].message.getNoteNumber(), 40);
    EXPECT_EQ (events[1].message.getNoteNumber(), 42);
    EXPECT_EQ (events[1].info.trackIndex, 42 % 3);
}

TEST (MidiIndexedSequence, ALoopStartOffTheTickGridPutsTheNoteOnOnTheNearestTick)
{
    // At 96 ticks per beat the loop start 1.004 beats lies at tick 96.384; the clipped note-on goes
    // to tick 96, before the loop start, so a window from the loop start does not return it.
    const auto indexed = makeIndexed (makeSequence ({ { 0, 150 } }));

    EXPECT_EQ (timesOf (indexed.getEventsInRange (1.004, 3.0, 1.004, 2.0)), (std::vector<double>{ 150 }));
    EXPECT_EQ (timesOf (indexed.getEventsInRange (1.004, 3.0, 1.0, 2.0)), (std::vector<double>{ 96, 150 }));
}

TEST (MidiIndexedSequence, WrappedWindowsPassTheLoopEndOnce)
{
    // Loop [0, 2) with notes at [0, 0.25) and [1.75, 2.5).
    const auto indexed = makeIndexed (makeSequence ({ { 0, 24 }, { 168, 240 } }));

    struct Case
    {
        double from, to;
        std::vector<double> times;
    };

    const Case cases[] = {
        { 1.5, 1.9, { 168 } },                // no wrap
        { 1.5, 2.5, { 168, 192, 192, 216 } }, // to the end, then the start one loop (192 ticks) later
        { 1.9, 2.0, { 192 } }, // ends exactly at the loop end: the start's note-on comes next window
        { 1.5, 6.0, { 168, 192, 192, 216, 360, 384 } }, // further passes inside the same window give nothing
    };

    for (const auto& c : cases)
        EXPECT_EQ (timesOf (indexed.getWrappedEventsInRange (0.0, 2.0, c.from, c.to)), c.times)
            << c.from << ".." << c.to;
}

TEST (MidiIndexedSequence, AudioThreadFormsFillReservedListsWithoutGrowingThem)
{
    NoteSequence sequence;
    sequence.loadFromMidiFile (makeMidiFile (tpq,
                                             { makeTrack ({ noteOnAt (1, 60, 100, 0),
                                                            noteOffAt (1, 60, 150),
                                                            noteOnAt (2, 62, 100, 96),
                                                            noteOffAt (2, 62, 400) }) }));
    const auto indexed = makeIndexed (sequence);

    MidiEventList events;
    events.reserve (64);
    const auto* storage = events.data();
    indexed.getWrappedEventsInRange (0.0, 2.0, 1.5, 2.5, events);
    EXPECT_EQ (events.data(), storage);
    EXPECT_EQ (timesOf (events), timesOf (indexed.getWrappedEventsInRange (0.0, 2.0, 1.5, 2.5)));

    events.clear();
    indexed.getEventsInRange (0.0, 4.0, 0.0, 4.0, events);
    EXPECT_EQ (events.data(), storage);
    EXPECT_EQ (events.size(), 4u);

    NoteSequence slice;
    slice.reserve (16);
    const auto* noteStorage = slice.getNotes().data();

    for (int i = 0; i < 3; ++i)
    {
        indexed.extractSlice (1.0, 3.0, slice);
        EXPECT_EQ (slice.getNotes().data(), noteStorage);
        ASSERT_EQ (slice.getNumNotes(), 2);
        EXPECT_EQ (slice.getNote (0).noteOn.getTimeStamp(), 0.0);
        EXPECT_EQ (slice.getInfo().getChannels(), (std::vector<int>{ 1, 2 }));

        indexed.extractHeldSlice (1.0, 2.0, slice);
        EXPECT_EQ (slice.getNotes().data(), noteStorage);
        EXPECT_EQ (slice.getNumNotes(), 2);
    }

    std::vector<int> indices;
    indices.reserve (8);
    indexed.getNoteIndices (0, 100, indices);
    EXPECT_EQ (indices, (std::vector<int>{ 0, 1 }));
}

} // namespace
