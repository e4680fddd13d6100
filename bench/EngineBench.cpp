// The audio block: processBlock of the whole processor with a dense file and four keys held, at
// 48 kHz, with the preview synthesiser rendering (its default) and without it (the MIDI path
// alone). The counter rt_fraction is the time of one block divided by the block's duration in
// real time (goal: at most 0.01).

#include "core/processor/QuindleAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr double kSampleRate = 48000.0;

/** The processor creates its data folders and temporary files; the benchmark gives it a home,
    settings and temporary folder of its own, removed when the run ends. */
class IsolatedEnvironment
{
public:
    IsolatedEnvironment()
        : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("quindle-bench-", "", false))
    {
        root.createDirectory();

        for (const auto* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR" })
        {
            const auto folder = root.getChildFile (name);
            folder.createDirectory();
            setenv (name, folder.getFullPathName().toRawUTF8(), 1);
        }
    }

    ~IsolatedEnvironment() { root.deleteRecursively(); }

    juce::File getTempFolder() const { return root.getChildFile ("TMPDIR"); }

private:
    juce::File root;
};

IsolatedEnvironment& getEnvironment()
{
    static IsolatedEnvironment environment;
    static juce::ScopedJuceInitialiser_GUI juce;
    return environment;
}

/** 16 tracks, one channel each, four quarter-beat notes per beat each: 64 notes per beat. */
juce::String writeDenseFile (int lengthInBeats)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);

    for (int channel = 1; channel <= 16; ++channel)
    {
        juce::MidiMessageSequence track;

        for (int step = 0; step < lengthInBeats * 4; ++step)
        {
            const auto note = 36 + (channel * 5 + step * 7) % 60;
            track.addEvent (
                juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100).withTimeStamp (step * 120));
            track.addEvent (juce::MidiMessage::noteOff (channel, note).withTimeStamp (step * 120 + 120));
        }

        track.updateMatchedPairs();
        file.addTrack (track);
    }

    const auto target = getEnvironment().getTempFolder().getChildFile ("dense.mid");
    target.deleteFile();
    juce::FileOutputStream out (target);
    file.writeTo (out, 1);
    return target.getFullPathName();
}

void EngineProcessBlockDenseFourKeys (benchmark::State& state)
{
    getEnvironment();
    const auto blockSize = static_cast<int> (state.range (0));
    const auto internalSound = state.range (1) != 0;

    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->setRateAndBufferSizeDetails (kSampleRate, blockSize);
    processor->prepareToPlay (kSampleRate, blockSize);
    processor->loadMidiFile (writeDenseFile (64));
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
