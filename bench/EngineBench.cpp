// The audio block: processBlock of the whole processor with a dense file and four keys held, at
// 48 kHz, with the preview synthesiser rendering (its default) and without it (the MIDI path
// alone). The counter rt_fraction is the time of one block divided by the block's duration in
// real time (goal: at most 0.01). EngineProcessBlockEveryNoteOn times the heaviest block MIDI can
// deliver: every note of every channel struck in one block, spread over it (the MIDI path alone).

#include "BenchEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"
#include "tests/engine/TestMidiFiles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr double kSampleRate = 48000.0;

void EngineProcessBlockDenseFourKeys (benchmark::State& state)
{
    bf::bench::prepareEnvironment();
    const auto blockSize = static_cast<int> (state.range (0));
    const auto internalSound = state.range (1) != 0;

    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->setRateAndBufferSizeDetails (kSampleRate, blockSize);
    processor->prepareToPlay (kSampleRate, blockSize);
    // The tests' dense file: 16 channels, 64 notes per beat. Slices play at the held key's velocity.
    processor->loadMidiFile (bf::test::writeMidiFileToTemp (bf::test::makeDenseFile (64), "dense.mid"));
    processor->state.useInternalSound->switchTo (internalSound);
    processor->updateFromParameters();

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (65536);

    for (int key = 0; key < 4; ++key)
        midi.addEvent (juce::MidiMessage::noteOn (1, 61 + key, (juce::uint8) 100), key);

    processor->processBlock (audio, midi);

    long eventsOut = 0;

    for (auto _ : state)
    {
        midi.clear();
        processor->processBlock (audio, midi);
        eventsOut += midi.getNumEvents();
    }

    const auto blockSeconds = blockSize / kSampleRate;
    state.counters["rt_fraction"] = benchmark::Counter (
        blockSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["events_per_block"] =
        static_cast<double> (eventsOut) / static_cast<double> (state.iterations());

    processor->releaseResources();
}
void EngineProcessBlockEveryNoteOn (benchmark::State& state)
{
    bf::bench::prepareEnvironment();
    const auto blockSize = static_cast<int> (state.range (0));
    constexpr int kNotes = 16 * 128;

    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->setRateAndBufferSizeDetails (kSampleRate, blockSize);
    processor->prepareToPlay (kSampleRate, blockSize);
    processor->loadMidiFile (bf::test::writeMidiFileToTemp (bf::test::makeDenseFile (64), "dense.mid"));
    processor->state.useInternalSound->switchTo (false);
    processor->updateFromParameters();

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer strikes, releases, midi;
    strikes.ensureSize (65536);
    releases.ensureSize (65536);
    midi.ensureSize (65536);

    for (int i = 0; i < kNotes; ++i)
    {
        const auto sample = (i * blockSize) / kNotes;
        strikes.addEvent (juce::MidiMessage::noteOn (1 + i / 128, i % 128, (juce::uint8) 100), sample);
        releases.addEvent (juce::MidiMessage::noteOff (1 + i / 128, i % 128), sample);
    }

    long eventsOut = 0;

    for (auto _ : state)
    {
        // The host's filling of its buffer is not timed: only the processor's block is.
        state.PauseTiming();
        midi.clear();
        midi.addEvents (strikes, 0, -1, 0);
        state.ResumeTiming();

        processor->processBlock (audio, midi);
        eventsOut += midi.getNumEvents();

        // Every key released again, outside the timing, so each strike block starts alike.
        state.PauseTiming();
        midi.clear();
        midi.addEvents (releases, 0, -1, 0);
        processor->processBlock (audio, midi);
        state.ResumeTiming();
    }

    const auto blockSeconds = blockSize / kSampleRate;
    state.counters["rt_fraction"] = benchmark::Counter (
        blockSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["events_per_block"] =
        static_cast<double> (eventsOut) / static_cast<double> (state.iterations());

    processor->releaseResources();
}
} // namespace

BENCHMARK (EngineProcessBlockEveryNoteOn)->ArgName ("block")->Arg (64)->Arg (512)->UseRealTime();

BENCHMARK (EngineProcessBlockDenseFourKeys)
    ->ArgNames ({ "block", "sound" })
    ->Args ({ 64, 1 })
    ->Args ({ 512, 1 })
    ->Args ({ 64, 0 })
    ->Args ({ 512, 0 })
    ->UseRealTime();
