#include "core/midi/MidiFileReader.h"

namespace bf
{

juce::MidiFile readMidiFile (const juce::File& file)
{
    juce::MidiFile midiFile;

    if (!file.existsAsFile())
        return midiFile;

    juce::FileInputStream stream (file);

    // The reader's result is not looked at: a file without a valid header leaves no tracks, and a
    // damaged one keeps what could be read.
    if (stream.openedOk())
        midiFile.readFrom (stream, true);

    return midiFile;
}

} // namespace bf
