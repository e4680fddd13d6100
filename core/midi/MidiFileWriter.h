#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** The framework's serialisation of the file as a type-1 Standard MIDI File, byte for byte (what
    juce::MidiFile::writeTo (stream, 1) writes), built in one buffer. The saved state carries these
    bytes as its decimal text, so stored projects and the tiles' files rely on every detail of the
    framework's writer being kept, odd ones included. */
juce::MemoryBlock midiFileToBytes (const juce::MidiFile& midiFile);

} // namespace bf
