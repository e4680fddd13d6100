#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf::host
{

/** One note of a song built in code, in ticks of the song's resolution. */
struct SongNote
{
    int track = 1;   // index of the file track that holds it (track 0 is the conductor track)
    int channel = 1; // MIDI channel 1 to 16
    int note = 60;
    juce::uint8 velocity = 100;
    int startTick = 0;
    int endTick = 0;
};

/** A multi-track song written in code: the notes the host puts into a plug-in state as a
    Standard MIDI File, and knows note by note to work out what the plug-in must play. */
struct FixtureSong
{
    juce::String title;
    int ticksPerQuarter = 96;
    double bpm = 120.0;
    juce::StringArray trackNames; // names of tracks 1, 2, ... in order
    std::vector<SongNote> notes;

    /** The beat of the last note-off: where the file's last event lies. */
    double getLengthInBeats() const;

    /** A type-1 file: a conductor track with the title, the tempo and 4/4, then one named track
        per entry of `trackNames` holding its notes. */
    juce::MidiFile toMidiFile() const;

    /** The bytes of that file as it is written to disk. */
    juce::MemoryBlock toFileBytes() const;

    /** The notes held by a file (every track, note-ons paired with their note-offs), in the same
        form, sorted; for comparing a file that went through the plug-in with the song. */
    static std::vector<SongNote> notesOf (const juce::MidiFile& file);

    /** The song's notes sorted the way notesOf sorts them. */
    std::vector<SongNote> sortedNotes() const;
};

bool operator== (const SongNote& a, const SongNote& b);

/** 16 beats at 96 ticks per quarter: a melody on channel 1 whose last note of every two beats
    ends on the two-beat grid and repeats the first one's pitch, a bass on channel 2 whose notes
    cross that grid, drums on channel 10 and a chord track on channel 3 (which the check states
    switch off). The velocities in the file vary, so that the key's velocity can be told apart. */
FixtureSong makeCheckSong();

/** Eight bars at 120 bpm and 480 ticks per quarter for the demo: drums on channel 10, a bass on
    channel 2, chords on channel 1 and a melody on channel 4 over C, Am, F, G, C, Em, F, G. */
FixtureSong makeDemoSong();

} // namespace bf::host
