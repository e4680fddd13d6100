#pragma once

#include "core/midi/MidiInfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf
{

/** One MIDI message (its bytes and its time stamp in ticks of the source file) with its
    information record. A value: copies are independent. */
class MidiEvent
{
public:
    MidiEvent() = default;
    MidiEvent (const juce::MidiMessage& messageToUse, MidiInfo infoToUse);

    MidiEvent (const MidiEvent&) = default;
    MidiEvent (MidiEvent&&) noexcept = default;
    MidiEvent& operator= (const MidiEvent&) = default;
    MidiEvent& operator= (MidiEvent&&) noexcept = default;
    ~MidiEvent() = default;

    /** A note-on at tick 0: status 0x90 with channel - 1 limited to 0..15 (channel 1 to 16),
        the note number and 0x7F, the velocity limited to 127. */
    static MidiEvent createNoteOn (int channel, int noteNumber, juce::uint8 velocity, const MidiInfo& info);

    /** A note-off at tick 0, velocity 0: status 0x80 with the limited channel, the note number and 0x7F. */
    static MidiEvent createNoteOff (int channel, int noteNumber, const MidiInfo& info);

    /** A copy of the event whose message carries the new time stamp (ticks). */
    static MidiEvent withTimeStamp (const MidiEvent& event, double timeInTicks);

    bool isMarked() const noexcept { return info.isMarked(); }
    double getTimeStamp() const noexcept { return message.getTimeStamp(); }

    juce::MidiMessage message;
    MidiInfo info;
};

/** The event arrays that the filters and the indexed sequence work on. */
using MidiEventList = std::vector<MidiEvent>;

} // namespace bf
