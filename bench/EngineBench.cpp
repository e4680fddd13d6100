// The audio block: processBlock of the whole processor with a dense file and four keys held, at
// 48 kHz, with the preview synthesiser rendering (its default) and without it (the MIDI path
// alone). The counter rt_fraction is the time of one block divided by the block's duration in
// real time (goal: at most 0.01).

#include "BenchEnvironment.h"
#include "core/processor/QuindleAudioProcessor.h"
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
} // namespace

BENCHMARK (EngineProcessBlockDenseFourKeys)
    ->ArgNames ({ "block", "sound" })
    ->Args ({ 64, 1 })
    ->Args ({ 512, 1 })
    ->Args ({ 64, 0 })
    ->Args ({ 512, 0 })
    ->UseRealTime();
