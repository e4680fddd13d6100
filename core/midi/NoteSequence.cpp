#include "core/midi/NoteSequence.h"

#include "core/midi/EventFilters.h"
#include "core/midi/MemoryPrefetch.h"
#include "core/midi/NoteOffMatching.h"
#include "core/midi/NoteUtilities.h"
#include "core/midi/TrackNames.h"
#include "core/parameters/AudioParamBoolGroup.h"

#include <algorithm>
#include <cmath>

namespace bf
{

NoteSequence::~NoteSequence() = default;

NoteSequence NoteSequence::withUnmarkedNotesOf (const NoteSequence& other)
{
    NoteSequence result;
    result.info = other.info;

    for (const auto& note : other.notes)
        if (!note.isMarked())
            result.notes.push_back (note);

    return result;
}

//==============================================================================
void NoteSequence::addNote (MidiNote note) { notes.push_back (std::move (note)); }

void NoteSequence::addNotes (const NoteSequence& other)
{
    notes.insert (notes.end(), other.notes.begin(), other.notes.end());
}

void NoteSequence::clear()
{
    notes.clear();
    info.ticksPerQuarterNote = 1024;
    info.tempo = 80.0;
    info.tempoMultiplier = 1.0;
    info.noteVelocity = 80;
    info.filteredMark = 0;
    info.clearLists();
}

void NoteSequence::reserve (int numNotes) { notes.reserve (static_cast<size_t> (std::max (0, numNotes))); }

//==============================================================================
namespace
{
bool hasMatchedNoteOff (const juce::MidiMessageSequence::MidiEventHolder& holder) noexcept
{
    return holder.noteOffObject != nullptr && isNoteOnMessage (holder.message);
}

/** The record the notes of one track carry. The file's track and channel lists stay on the
    sequence's record; the notes' records carry their track number and name but no lists, so a file
    of many tracks costs no list copies. */
MidiInfo makeTrackNoteInfo (const MidiInfo& info, int trackNumber, const juce::String& trackName)
{
    MidiInfo noteInfo (info);
    noteInfo.clearLists();
    noteInfo.trackIndex = trackNumber;
    noteInfo.name = trackName;
    return noteInfo;
}

/** The channels (0 to 16) of notes met one at a time, each listed at its first use. */
struct ChannelsInOrderOfUse
{
    void add (int channel)
    {
        if (!seen[channel])
        {
            seen[channel] = true;
            list.push_back (channel);
        }
    }

