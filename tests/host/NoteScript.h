#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf::host
{

/** Incoming MIDI for a run of blocks, in absolute sample positions from the start of playback.
    The block runner hands each block the events that fall into it. */
class NoteScript final
{
public:
    /** A key pressed at `start` and released `length` samples later. */
    NoteScript& hold (int channel, int key, juce::uint8 velocity, juce::int64 start, juce::int64 length);

    /** A channel pressure message. */
    NoteScript& pressure (int channel, int value, juce::int64 at);

    /** Any other message. */
    NoteScript& add (const juce::MidiMessage& message, juce::int64 at);

    /** Adds the events in [blockStart, blockStart + numSamples) to `buffer`, at block offsets. */
    void fillBlock (juce::int64 blockStart, int numSamples, juce::MidiBuffer& buffer) const;

    /** Keys played the way a player does over `totalSamples`: overlapping chords and single
        notes on several channels, very short and long notes, repeated keys, releases in the
        same block as the press, and channel pressure. */
    static NoteScript playing (juce::int64 totalSamples);

private:
    struct TimedMessage
    {
        juce::int64 at;
        juce::MidiMessage message;
    };

    juce::Array<TimedMessage> events; // kept sorted by time
};

} // namespace bf::host
