/*
 * Builds note-on and note-off events from raw status bytes, with the channel, note and velocity
 * limited to valid ranges, and copies events under new tick time stamps.
 */
#include "core/midi/MidiEvent.h"

namespace bf
{

namespace
{
// Channel 1 gives 0 and 16 gives 15; 0 or below gives 0, and 17 or above gives 15.
int channelBits (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }
} // namespace

MidiEvent::MidiEvent (const juce::MidiMessage& messageToUse, MidiInfo infoToUse)
    : message (messageToUse)
    , info (std::move (infoToUse))
{
}

MidiEvent MidiEvent::createNoteOn (int channel, int noteNumber, juce::uint8 velocity, const MidiInfo& info)
{
    // Built from bytes so that out-of-range arguments are limited instead of tripping the
    // framework's assertions.
    const juce::MidiMessage message (
        0x90 | channelBits (channel), noteNumber & 0x7f, juce::jmin (static_cast<int> (velocity), 127), 0.0);
    return MidiEvent (message, info);
}

MidiEvent MidiEvent::createNoteOff (int channel, int noteNumber, const MidiInfo& info)
{
    // A note number of 130 becomes 2, since 130 & 0x7f is 2.
    const juce::MidiMessage message (0x80 | channelBits (channel), noteNumber & 0x7f, 0, 0.0);
    return MidiEvent (message, info);
}

MidiEvent MidiEvent::withTimeStamp (const MidiEvent& event, double timeInTicks)
{
    MidiEvent copy (event);
    copy.message.setTimeStamp (timeInTicks);
    return copy;
}

} // namespace bf
