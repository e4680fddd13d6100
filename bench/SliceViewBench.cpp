// One paint of the slice view at the editor's sizes (500 x 120 in a 500 x 600 window, 700 x 160 in
// a 700 x 800 one) while a key plays a 4-beat slice of the dense file (16 channels, 64 notes per
// beat: 256 bars), with half the slice shaded. Goal: at most 1 ms per paint. The entries with
// file:0 paint the same view without a file (background and shade only), for comparison. Painting needs the
// framework's GUI side: run under scripts/with-x-display.sh.

#include "BenchEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"
#include "editor/views/MidiPlayerView.h"
#include "tests/engine/TestMidiFiles.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void SliceViewPaintDense4Beats (benchmark::State& state)
{
    bf::bench::prepareEnvironment();
    const auto width = static_cast<int> (state.range (0));
    const auto height = static_cast<int> (state.range (1));
    const auto withFile = state.range (2) != 0;

    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->stopTimer();
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);

    if (withFile)
        processor->loadMidiFile (bf::test::writeMidiFileToTemp (bf::test::makeDenseFile (64), "dense.mid"));

    // Slices of 4 beats (the default size); key 61 selects the slice [0, 4).
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 0);
    processor->processBlock (audio, midi);
    processor->updateFromParameters();
    processor->playbackProgress = 0.5;

    const auto numBars = processor->getCurrentSlice().getNumNotes();

    {
        bf::MidiPlayerView view (*processor);
        view.setSize (width, height);

        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);

        for (auto _ : state)
        {
            view.paintEntireComponent (g, false);
            benchmark::ClobberMemory();
        }
    }

    state.counters["bars"] = static_cast<double> (numBars);
    processor->releaseResources();
}
} // namespace

BENCHMARK (SliceViewPaintDense4Beats)
    ->ArgNames ({ "w", "h", "file" })
    ->Args ({ 500, 120, 1 })
    ->Args ({ 700, 160, 1 })
    ->Args ({ 500, 120, 0 })
    ->Args ({ 700, 160, 0 })
    ->Unit (benchmark::kMicrosecond);
