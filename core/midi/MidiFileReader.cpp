#include "core/midi/MidiFileReader.h"

#include "core/midi/NoteOffMatching.h"
#include "platform/Platform.h"
#include "platform/SafeFiles.h"

namespace bf
{

namespace
{
/** Reads big-endian words from the front of a byte range, as the framework's reader does. */
class ByteReader
{
public:
    ByteReader (const void* data, size_t size)
        : next (static_cast<const juce::uint8*> (data))
        , remaining (size)
    {
    }

    std::optional<juce::uint32> readWord()
    {
        if (remaining < 4)
            return {};

        const auto word = juce::ByteOrder::bigEndianInt (next);
        skip (4);
        return word;
    }

    std::optional<juce::uint16> readShort()
    {
        if (remaining < 2)
            return {};

        const auto value = juce::ByteOrder::bigEndianShort (next);
        skip (2);
        return value;
    }

    void skip (size_t numBytes) noexcept
    {
        next += numBytes;
        remaining -= numBytes;
    }

    size_t getRemaining() const noexcept { return remaining; }

private:
    const juce::uint8* next;
    size_t remaining;
};
} // namespace

juce::MidiFile readMidiFile (const juce::File& file)
{
    juce::MidiFile midiFile;

    if (!file.existsAsFile() || !platform::isRegularFile (file))
        return midiFile;

    juce::FileInputStream stream (file);

    // The reader's result is not looked at: a file without a valid header leaves no tracks, and a
    // damaged one keeps what could be read.
    if (stream.openedOk())
        readMidiFileWithMatchedNoteOffs (stream, midiFile);

    return midiFile;
}

MidiFileReadResult readMidiFileIfReadable (const juce::File& file, juce::MidiFile& destination)
{
    juce::MemoryBlock bytes;

    switch (platform::readRegularFile (file, static_cast<juce::int64> (kMaxReadableMidiFileBytes), bytes))
    {
        case platform::FileReadStatus::read:
            break;
        case platform::FileReadStatus::missing:
            return MidiFileReadResult::missing;
        case platform::FileReadStatus::notRegularFile:
            return MidiFileReadResult::notRegularFile;
        case platform::FileReadStatus::tooLarge:
            return MidiFileReadResult::tooLarge;
        case platform::FileReadStatus::unreadable:
            return MidiFileReadResult::unreadable;
    }

    if (!getMidiFileExtent (bytes.getData(), bytes.getSize()).has_value())
        return MidiFileReadResult::notMidi;

    juce::MemoryInputStream stream (bytes, false);
    readMidiFileWithMatchedNoteOffs (stream, destination);
    return MidiFileReadResult::read;
}

std::optional<size_t> getMidiFileExtent (const void* data, size_t size)
{
    if (data == nullptr)
        return {};

    ByteReader reader (data, size);
    auto chunkType = reader.readWord();

    if (!chunkType.has_value())
        return {};

    // A RIFF MIDI file ("RMID") holds the header a few words in.
    if (*chunkType != juce::ByteOrder::bigEndianInt ("MThd"))
    {
        if (*chunkType != juce::ByteOrder::bigEndianInt ("RIFF"))
            return {};

        bool found = false;

        for (int i = 0; i < 8 && !found; ++i)
        {
            chunkType = reader.readWord();

            if (!chunkType.has_value())
                return {};

            found = *chunkType == juce::ByteOrder::bigEndianInt ("MThd");
        }

        if (!found)
            return {};
    }

    // The header's length is checked against what is left, but the reader takes the three
    // fields after it and goes on from there, whatever the length says.
    const auto headerLength = reader.readWord();

    if (!headerLength.has_value() || *headerLength > reader.getRemaining())
        return {};

    const auto fileType = reader.readShort();

    if (!fileType.has_value() || *fileType > 2)
        return {};

    const auto numTracks = reader.readShort();

    if (!numTracks.has_value() || (*fileType == 0 && *numTracks != 1))
        return {};

    if (!reader.readShort().has_value()) // the time format
        return {};

    // The reader counts tracks in a signed 16-bit number: 32768 and above announce none.
    const auto announcedTracks = static_cast<short> (*numTracks);

    for (int track = 0; track < announcedTracks; ++track)
    {
        const auto type = reader.readWord();
        const auto length = type.has_value() ? reader.readWord() : std::nullopt;

        if (!length.has_value() || *length > reader.getRemaining())
            return {};

        reader.skip (*length);
    }

    return size - reader.getRemaining();
}

} // namespace bf
