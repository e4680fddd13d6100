#include "core/midi/MidiFileWriter.h"

#include <algorithm>
#include <cstring>

namespace bf
{

namespace
{
/** Writes bytes into a memory block that grows as needed; the block is cut to what was written. */
class ByteWriter
{
public:
    explicit ByteWriter (size_t initialCapacity)
    {
        block.setSize (std::max (initialCapacity, size_t (64)), false);
    }

    /** Makes room for at least numBytes more; every write below stays within the room made. */
    void reserve (size_t numBytes)
    {
        if (position + numBytes > block.getSize())
            block.setSize (std::max (2 * block.getSize(), position + numBytes), false);
    }

    void byte (juce::uint8 value) noexcept
    {
        static_cast<juce::uint8*> (block.getData())[position++] = value;
    }

    void bytes (const void* data, size_t size) noexcept
    {
        std::memcpy (static_cast<juce::uint8*> (block.getData()) + position, data, size);
        position += size;
    }

    void bigEndian (juce::uint32 value, int numBytes) noexcept
    {
        for (int shift = 8 * (numBytes - 1); shift >= 0; shift -= 8)
            byte (static_cast<juce::uint8> ((value >> shift) & 0xffu));
    }

    /** A variable-length quantity (at most 5 bytes) exactly as the framework's file writer writes
        one, including what its 32-bit buffer makes of values of 2^28 and more: the saved state
        carries the written bytes, so a stored project depends on even that quirk. */
    void variableLength (juce::uint32 value) noexcept
    {
        auto buffer = value & 0x7fu;

        while ((value >>= 7) != 0)
        {
            buffer <<= 8;
            buffer |= ((value & 0x7fu) | 0x80u);
        }

        for (;;)
        {
            byte (static_cast<juce::uint8> (buffer & 0xffu));

            if ((buffer & 0x80u) == 0)
                break;

            buffer >>= 8;
        }
    }

    size_t getPosition() const noexcept { return position; }

    void patchBigEndian32 (size_t at, juce::uint32 value) noexcept
    {
        auto* data = static_cast<juce::uint8*> (block.getData()) + at;

        for (int i = 0; i < 4; ++i)
            data[i] = static_cast<juce::uint8> ((value >> (24 - 8 * i)) & 0xffu);
    }

    juce::MemoryBlock finish()
    {
        block.setSize (position, false);
        return std::move (block);
    }

private:
    juce::MemoryBlock block;
    size_t position = 0;
};

/** One track chunk as juce::MidiFile::writeTo writes it: delta times from the rounded time stamps
    (never negative), running status for channel messages, system-exclusive messages with their
    length, and an end-of-track event unless the track has one. */
void writeTrack (ByteWriter& out, const juce::MidiMessageSequence& track)
{
    out.reserve (8);
    out.bytes ("MTrk", 4);
    const auto sizeAt = out.getPosition();
    out.bigEndian (0, 4);
    const auto dataStart = out.getPosition();

    int lastTick = 0;
    juce::uint8 lastStatusByte = 0;
    bool endOfTrackWritten = false;
    bool isFirst = true;

    for (const auto* holder : track)
    {
        const auto& message = holder->message;
        const auto* data = message.getRawData();
        auto dataSize = message.getRawDataSize();
        const auto statusByte = data[0];

        // At most a 5-byte delta, the status byte and a 5-byte length before the data.
        out.reserve (11 + static_cast<size_t> (dataSize));

        if (message.isEndOfTrackMetaEvent())
            endOfTrackWritten = true;

        // The difference as the framework's int arithmetic gives it, without overflowing.
        const auto tick = juce::roundToInt (message.getTimeStamp());
        const auto difference = static_cast<juce::uint32> (tick) - static_cast<juce::uint32> (lastTick);
        out.variableLength (difference >= 0x80000000u ? 0u : difference);
        lastTick = tick;

        if (statusByte == lastStatusByte && (statusByte & 0xf0) != 0xf0 && dataSize > 1 && !isFirst)
        {
            ++data;
            --dataSize;
        }
        else if (statusByte == 0xf0)
        {
            out.byte (statusByte);
            ++data;
            --dataSize;
            out.variableLength (static_cast<juce::uint32> (dataSize));
        }

        out.bytes (data, static_cast<size_t> (dataSize));
        lastStatusByte = statusByte;
        isFirst = false;
    }

    if (!endOfTrackWritten)
    {
        const auto endOfTrack = juce::MidiMessage::endOfTrack();
        out.reserve (1 + static_cast<size_t> (endOfTrack.getRawDataSize()));
        out.byte (0);
        out.bytes (endOfTrack.getRawData(), static_cast<size_t> (endOfTrack.getRawDataSize()));
    }

    out.patchBigEndian32 (sizeAt, static_cast<juce::uint32> (out.getPosition() - dataStart));
}
} // namespace

juce::MemoryBlock midiFileToBytes (const juce::MidiFile& midiFile)
{
    // The bytes of juce::MidiFile::writeTo (out, 1), written straight into one buffer instead of
    // through a stream byte by byte. A channel event mostly takes 3 to 5 bytes.
    size_t estimate = 14;

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        estimate += 12 + 5 * static_cast<size_t> (midiFile.getTrack (t)->getNumEvents());

    ByteWriter out (estimate);
    out.reserve (14);
    out.bytes ("MThd", 4);
    out.bigEndian (6, 4);
    out.bigEndian (1, 2);
    out.bigEndian (static_cast<juce::uint32> (midiFile.getNumTracks()), 2);
    out.bigEndian (static_cast<juce::uint16> (midiFile.getTimeFormat()), 2);

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        writeTrack (out, *midiFile.getTrack (t));

    return out.finish();
}

} // namespace bf
