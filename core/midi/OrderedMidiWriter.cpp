#include "core/midi/OrderedMidiWriter.h"

#include <cstring>
#include <limits>

namespace bf
{

OrderedMidiWriter::OrderedMidiWriter (juce::MidiBuffer& bufferToUse) noexcept
    : buffer (bufferToUse)
    , lastSample (bufferToUse.isEmpty() ? std::numeric_limits<int>::min() : bufferToUse.getLastEventTime())
{
}

void OrderedMidiWriter::add (const juce::uint8* data, int numBytes, int sample)
{
    if (data == nullptr || numBytes < 1)
        return;

    const auto status = data[0];

    // Channel messages only: their length follows from the status byte alone.
    if (sample < lastSample || status < 0x80 || status >= 0xf0)
    {
        buffer.addEvent (data, numBytes, sample);
        lastSample = juce::jmax (lastSample, sample);
        return;
    }

    const auto length = juce::jmin (numBytes, juce::MidiMessage::getMessageLengthFromFirstByte (status));

    // The buffer's layout per event: the sample position (32 bits), the byte count (16 bits), then
    // the bytes, in the machine's byte order. The tests compare the result with addEvent's.
    juce::uint8 item[sizeof (juce::int32) + sizeof (juce::uint16) + 3];
    const auto position = static_cast<juce::int32> (sample);
    const auto size = static_cast<juce::uint16> (length);
    std::memcpy (item, &position, sizeof (position));
    std::memcpy (item + sizeof (position), &size, sizeof (size));
    std::memcpy (item + sizeof (position) + sizeof (size), data, static_cast<size_t> (length));

    buffer.data.addArray (static_cast<const juce::uint8*> (item),
                          static_cast<int> (sizeof (position) + sizeof (size)) + length);
    lastSample = sample;
}

void OrderedMidiWriter::copy (const juce::MidiBuffer& source, juce::MidiBuffer& destination)
{
    destination.data.clearQuick();
    destination.data.addArray (source.data);
}

} // namespace bf
