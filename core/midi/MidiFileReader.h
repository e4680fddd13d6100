#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** Reads the file with the framework's reader, note-offs matched to their note-ons (as
    juce::MidiFile::readFrom (stream, true) matches them, see matchNoteOffs). A path that is
    empty, missing, or names a folder, a named pipe, a socket or a device gives a MIDI file without
    tracks; so does a file without a valid header. Whatever the framework accepts is returned as it
    read it. */
juce::MidiFile readMidiFile (const juce::File& file);

} // namespace bf
