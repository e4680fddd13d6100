#pragma once

#include "core/midi/MidiEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** True for 1 to 16. */
bool isValidMidiChannel (int channel) noexcept;

/** Same time stamp, same channel, same note number, and both note-ons (velocity above 0) or both
    note-offs (0x8n, or 0x9n with velocity 0). Velocities do not count. */
bool isSameNoteEvent (const juce::MidiMessage& a, const juce::MidiMessage& b) noexcept;

/** Same channel and same second byte. */
bool isSameChannelAndNote (const juce::MidiMessage& a, const juce::MidiMessage& b) noexcept;

/** Adds the event's message to the buffer at the sample position unless the buffer already holds
    the same note event at that position; true when it was added. It allocates only when the buffer
    has to grow, so a buffer with reserved space (juce::MidiBuffer::ensureSize) can be used on the
    audio thread. */
bool addEventUnlessDuplicate (juce::MidiBuffer& buffer, const MidiEvent& event, int samplePosition);

} // namespace bf
