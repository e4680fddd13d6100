#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** Adds events to a juce::MidiBuffer that arrive in order of their sample positions.

    The framework's addEvent finds each new event's place by walking the buffer from its start, so
    filling a buffer event by event costs time in the square of its size: thousands of events in
    one block (every key struck at once) take milliseconds. An event at or after the last one
    belongs at the end, and this writer puts it there directly; the buffer holds exactly what
    addEvent would have made of it. Events it cannot place that way (out of order, system and meta
    messages) go through addEvent. Nothing is allocated while the buffer's reserved storage lasts,
    so the audio thread may use it. */
class OrderedMidiWriter final
{
public:
    /** Writes into the buffer, after the events it already holds. */
    explicit OrderedMidiWriter (juce::MidiBuffer& bufferToUse) noexcept;

    /** Adds the event (its first numBytes bytes, as addEvent reads them) at the sample. */
    void add (const juce::uint8* data, int numBytes, int sample);

    void add (const juce::MidiMessage& message, int sample)
    {
        add (message.getRawData(), message.getRawDataSize(), sample);
    }

    /** Replaces the destination's events by the source's, in one copy: what clear() and
        addEvents (source, 0, -1, 0) give, without the search per event. */
    static void copy (const juce::MidiBuffer& source, juce::MidiBuffer& destination);

private:
    juce::MidiBuffer& buffer;
    int lastSample;
};

} // namespace bf
