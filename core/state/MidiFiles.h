#pragma once

#include "core/midi/MidiFileWriter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

namespace bf
{

// The MIDI files the plug-in writes for itself: the framework's rewrite of the loaded file (the
// bytes behind the decimal text of the saved state), the copy of the loaded file under its own
// name for the "Source" tile, and the current slice for the "Slice" tile. They all go into the
// per-user private temporary folder, and nowhere else: each instance into a sub-folder of its own
// there (InstanceTempFolder).

/** The rewrite of the loaded file whose bytes become the decimal text of the saved state. */
inline const juce::String kTempBinaryMidiFileName{ "tempBinaryMidi.mid" };
/** The current slice, for dragging out. */
inline const juce::String kSlicedMidiFileName{ "slicedMidi.mid" };

/** The folder the temporary files go into (the per-user private temporary folder), or an empty
    juce::File when there is none; then no temporary file is written. */
juce::File getTempMidiFolder();

/** True when the name can only name a file directly inside a folder: not empty, not "." or "..",
    and without '/', '\\' or control characters. */
bool isPlainFileName (const juce::String& name);

/** Writes the bytes as the file of that name in the folder, replacing any file of that name whole
    (platform::replaceFileWhole: a reader sees the old file or the new one, never a part), and
    returns it whether or not writing succeeded. Returns an empty juce::File, writing nothing, when
    the folder is an empty juce::File or the name is not a plain file name. */
juce::File
    writeFileInFolder (const juce::File& folder, const juce::String& fileName, const void* data, size_t size);

/** writeFileInFolder into the temporary folder itself. */
juce::File writeTempFile (const juce::String& fileName, const void* data, size_t size);

/** writeTempFile of the file's type-1 serialisation. */
juce::File writeTempMidiFile (const juce::String& fileName, juce::MidiFile midiFile);

/** Writes the file as "tempBinaryMidi.mid" and returns the decimal text of the written bytes, with
    their count in numBytes. The text is made from the serialised bytes themselves, not read back
    from the disk, so it is complete even when the temporary file cannot be written, and another
    instance writing the same file name at the same time cannot change it. */
juce::String dataStringFromMidiFile (const juce::MidiFile& midiFile, int& numBytes);

/** Deletes the file when it lies directly inside the temporary folder and is a file (never a
    folder); anything else is left alone. */
void deleteTempFile (const juce::File& file);

/** Deletes "tempBinaryMidi.mid", "slicedMidi.mid" and the file at sourceCopyPath, each only when
    it is a file directly inside the shared temporary folder itself. An instance never writes there
    (its files live in its InstanceTempFolder and go with it); this clears what a run with no
    instance folder of its own left behind. */
void deleteOwnTempFiles (const juce::String& sourceCopyPath);

} // namespace bf
