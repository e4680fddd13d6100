/*
 * Marks MIDI events to be dropped instead of erasing them, so the list keeps its order and size.
 * Track flags reset every mark, channel flags add marks to channel messages, and transposition
 * renumbers notes and marks events moved out of range; copying the unmarked events is a separate
 * last step.
 */
#include "core/midi/EventFilters.h"

#include "core/midi/NoteUtilities.h"
#include "core/parameters/AudioParamBoolGroup.h"

namespace bf
{

bool isFlagOn (const AudioParamBoolGroup& flags, int index) { return flags.isFlagOn (index); }

void markEventsByTrack (MidiEventList& events, const AudioParamBoolGroup& trackFlags)
{
    const auto numFlags = trackFlags.getCount();

    for (auto& event : events)
    {
        const auto track = event.info.trackIndex;
        // Negative or too-high track indices are marked too.
        event.info.setMarked (track < 0 || track >= numFlags || !isFlagOn (trackFlags, track));
    }
}

void markEventsByChannel (MidiEventList& events, const AudioParamBoolGroup& channelFlags)
{
    for (auto& event : events)
    {
        // Status 0xf0 and above is a system message, with no channel.
        if (event.info.isMarked() || getMessageByte (event.message, 0) >= 0xf0)
            continue;

        // Channel 1 reads flag 0.
        event.info.setMarked (!isFlagOn (channelFlags, getMessageChannel (event.message) - 1));
    }
}

void transposeEvents (MidiEventList& events, int semitones, int low, int high)
{
    for (auto& event : events)
    {
        // 64-bit so that no semitone count can overflow.
        const auto moved = static_cast<juce::int64> (getMessageByte (event.message, 1)) + semitones;
        // Note 120 up 12 gives 132, outside [0, 128), so it keeps 120 and is marked; other kinds
        // are range-tested on their second byte but never renumbered.
        const bool inRange = low <= moved && moved < high;
        const auto kind = getMessageByte (event.message, 0) & 0xf0;

        if (!inRange)
            event.info.setMarked (true);
        else if (kind == 0x80 || kind == 0x90 || kind == 0xa0)
            event.message.setNoteNumber (static_cast<int> (moved & 0x7f));
    }
}

void applyEventFilters (MidiEventList& events,
                        const AudioParamBoolGroup& trackFlags,
                        const AudioParamBoolGroup& channelFlags,
                        int semitones)
{
    // Track marking goes first since it overwrites every mark.
    markEventsByTrack (events, trackFlags);
    markEventsByChannel (events, channelFlags);
    transposeEvents (events, semitones, 0, 128);
}

MidiEventList getUnmarkedEvents (MidiEventList& events,
                                 const AudioParamBoolGroup& trackFlags,
                                 const AudioParamBoolGroup& channelFlags,
                                 int semitones)
{
    applyEventFilters (events, trackFlags, channelFlags, semitones);
    return copyUnmarkedEvents (events);
}

MidiEventList copyUnmarkedEvents (const MidiEventList& events)
{
    MidiEventList result;
    copyUnmarkedEvents (events, result);
    return result;
}

void copyUnmarkedEvents (const MidiEventList& events, MidiEventList& destination)
{
    for (const auto& event : events)
        if (!event.info.isMarked())
            destination.push_back (event);
}

} // namespace bf
