/*
 * Builds in-memory MIDI files for the engine tests from notes given in beats, and can write one to
 * disk. makeScenarioFile and makeDenseFile both pass their note lists to makeMidiFile, which turns
 * each inner list into one track. writeMidiFileToTemp saves a built file into a fresh folder and
 * returns the path.
 */
#include "TestMidiFiles.h"

#include "TestEnvironment.h"

namespace bf::test
{

juce::MidiFile makeMidiFile (const std::vector<std::vector<TestNote>>& tracks, short ticksPerQuarterNote)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);

    for (const auto& notes : tracks)
    {
        juce::MidiMessageSequence track;

        for (const auto& note : notes)
        {
            // Beats become ticks by multiplying by the resolution and rounding. For example, a
            // start of 1.25 beats at 960 ticks gives 1200.
            track.addEvent (juce::MidiMessage::noteOn (note.channel, note.noteNumber, (juce::uint8) 90)
                                .withTimeStamp (std::round (note.startBeat * ticksPerQuarterNote)));
            track.addEvent (juce::MidiMessage::noteOff (note.channel, note.noteNumber)
                                .withTimeStamp (std::round (note.endBeat * ticksPerQuarterNote)));
        }

        // This links each note-on to its note-off on the same channel and key before the track is
        // added.
        track.updateMatchedPairs();
        file.addTrack (track);
    }

    return file;
}

juce::MidiFile makeScenarioFile()
{
    return makeMidiFile ({
        { { 1, 60, 0.0, 0.5 },
          { 1, 62, 0.5, 1.0 },
          { 1, 64, 1.0, 1.25 },
          { 1, 65, 1.25, 2.0 },
          { 1, 67, 2.0, 3.0 },
          { 1, 72, 2.5, 3.0 },
          { 1, 69, 3.5, 4.0 } },
        { { 2, 48, 0.0, 1.0 }, { 2, 50, 2.0, 2.5 }, { 2, 124, 3.0, 3.5 } },
    });
}

juce::MidiFile makeDenseFile (int lengthInBeats)
{
    std::vector<std::vector<TestNote>> tracks;

    for (int channel = 1; channel <= 16; ++channel)
    {
        std::vector<TestNote> notes;

        for (int step = 0; step < lengthInBeats * 4; ++step)
        {
            const auto start = step * 0.25;
            // The modulo keeps pitches in 36..95. For channel 1, step 0 gives 36 + 5 = 41 and step
            // 1 gives 36 + 12 = 48.
            const auto pitch = 36 + (channel * 5 + step * 7) % 60;
            notes.push_back ({ channel, pitch, start, start + 0.25 });
        }

        tracks.push_back (std::move (notes));
    }

    // At 480 ticks per quarter note, each quarter-beat note lasts 120 ticks.
    return makeMidiFile (tracks, 480);
}

juce::String writeMidiFileToTemp (const juce::MidiFile& file, const juce::String& name)
{
    const auto target = makeFreshFolder ("midi-").getChildFile (name);
    juce::FileOutputStream out (target);

    // The file is written as MIDI format 1. The path is returned even when the stream did not
    // open.
    if (out.openedOk())
        file.writeTo (out, 1);

    return target.getFullPathName();
}

} // namespace bf::test
