#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>
#include <optional>

namespace bf
{

/** Reads the file with the framework's reader, note-offs matched to their note-ons (as
    juce::MidiFile::readFrom (stream, true) matches them, see matchNoteOffs). A path that is
    empty, missing, or names a folder, a named pipe, a socket or a device gives a MIDI file without
    tracks; so does a file without a valid header. Whatever the framework accepts is returned as it
    read it. */
juce::MidiFile readMidiFile (const juce::File& file);

/** What reading a file as a MIDI file found. */
enum class MidiFileReadResult
{
    read,           ///< a MIDI file, now in the destination
    missing,        ///< nothing exists at the path (or the path is empty)
    notRegularFile, ///< a folder, named pipe, socket or device: never opened for reading
    tooLarge,       ///< more than kMaxReadableMidiFileBytes: not read
    unreadable,     ///< the file system refused to open or read it
    notMidi         ///< its bytes hold no MIDI file that the framework's reader takes whole
};

/** Reads the file into destination, as readMidiFile reads it, when it can be read as a MIDI file;
    otherwise leaves destination as it was and says why.

    A file can be read as a MIDI file when it is a regular file (links followed) that opens and
    reads to its end without an error, holds at most kMaxReadableMidiFileBytes, and its bytes start
    with a MIDI file whose header the framework's reader accepts and whose every announced track
    chunk is there whole (getMidiFileExtent). Bytes after the last chunk are ignored, as the reader
    ignores them. A valid file without notes, or with a time base the plug-in cannot use, can be
    read: what it gives is the note sequence's concern. Nothing here waits for a writer: a path
    that is or becomes a named pipe is refused without blocking (platform::readRegularFile). */
MidiFileReadResult readMidiFileIfReadable (const juce::File& file, juce::MidiFile& destination);

/** How many bytes the MIDI file at the start of the data spans, walked as juce::MidiFile::readFrom
    walks it: the header ("MThd" at the start, or within the first 36 bytes of a "RIFF" file),
    then every chunk the header announces, each whole. Nothing when the header is not one the
    reader accepts, or a chunk is missing or cut short. */
std::optional<size_t> getMidiFileExtent (const void* data, size_t size);

/** The largest file readMidiFileIfReadable reads: the framework reader's own limit. */
constexpr size_t kMaxReadableMidiFileBytes = 200 * 1024 * 1024;

} // namespace bf
