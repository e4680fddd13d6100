// Loading, indexing and querying a large MIDI file: the costs of a file load on the message thread
// and of the per-block queries on the audio thread. Then the restore and the load of a file whose
// notes all lie on one tick, against ordinary files of its size.

#include "BenchEnvironment.h"
#include "core/midi/IndexedSequence.h"
#include "core/midi/MidiFileReader.h"
#include "midi/NotePairsFiles.h"
#include "plugin/QuindleAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <chrono>
#include <map>
#include <memory>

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

//==============================================================================
// Notes piled onto one tick: a state restore, and a load of the file from disk, of a file of
// 200,000 note pairs all on tick 0, against the same pairs one tick apart and against a plain song
// of the same size. Each iteration runs the two others too (outside the timed part), so that the
// ratios vs_apart and vs_plain compare runs under the same machine load (goal: at most 3).

constexpr int kNumPairs = 200000;

/** An instance (in the benchmarks' own home and temporary folder), the three files of a
    comparison on disk and the state blocks that hold them. */
struct PairsFixture
{
    struct Song
    {
        juce::File file;
        juce::MemoryBlock block;
    };

    explicit PairsFixture (bf::test::PairKeys keys)
        : processor (std::make_unique<QuindleAudioProcessor>())
        , folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("pairs-" + juce::String (static_cast<int> (keys))))
    {
        folder.createDirectory();
        stacked = makeSong ("stacked.mid", bf::test::makeNotePairsFile (kNumPairs, keys, 0));
        apart = makeSong ("apart.mid", bf::test::makeNotePairsFile (kNumPairs, keys, 1));

        // The block holds the framework's rewrite of the file, which adds a note-off before every
        // second strike of a key, so the stacked block outgrows its file. The plain song is sized
        // to give a block as large: block sizes grow in step with the number of notes.
        plain = makeSong ("plain.mid", bf::test::makePlainSongFile (kNumPairs));
        const auto scale =
            static_cast<double> (stacked.block.getSize()) / static_cast<double> (plain.block.getSize());
        plain = makeSong ("plain.mid", bf::test::makePlainSongFile (static_cast<int> (kNumPairs * scale)));
    }

    Song makeSong (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        Song song;
        song.file = folder.getChildFile (name);
        song.file.replaceWithData (bytes.getData(), bytes.getSize());
        allLoaded = processor->loadMidiFile (song.file.getFullPathName()) == bf::MidiFileReadResult::read
                    && allLoaded;
        processor->getStateInformation (song.block);
        return song;
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    /** A file load as the browser's: the file read from disk, the note sequence and its index. */
    static void load (const juce::File& file)
    {
        bf::IndexedSequence indexed;
        indexed.setBucketWidth (0.125);
        indexed.loadFromMidiFile (bf::readMidiFile (file));
        benchmark::DoNotOptimize (indexed.getNumBuckets());
    }

    std::unique_ptr<QuindleAudioProcessor> processor;
    juce::File folder;
    bool allLoaded = true;
    Song stacked, apart, plain;
};

PairsFixture& getPairsFixture (bf::test::PairKeys keys)
{
    // Kept for the whole run; made after the benchmarks' sandbox, so the processors go before it.
    bf::bench::prepareEnvironment();
    static std::map<bf::test::PairKeys, std::unique_ptr<PairsFixture>> fixtures;
    auto& fixture = fixtures[keys];

    if (fixture == nullptr)
        fixture = std::make_unique<PairsFixture> (keys);

    return *fixture;
}

/** Times work (stacked), with apart and plain run right before it, outside the timed part. */
template <typename Work>
void timeAgainstApartAndPlain (benchmark::State& state, const PairsFixture& fixture, Work&& work)
{
    if (!fixture.allLoaded)
    {
        state.SkipWithError ("a file of the comparison did not load");
        return;
    }

    using Clock = std::chrono::steady_clock;
    const auto seconds = [] (auto&& run)
    {
        const auto start = Clock::now();
        run();
        return std::chrono::duration<double> (Clock::now() - start).count();
    };
    double stacked = 0.0, apart = 0.0, plain = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        apart += seconds ([&] { work (&PairsFixture::apart); });
        plain += seconds ([&] { work (&PairsFixture::plain); });
        state.ResumeTiming();
        stacked += seconds ([&] { work (&PairsFixture::stacked); });
    }

    state.counters["vs_apart"] = stacked / apart;
    state.counters["vs_plain"] = stacked / plain;
    state.counters["pairs"] = kNumPairs;
}

bf::test::PairKeys keysOf (const benchmark::State& state)
{
    return state.range (0) == 0 ? bf::test::PairKeys::oneKey : bf::test::PairKeys::manyKeys;
}

/** The host's restore of a block whose file holds the pairs on tick 0 (keys:0 one key, keys:1
    2,048 keys), against the blocks of the same pairs one tick apart and of a plain song. */
void MidiRestoreStackedPairs (benchmark::State& state)
{
    auto& fixture = getPairsFixture (keysOf (state));
    timeAgainstApartAndPlain (state,
                              fixture,
                              [&] (PairsFixture::Song PairsFixture::*song)
                              { fixture.restore ((fixture.*song).block); });
    state.counters["block_MB"] = static_cast<double> (fixture.stacked.block.getSize()) / 1.0e6;
    state.counters["apart_block_MB"] = static_cast<double> (fixture.apart.block.getSize()) / 1.0e6;
    state.counters["plain_block_MB"] = static_cast<double> (fixture.plain.block.getSize()) / 1.0e6;
}

/** A load of the stacked file from disk into the note sequence and its index, against the same
    loads of the other two files. */
void MidiLoadStackedPairsFile (benchmark::State& state)
{
    auto& fixture = getPairsFixture (keysOf (state));
    timeAgainstApartAndPlain (state,
                              fixture,
                              [&] (PairsFixture::Song PairsFixture::*song)
                              { PairsFixture::load ((fixture.*song).file); });
    state.counters["file_MB"] = static_cast<double> (fixture.stacked.file.getSize()) / 1.0e6;
    state.counters["plain_file_MB"] = static_cast<double> (fixture.plain.file.getSize()) / 1.0e6;
}
} // namespace

BENCHMARK (MidiJuceReadFrom)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiLoadAndIndex)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiReadLoadAndIndex)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiGetEventsInRange512Samples);
BENCHMARK (MidiGetWrappedEventsInRange512Samples);
BENCHMARK (MidiExtractSlice4Beats);
BENCHMARK (MidiExtractSlice4BeatsByValue);
BENCHMARK (MidiRestoreStackedPairs)->ArgName ("keys")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (MidiLoadStackedPairsFile)->ArgName ("keys")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
