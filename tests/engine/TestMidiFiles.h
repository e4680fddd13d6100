#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf::test
{

/** A note of a test file, in beats. */
struct TestNote
{
    int channel;
    int noteNumber;
    double startBeat;
    double endBeat;
};

/** A file with the given tracks of notes (matched pairs, velocity 90) at the ticks per quarter note. */
juce::MidiFile makeMidiFile (const std::vector<std::vector<TestNote>>& tracks,
                             short ticksPerQuarterNote = 960);

/** The engine scenarios' file, 4 beats long at 960 ticks per quarter note. With slices of 1 beat
    and no shift, key k plays slot k mod 5: slot 0 has no slice, slot s the beats [s - 1, s).

    Track 0 ("Lead", channel 1): 60 [0, 0.5), 62 [0.5, 1), 64 [1, 1.25), 65 [1.25, 2), 67 [2, 3),
    69 [3.5, 4) and 72 [2.5, 3).
    Track 1 ("Bass", channel 2): 48 [0, 1), 50 [2, 2.5), 124 [3, 3.5). */
juce::MidiFile makeScenarioFile();

/** A dense file: 16 tracks, one per channel, each with 4 notes per beat (64 notes per beat in
    all), notes a quarter beat long with varied pitches, for lengthInBeats beats. */
juce::MidiFile makeDenseFile (int lengthInBeats);

/** Writes the file into a fresh folder below the sandbox's TMPDIR and returns its path. */
juce::String writeMidiFileToTemp (const juce::MidiFile& file, const juce::String& name);

} // namespace bf::test
