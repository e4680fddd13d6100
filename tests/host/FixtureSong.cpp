#include "tests/host/FixtureSong.h"

#include <algorithm>
#include <tuple>

namespace bf::host
{

namespace
{
auto sortKey (const SongNote& n) { return std::tie (n.startTick, n.track, n.channel, n.note, n.endTick); }

void sortNotes (std::vector<SongNote>& notes)
{
    std::sort (notes.begin(),
               notes.end(),
               [] (const SongNote& a, const SongNote& b) { return sortKey (a) < sortKey (b); });
}
} // namespace

bool operator== (const SongNote& a, const SongNote& b)
{
    return sortKey (a) == sortKey (b) && a.velocity == b.velocity;
}

double FixtureSong::getLengthInBeats() const
{
    int last = 0;

    for (const auto& n : notes)
        last = juce::jmax (last, n.endTick);

    return (double) last / ticksPerQuarter;
}

juce::MidiFile FixtureSong::toMidiFile() const
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);

    juce::MidiMessageSequence conductor;
    conductor.addEvent (juce::MidiMessage::textMetaEvent (3, title), 0);
    conductor.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60000000.0 / bpm)), 0);
    conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0);
    file.addTrack (conductor);

    for (int track = 1; track <= trackNames.size(); ++track)
    {
        juce::MidiMessageSequence sequence;
        sequence.addEvent (juce::MidiMessage::textMetaEvent (3, trackNames[track - 1]), 0);

        // Note-offs go in first, so that the (stable) sort by time keeps them before the note-ons
        // of the same tick and a repeated pitch is not cut short.
        for (const auto& n : notes)
            if (n.track == track)
                sequence.addEvent (juce::MidiMessage::noteOff (n.channel, n.note), n.endTick);

        for (const auto& n : notes)
            if (n.track == track)
                sequence.addEvent (juce::MidiMessage::noteOn (n.channel, n.note, n.velocity), n.startTick);

        sequence.sort();
        sequence.updateMatchedPairs();
        file.addTrack (sequence);
    }

    return file;
}

juce::MemoryBlock FixtureSong::toFileBytes() const
{
    juce::MemoryOutputStream out;
    toMidiFile().writeTo (out, 1);
    return out.getMemoryBlock();
}

std::vector<SongNote> FixtureSong::notesOf (const juce::MidiFile& file)
{
    std::vector<SongNote> found;

    for (int track = 0; track < file.getNumTracks(); ++track)
    {
        juce::MidiMessageSequence sequence (*file.getTrack (track));
        sequence.updateMatchedPairs();

        for (int i = 0; i < sequence.getNumEvents(); ++i)
        {
            const auto* event = sequence.getEventPointer (i);

            if (!event->message.isNoteOn())
                continue;

            SongNote n;
            n.track = track;
            n.channel = event->message.getChannel();
            n.note = event->message.getNoteNumber();
            n.velocity = event->message.getVelocity();
            n.startTick = juce::roundToInt (event->message.getTimeStamp());
            n.endTick = event->noteOffObject != nullptr
                            ? juce::roundToInt (event->noteOffObject->message.getTimeStamp())
                            : -1;
            found.push_back (n);
        }
    }

    sortNotes (found);
    return found;
}

std::vector<SongNote> FixtureSong::sortedNotes() const
{
    auto sorted = notes;
    sortNotes (sorted);
    return sorted;
}

//==============================================================================
FixtureSong makeCheckSong()
{
    FixtureSong song;
    song.title = "Host fixture";
    song.ticksPerQuarter = 96;
    song.bpm = 120.0;
    song.trackNames = { "Melody", "Bass", "Drums", "Chords off" };

    const int beat = song.ticksPerQuarter;
    const int eighth = beat / 2;
    const int sixteenth = beat / 4;
    constexpr int beats = 16;

    // Melody, channel 1: four eighths per two beats, root, third, fifth, root; the last one
    // ends exactly on the two-beat grid, where the next group starts.
    const int roots[] = { 60, 62, 64, 65, 67, 65, 64, 62 };

    for (int group = 0; group < beats / 2; ++group)
    {
        const int root = roots[group];
        const int pitches[] = { root, root + 4, root + 7, root };

        for (int i = 0; i < 4; ++i)
        {
            const int start = group * 2 * beat + i * eighth;
            const int length = i == 3 ? eighth : eighth - 8;
            song.notes.push_back (
                { 1, 1, pitches[i], (juce::uint8) (30 + (group * 4 + i) * 3), start, start + length });
        }
    }

    // Bass, channel 2: one beat at the start, then two-beat notes from every odd beat, so that
    // each crosses the two-beat grid; the last one ends with the song.
    song.notes.push_back ({ 2, 2, 36, 90, 0, beat });

    for (int b = 1, i = 0; b < beats; b += 2, ++i)
        song.notes.push_back ({ 2,
                                2,
                                36 + (i * 3) % 7,
                                (juce::uint8) (60 + i * 7),
                                b * beat,
                                juce::jmin (b + 2, beats) * beat });

    // Drums, channel 10: a kick on every beat and a closed hi-hat on every off-beat, short.
    for (int b = 0; b < beats; ++b)
    {
        song.notes.push_back ({ 3, 10, 36, 127, b * beat, b * beat + sixteenth / 2 });
        song.notes.push_back ({ 3, 10, 42, 50, b * beat + eighth, b * beat + eighth + sixteenth / 2 });
    }

    // Chords, channel 3: switched off in the states the checks build, so never heard.
    for (int b = 0; b < beats; ++b)
    {
        song.notes.push_back ({ 4, 3, 72, 100, b * beat, (b + 1) * beat - sixteenth });
        song.notes.push_back ({ 4, 3, 76, 100, b * beat, (b + 1) * beat - sixteenth });
    }

    return song;
}