    bool seen[17] = {};
    std::vector<int> list;
};

/** Appends the matched notes of the track to notes, each carrying noteInfo, and calls
    visit (noteOn, noteOff) for each; true when the track gave a note. */
template <typename Visitor>
bool appendMatchedNotes (const juce::MidiMessageSequence& track,
                         const MidiInfo& noteInfo,
                         std::vector<MidiNote>& notes,
                         Visitor&& visit)
{
    const auto numBefore = notes.size();

    for (const auto* holder : track)
    {
        if (!hasMatchedNoteOff (*holder))
            continue;

        const auto& noteOn = holder->message;
        const auto& noteOff = holder->noteOffObject->message;

        // Storage reserved ahead is fetched a few notes early (see prefetchBytes).
        if (notes.size() + kPrefetchNotesAhead < notes.capacity())
            prefetchBytes<true> (notes.data() + notes.size() + kPrefetchNotesAhead, sizeof (MidiNote));

        notes.emplace_back (noteInfo, MidiEvent (noteOn, noteInfo), MidiEvent (noteOff, noteInfo));
        visit (noteOn, noteOff);
    }

    return notes.size() > numBefore;
}
} // namespace

void NoteSequence::loadFromMidiFile (const juce::MidiFile& file)
{
    clear();

    // The time format word is ticks per quarter note only when it is positive: 0 would give no time
    // base at all, and a word with the top bit set counts SMPTE frames. Such files load empty, and
    // the record keeps its default time base so that nothing later divides by 0 or less.
    const auto timeFormat = file.getTimeFormat();

    if (timeFormat <= 0)
        return;

    info.ticksPerQuarterNote = timeFormat;

    size_t numNotes = 0;

    for (int t = 0; t < file.getNumTracks(); ++t)
        if (const auto* track = file.getTrack (t))
            for (const auto* holder : *track)
                if (hasMatchedNoteOff (*holder))
                    ++numNotes;

    notes.reserve (numNotes);

    // The end time (as getEndTime finds it) and the channels in order of first use (as
    // collectChannels finds them) are gathered while the notes are added.
    EndTimeFinder endTime;
    ChannelsInOrderOfUse channels;

    const auto addToTotals = [&] (const juce::MidiMessage& noteOn, const juce::MidiMessage& noteOff)
    {
        endTime.addNote (noteOn.getTimeStamp(), noteOff.getTimeStamp());
        channels.add (getMessageChannel (noteOn));
    };

    for (int t = 0; t < file.getNumTracks(); ++t)
    {
        const auto* track = file.getTrack (t);

        if (track == nullptr)
            continue;

        const auto trackNumber = static_cast<int> (info.getTracks().size());
        const auto trackName = getTrackName (*track, trackNumber);

        if (appendMatchedNotes (*track, makeTrackNoteInfo (info, trackNumber, trackName), notes, addToTotals))
            info.addTrack ({ trackNumber, trackName });
    }

    // A few bytes of a file can put a note at an enormous tick; everything derived from the length
    // (time index, slice counts, sample positions) must stay bounded, so such files load empty.
    if (std::trunc (endTime.getEndTime()) / info.ticksPerQuarterNote > kMaxLoadableLengthBeats)
    {
        clear();
        return;
    }

    info.setChannels (std::move (channels.list));
}

bool NoteSequence::addTrackNotes (const juce::MidiMessageSequence& track,
                                  MidiInfo& info,
                                  NoteSequence& target)
{
    target.clear();
    target.info = info;

    const auto trackNumber = static_cast<int> (info.getTracks().size());
    const auto trackName = getTrackName (track, trackNumber);

    if (!appendMatchedNotes (track,
                             makeTrackNoteInfo (info, trackNumber, trackName),
                             target.notes,
                             [] (const auto&, const auto&) {}))
        return false;

    info.addTrack ({ trackNumber, trackName });
    return true;
}

std::vector<int> NoteSequence::collectChannels()
{
    ChannelsInOrderOfUse channels;

    for (const auto& note : notes)
        channels.add (getMessageChannel (note.noteOn.message));

    info.setChannels (channels.list);
    return channels.list;
}

//==============================================================================
MidiEventList NoteSequence::getEvents() const
{
    MidiEventList events;
    getEvents (events);
    return events;
}

void NoteSequence::getEvents (MidiEventList& destination) const
{
    destination.reserve (destination.size() + 2 * notes.size());

    for (const auto& note : notes)
    {
        destination.push_back (note.noteOn);
        destination.push_back (note.noteOff);
    }
}

juce::MidiMessageSequence NoteSequence::toMidiMessageSequence() const
{
    std::vector<const juce::MidiMessage*> messages;
    messages.reserve (2 * notes.size());

    for (const auto& note : notes)
    {
        messages.push_back (&note.noteOn.message);
        messages.push_back (&note.noteOff.message);
    }

    auto sequence = makeTimeOrderedSequence (std::move (messages));
    matchNoteOffs (sequence);
    return sequence;
}

double NoteSequence::getEndTime() const
{
    // The last event in time order is the one with the greatest time stamp (the framework's
    // note-off matching only inserts events at times that are already there).
    EndTimeFinder endTime;

    for (const auto& note : notes)
        endTime.addNote (note.noteOn.getTimeStamp(), note.noteOff.getTimeStamp());

    return endTime.getEndTime();
}

double NoteSequence::getLengthInBeats() const { return std::trunc (getEndTime()) / info.ticksPerQuarterNote; }

//==============================================================================
void NoteSequence::shiftByBeats (double beats)
{
    for (auto& note : notes)
        shiftNoteByBeats (note, beats);
}

void NoteSequence::transposeNotes (int semitones, int lowest, int end)
{
    for (auto& note : notes)
    {
        const auto moved = static_cast<juce::int64> (getMessageByte (note.noteOn.message, 1)) + semitones;

        if (lowest <= moved && moved < end)
            note.noteOn.message.setNoteNumber (static_cast<int> (moved));
        else
            note.setMarked (true);
    }
}

void NoteSequence::markChannels (const AudioParamBoolGroup& channelFlags)
{
    for (auto& note : notes)
    {
        const auto status = getMessageByte (note.noteOn.message, 0);

        if (status >= 0x80 && status < 0xf0 && !isFlagOn (channelFlags, status & 0x0f))
            note.setMarked (true);
    }
}

void NoteSequence::markTracks (const AudioParamBoolGroup& trackFlags)
{
    const auto numFlags = trackFlags.getCount();

    for (auto& note : notes)
    {
        const auto track = note.noteOn.info.trackIndex;
        note.setMarked (track < 0 || track >= numFlags || !isFlagOn (trackFlags, track));
    }
}

NoteSequence NoteSequence::getFilteredCopy (const AudioParamBoolGroup& trackFlags,
                                            NoteSequence sequence,
                                            const AudioParamBoolGroup& channelFlags,
                                            int semitones)
{
    sequence.markTracks (trackFlags);
    sequence.markChannels (channelFlags);
    sequence.transposeNotes (semitones, 0, 128);
    return withUnmarkedNotesOf (sequence);
}

} // namespace bf
