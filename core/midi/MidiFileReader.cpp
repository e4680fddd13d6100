#include "core/midi/MidiFileReader.h"

#include "core/midi/NoteOffMatching.h"
#include "platform/Platform.h"

namespace bf
{

juce::MidiFile readMidiFile (const juce::File& file)
{
    juce::MidiFile midiFile;

    // Only regular files: opening a named pipe that carries a MIDI name would wait for a writer
    // and hang the caller (the message thread, when the user double-clicks it).
    if (!file.existsAsFile() || !platform::isRegularFile (file))
        return midiFile;

    juce::FileInputStream stream (file);

    // The reader's result is not looked at: a file without a valid header leaves no tracks, and a
    // damaged one keeps what could be read.
    if (stream.openedOk())
        readMidiFileWithMatchedNoteOffs (stream, midiFile);

    return midiFile;
}

} // namespace bf
