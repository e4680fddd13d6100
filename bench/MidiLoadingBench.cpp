// Loading, indexing and querying a large MIDI file: the costs of a file load on the message thread
// and of the per-block queries on the audio thread.

#include "core/midi/IndexedSequence.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <chrono>

namespace
{
constexpr int numTracks = 16;
constexpr int notesPerTrack = 6250; // 100 000 notes in all
constexpr int ticksPerQuarter = 960;

/** A type-1 file of 16 tracks (one channel each, with a track name), every track a line of
    overlapping notes half a beat apart, between a quarter and one and a half beats long. */
const juce::MemoryBlock& getLargeFileBytes()
{
    static const juce::MemoryBlock bytes = []
    {
        juce::Random random (2024);
        juce::MidiFile file;
        file.setTicksPerQuarterNote (ticksPerQuarter);

        for (int t = 0; t < numTracks; ++t)
        {
            juce::MidiMessageSequence track;
            track.addEvent (juce::MidiMessage::textMetaEvent (3, "Track " + juce::String (t + 1)));

            for (int i = 0; i < notesPerTrack; ++i)
            {
                const auto on = i * ticksPerQuarter / 2 + random.nextInt (ticksPerQuarter / 8);
                const auto length = ticksPerQuarter / 4 + random.nextInt (ticksPerQuarter * 5 / 4);
                const auto note = 36 + (i * 7 + t * 5) % 60;
                track.addEvent (juce::MidiMessage::noteOn (t + 1, note, static_cast<juce::uint8> (100))
                                    .withTimeStamp (on));
                track.addEvent (juce::MidiMessage::noteOff (t + 1, note).withTimeStamp (on + length));
            }

            track.sort();
            file.addTrack (track);
        }

        juce::MemoryOutputStream out;
        file.writeTo (out, 1);
        return out.getMemoryBlock();
    }();

    return bytes;
}

juce::MidiFile readFile()
{
    juce::MidiFile file;
    juce::MemoryInputStream in (getLargeFileBytes(), false);
    file.readFrom (in, true);
    return file;
}

const bf::IndexedSequence& getLoadedSequence()
{
    static const bf::IndexedSequence indexed = []
    {
        bf::IndexedSequence result;
        result.setBucketWidth (0.125);
        result.loadFromMidiFile (readFile());
        return result;
    }();

    return indexed;
}

double secondsPerReadFrom()
{
    constexpr int runs = 5;
    const auto start = std::chrono::steady_clock::now();

    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize (readFile());

    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count() / runs;
}

/** Times, per iteration, an index built from getFile()'s result and its release; vs_readFrom is
    the mean time divided by readFromSeconds. */
template <typename GetFile>
void timeLoadAndIndex (benchmark::State& state, double readFromSeconds, GetFile&& getFile)
{
    double total = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        {
            bf::IndexedSequence indexed;
            indexed.setBucketWidth (0.125);
            indexed.loadFromMidiFile (getFile());
            benchmark::DoNotOptimize (indexed.getNumBuckets());
        }
        total += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }

    state.counters["vs_readFrom"] = total / static_cast<double> (state.iterations()) / readFromSeconds;
}

//==============================================================================
void MidiJuceReadFrom (benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (readFile());

    state.counters["notes"] = numTracks * notesPerTrack;
}

/** Our share of a load: the note sequence and the index built from a file already read, and their
    release (the framework's read below includes the release of what it read, too). The counter
    vs_readFrom is its time divided by that of the framework's read of the same bytes. */
void MidiLoadAndIndex (benchmark::State& state)
{
    const auto file = readFile();
    const auto readFromSeconds = secondsPerReadFrom();
    timeLoadAndIndex (state, readFromSeconds, [&]() -> const juce::MidiFile& { return file; });
    state.counters["notes"] = getLoadedSequence().getSequence().getNumNotes();
}

/** A whole load as the state does it: the framework's read, then the note sequence and the index.
    vs_readFrom is its time divided by that of the read alone. */
void MidiReadLoadAndIndex (benchmark::State& state)
{
    const auto readFromSeconds = secondsPerReadFrom();
    timeLoadAndIndex (state, readFromSeconds, readFile);
}

//==============================================================================
/** The renderer's query: the events of one 512-sample block at 120 bpm and 44.1 kHz, the window
    walking through a 4-beat loop in the middle of the file, into a reserved list. */
void MidiGetEventsInRange512Samples (benchmark::State& state)
{
    const auto& indexed = getLoadedSequence();
    const double window = 512.0 / (44100.0 * 60.0 / 120.0);
    const double loopStart = 1500.0, loopEnd = 1504.0;
    bf::MidiEventList events;
    events.reserve (1024);
    double position = loopStart;
    size_t found = 0;

    for (auto _ : state)
    {
        events.clear();
        indexed.getEventsInRange (loopStart, loopEnd, position, position + window, events);
        found += events.size();
        position += window;

        if (position >= loopEnd)
            position = loopStart;
    }

    state.counters["events_per_call"] =
        static_cast<double> (found) / static_cast<double> (state.iterations());
}

/** The same block through the wrapping form the renderer calls. */
void MidiGetWrappedEventsInRange512Samples (benchmark::State& state)
{
    const auto& indexed = getLoadedSequence();
    const double window = 512.0 / (44100.0 * 60.0 / 120.0);
    const double loopStart = 1500.0, loopEnd = 1504.0;
    bf::MidiEventList events;
    events.reserve (1024);
    double position = loopStart;

    for (auto _ : state)
    {
        events.clear();
        indexed.getWrappedEventsInRange (loopStart, loopEnd, position, position + window, events);
        benchmark::DoNotOptimize (events.data());
        position += window;

        if (position >= loopEnd)
            position -= loopEnd - loopStart;
    }
}

/** The current-slice extraction: a 4-beat slice into a reserved sequence, at varying places. */
void MidiExtractSlice4Beats (benchmark::State& state)
{
    const auto& indexed = getLoadedSequence();
    bf::NoteSequence slice;
    slice.reserve (1024);
    double start = 0.0;
    size_t found = 0;

    for (auto _ : state)
    {
        indexed.extractSlice (start, start + 4.0, slice);
        found += static_cast<size_t> (slice.getNumNotes());
        start = start >= 3000.0 ? 0.0 : start + 4.0;
    }

    state.counters["notes_per_call"] = static_cast<double> (found) / static_cast<double> (state.iterations());
}

/** The same returning a new sequence (the message thread's form, which allocates). */
void MidiExtractSlice4BeatsByValue (benchmark::State& state)
{
    const auto& indexed = getLoadedSequence();
    double start = 0.0;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (indexed.extractSlice (start, start + 4.0));
        start = start >= 3000.0 ? 0.0 : start + 4.0;
    }
}
} // namespace

BENCHMARK (MidiJuceReadFrom)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiLoadAndIndex)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiReadLoadAndIndex)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiGetEventsInRange512Samples);
BENCHMARK (MidiGetWrappedEventsInRange512Samples);
BENCHMARK (MidiExtractSlice4Beats);
BENCHMARK (MidiExtractSlice4BeatsByValue);
