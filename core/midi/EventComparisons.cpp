#include "core/midi/EventComparisons.h"

#include "core/midi/NoteUtilities.h"

namespace bf
{

namespace
{
/** 1 for a note-on (0x9n, velocity above 0), 2 for a note-off (0x8n, or 0x9n with velocity 0),
    0 for anything else; from raw bytes so that buffer contents need not become messages. */
int noteEventKind (const juce::uint8* data, int size) noexcept
{
    return isNoteOnData (data, size) ? 1 : (isNoteOffData (data, size) ? 2 : 0);
}

int channelOf (const juce::uint8* data, int size) noexcept
{
    if (size < 1)
        return 0;

    return data[0] >= 0xf0 ? 0 : (data[0] & 0x0f) + 1;
}

int secondByteOf (const juce::uint8* data, int size) noexcept { return size > 1 ? data[1] : 0; }

bool isSameNoteEventData (const juce::uint8* a, int sizeA, const juce::uint8* b, int sizeB) noexcept
{
    const auto kindA = noteEventKind (a, sizeA);

    return kindA != 0 && kindA == noteEventKind (b, sizeB) && channelOf (a, sizeA) == channelOf (b, sizeB)
           && secondByteOf (a, sizeA) == secondByteOf (b, sizeB);
}
} // namespace

bool isValidMidiChannel (int channel) noexcept { return channel >= 1 && channel <= 16; }

bool isSameNoteEvent (const juce::MidiMessage& a, const juce::MidiMessage& b) noexcept
{
    // The time stamps must be exactly equal.
    return a.getTimeStamp() == b.getTimeStamp()
           && isSameNoteEventData (a.getRawData(), a.getRawDataSize(), b.getRawData(), b.getRawDataSize());
}

bool isSameChannelAndNote (const juce::MidiMessage& a, const juce::MidiMessage& b) noexcept
{
    return getMessageChannel (a) == getMessageChannel (b) && getMessageByte (a, 1) == getMessageByte (b, 1);
}

bool addEventUnlessDuplicate (juce::MidiBuffer& buffer, const MidiEvent& event, int samplePosition)
{
    const auto* data = event.message.getRawData();
    const auto size = event.message.getRawDataSize();

    // Buffer events are compared in place: turning them into messages could allocate for long ones.
    for (const auto metadata : buffer)
        if (metadata.samplePosition == samplePosition
            && isSameNoteEventData (metadata.data, metadata.numBytes, data, size))
            return false;

    buffer.addEvent (data, size, samplePosition);
    return true;
}

} // namespace bf