FixtureSong makeDemoSong()
{
    FixtureSong song;
    song.title = "Quindle demo";
    song.ticksPerQuarter = 480;
    song.bpm = 120.0;
    song.trackNames = { "Chords", "Bass", "Drums", "Melody" };

    const int beat = song.ticksPerQuarter;
    const int bar = 4 * beat;
    const int eighth = beat / 2;
    const int sixteenth = beat / 4;

    struct Chord
    {
        int root;       // bass note
        int voicing[3]; // chord tones around middle C
        int melody[8];  // one note per eighth; 0 is a rest, -1 holds the note before
    };

    // C, Am, F, G, C, Em, F, G
    const Chord chords[] = {
        { 48, { 64, 67, 72 }, { 76, -1, 74, 72, 74, -1, 76, 79 } },
        { 45, { 64, 69, 72 }, { 81, -1, 79, 76, 72, -1, 0, 76 } },
        { 41, { 65, 69, 72 }, { 77, -1, 76, 74, 72, 74, 76, -1 } },
        { 43, { 62, 67, 71 }, { 74, -1, -1, 71, 67, -1, 71, 74 } },
        { 48, { 64, 67, 72 }, { 79, -1, 76, 79, 84, -1, 79, 76 } },
        { 40, { 64, 67, 71 }, { 76, -1, 74, 71, 67, -1, 71, -1 } },
        { 41, { 65, 69, 72 }, { 72, 74, 76, 77, 76, -1, 74, 72 } },
        { 43, { 62, 67, 71 }, { 71, -1, 74, -1, 79, -1, -1, -1 } },
    };

    for (int b = 0; b < 8; ++b)
    {
        const auto& chord = chords[b];
        const int barStart = b * bar;

        // Chords, channel 1: a long hit on the one and a shorter one on the "and" of two.
        for (const int tone : chord.voicing)
        {
            song.notes.push_back ({ 1, 1, tone, 80, barStart, barStart + beat + eighth - 20 });
            song.notes.push_back ({ 1, 1, tone, 70, barStart + beat + eighth, barStart + bar - 20 });
        }

        // Bass, channel 2: root, root, fifth, octave in a pushed pattern.
        const int bassSteps[][3] = { { 0, 0, 3 * eighth - 20 },
                                     { 3 * eighth, 0, eighth - 20 },
                                     { 2 * beat, 7, beat - 20 },
                                     { 3 * beat, 12, eighth - 20 },
                                     { 3 * beat + eighth, 7, eighth - 20 } };

        for (const auto& step : bassSteps)
            song.notes.push_back (
                { 2, 2, chord.root + step[1], 100, barStart + step[0], barStart + step[0] + step[2] });

        // Drums, channel 10: kick on one and three (and a pickup in every second bar), snare on
        // two and four, hi-hats on the off-beats.
        for (int q = 0; q < 4; ++q)
        {
            const int at = barStart + q * beat;
            song.notes.push_back ({ 3, 10, q % 2 == 0 ? 36 : 38, 110, at, at + sixteenth });
            song.notes.push_back ({ 3, 10, 42, 60, at + eighth, at + eighth + sixteenth });
        }

        if (b % 2 == 1)
            song.notes.push_back (
                { 3, 10, 36, 90, barStart + 3 * beat + eighth, barStart + 3 * beat + eighth + sixteenth });

        // Melody, channel 4.
        for (int e = 0; e < 8; ++e)
        {
            const int pitch = chord.melody[e];

            if (pitch <= 0)
                continue;

            int length = 1;

            while (e + length < 8 && chord.melody[e + length] == -1)
                ++length;

            const int start = barStart + e * eighth;
            song.notes.push_back ({ 4, 4, pitch, 90, start, start + length * eighth - 30 });
        }
    }

    return song;
}

} // namespace bf::host
