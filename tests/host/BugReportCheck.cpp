/*
 * Helpers for a bug-report check. One builds a large format 1 MIDI file byte by byte, and another
 * renders the plug-in's saved state element as text. A third counts this process's threads by
 * name. RecordingXdgOpen puts a logging xdg-open script first on PATH for its lifetime.
 * makeLargeMidiFile writes each chunk through writeTrack, using big-endian lengths and
 * variable-length delta times.
 */
#include "tests/host/BugReportCheck.h"

#include "tests/host/FormatState.h"
#include "tests/host/StateBlockText.h"

#include <cstdlib>

namespace bf::host
{
namespace
{
void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value, int numBytes)
{
    // Bytes are written most significant first. For example, 96 in 2 bytes gives 0x00 0x60.
    for (int shift = (numBytes - 1) * 8; shift >= 0; shift -= 8)
        out.writeByte (static_cast<char> ((value >> shift) & 0xff));
}

// Values are written 7 bits per byte with the high bit set on every byte but the last. For
// example, 200 gives 0x81 0x48. Five bytes cover any 32-bit value.
void writeVariableLength (juce::MemoryOutputStream& out, juce::uint32 value)
{
    juce::uint8 bytes[5];
    int count = 0;

    do
    {
        bytes[count++] = static_cast<juce::uint8> (value & 0x7f);
        value >>= 7;
    } while (value != 0);

    while (--count >= 0)
        out.writeByte (static_cast<char> (bytes[count] | (count > 0 ? 0x80 : 0)));
}

void writeTrack (juce::MemoryOutputStream& out, const juce::MemoryBlock& events)
{
    out.write ("MTrk", 4);
    // The chunk length is a 4-byte count of the event bytes that follow.
    writeBigEndian (out, static_cast<juce::uint32> (events.getSize()), 4);
    out.write (events.getData(), events.getSize());
}
} // namespace

juce::MemoryBlock makeLargeMidiFile (std::size_t atLeastBytes)
{
    constexpr int ticksPerQuarter = 96;
    juce::MemoryOutputStream conductor;
    // Tempo 120 bpm, then the end of the track.
    conductor.write ("\x00\xff\x51\x03\x07\xa1\x20", 7);
    conductor.write ("\x00\xff\x2f\x00", 4);

    // Sixteen bars of eighth notes on channels 1 and 2, then the dumps, one every beat.
    juce::MemoryOutputStream song;

    // Each of the 128 steps starts 8 ticks after the last note-off (0 for the first) and lasts 40
    // ticks, so a step spans 48 ticks. Channels alternate 0 and 1, and the key and velocity fall
    // in 100..127.
    for (int step = 0; step < 16 * 8; ++step)
    {
        const auto channel = step % 2;
        const auto key = static_cast<char> (100 + step % 28);
        writeVariableLength (song, step == 0 ? 0u : 8u);
        song.writeByte (static_cast<char> (0x90 | channel));
        song.writeByte (key);
        song.writeByte (static_cast<char> (100 + step % 28));
        writeVariableLength (song, ticksPerQuarter / 2 - 8);
        song.writeByte (static_cast<char> (0x80 | channel));
        song.writeByte (key);
        song.writeByte (0);
    }

    // Each dump carries 4096 data bytes. Its length value adds 1 for the closing 0xf7.
    constexpr juce::uint32 dumpBytes = 4096;
    // The fixed seed makes the dump bytes the same on every run. Values 100..127 stay below 0x80,
    // as dump data bytes must.
    juce::Random random (16);

    // Dumps are added until the song track's events reach atLeastBytes, so the whole file is
    // larger than that by its headers.
    while (song.getDataSize() < atLeastBytes)
    {
        writeVariableLength (song, ticksPerQuarter);
        song.writeByte (static_cast<char> (0xf0));
        writeVariableLength (song, dumpBytes + 1);

        for (juce::uint32 i = 0; i < dumpBytes; ++i)
            song.writeByte (static_cast<char> (100 + random.nextInt (28)));

        song.writeByte (static_cast<char> (0xf7));
    }

    song.write ("\x00\xff\x2f\x00", 4);

    juce::MemoryOutputStream file;
    file.write ("MThd", 4);
    // The header chunk's data is 6 bytes: format, track count and resolution.
    writeBigEndian (file, 6, 4);
    writeBigEndian (file, 1, 2); // format 1
    writeBigEndian (file, 2, 2); // two tracks
    writeBigEndian (file, ticksPerQuarter, 2);
    writeTrack (file, conductor.getMemoryBlock());
    writeTrack (file, song.getMemoryBlock());
    return file.getMemoryBlock();
}

std::optional<std::string>
    bugReportTextOf (juce::AudioPluginInstance& instance, PluginKind kind, juce::String& error)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    juce::StringArray problems;
    const auto pluginBytes = pluginBytesFromHostState (kind, hostState, problems);
    // A failure at either step leaves element null, and problems carries the reasons.
    const auto element =
        pluginBytes.has_value() ? StateBlockText::readBlock (*pluginBytes, problems) : nullptr;

    if (element == nullptr)
    {
        error = "the saved state cannot be read: " + problems.joinIntoString ("; ");
        return std::nullopt;
    }

    // Fixed settings (no header, wrap at 60, LF newlines, UTF-8) make the text the same on every
    // run.
    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = false;
    format.lineWrapLength = 60;
    format.customEncoding = "UTF-8";
    format.newLineChars = "\n";

    juce::MemoryOutputStream text;
    element->writeTo (text, format);
    return std::string (static_cast<const char*> (text.getData()), text.getDataSize());
}

int countThreadsNamed (const juce::String& name)
{
    int count = 0;

    // On Linux, each directory under /proc/self/task is one thread, and its comm file holds the
    // name followed by a newline, which trimEnd removes.
    for (const auto& task :
         juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        count += task.getChildFile ("comm").loadFileAsString().trimEnd() == name ? 1 : 0;

    return count;
}

//==============================================================================
RecordingXdgOpen::RecordingXdgOpen()
    : folder (
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("opener", {}))
    , log (folder.getChildFile ("calls.log"))
    , previousPath (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
{
    // getNonexistentChildFile gives a fresh folder, so the script never overwrites an existing
    // file.
    folder.createDirectory();
    const auto script = folder.getChildFile ("xdg-open");
    // The script appends all its arguments as one line to calls.log.
    script.replaceWithText (
        "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.getFullPathName() + "'\n", false, false, "\n");
    // After this, PATH is prefixed with the folder, so a lookup of xdg-open by PATH finds the
    // script first.
    script.setExecutePermission (true);
    ::setenv ("PATH", (folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
}

// PATH is restored before the folder goes, so nothing looks up a deleted script.
RecordingXdgOpen::~RecordingXdgOpen()
{
    ::setenv ("PATH", previousPath.toRawUTF8(), 1);
    folder.deleteRecursively();
}

juce::StringArray RecordingXdgOpen::getCalls() const
{
    juce::StringArray lines;
    // A log that was never written reads as empty, so no calls are returned. removeEmptyStrings
    // drops blank lines.
    lines.addLines (log.loadFileAsString());
    lines.removeEmptyStrings (false);
    return lines;
}
} // namespace bf::host
