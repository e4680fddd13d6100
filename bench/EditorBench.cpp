// The plug-in window with the demo song loaded.
//
// EditorOpenLayoutPaint: building the window at 500 x 600 (every child, the layout) and its first
// full paint into an image, per iteration; the window is deleted outside the timing. Goal: at most
// 50 ms.
//
// EditorIdleMessageThread: the message thread's processor time over one second of an open, idle
// window on the display (its timers and repaints, the processor's own timer included), reported
// as `core_percent`, the share of one core; the `editor:0` entry runs the same second with the
// processor alone, so the difference is the window's part. Goal for the window: at most 2 %.
//
// Both need the framework's GUI side: run under scripts/with-x-display.sh.

#include "BenchEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"
#include "editor/QuindleAudioProcessorEditor.h"
#include "tests/engine/TestMidiFiles.h"
#include "tests/host/FixtureSong.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace
{
std::unique_ptr<QuindleAudioProcessor> makeProcessorWithDemoSong()
{
    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    processor->loadMidiFile (bf::test::writeMidiFileToTemp (bf::host::makeDemoSong().toMidiFile(), "demo.mid"));
    processor->updateFromParameters();
    return processor;
}

double threadCpuSeconds()
{
    timespec time{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
    return (double) time.tv_sec + (double) time.tv_nsec * 1.0e-9;
}

void EditorOpenLayoutPaint (benchmark::State& state)
{
    bf::bench::prepareEnvironment();
    auto processor = makeProcessorWithDemoSong();
    juce::Image image (juce::Image::ARGB, 500, 600, true);

    for (auto _ : state)
    {
        auto editor = std::make_unique<QuindleAudioProcessorEditor> (*processor);
        editor->setSize (500, 600);
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, false);
        }
        benchmark::ClobberMemory();

        state.PauseTiming();
        processor->editorBeingDeleted (editor.get());
        editor.reset();
        state.ResumeTiming();
    }

    processor->releaseResources();
}

void EditorIdleMessageThread (benchmark::State& state)
{
    bf::bench::prepareEnvironment();
    const auto withEditor = state.range (0) != 0;
    auto processor = makeProcessorWithDemoSong();
    std::unique_ptr<QuindleAudioProcessorEditor> editor;

    if (withEditor)
    {
        editor = std::make_unique<QuindleAudioProcessorEditor> (*processor);
        editor->setTopLeftPosition (50, 50);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    // The window settles on the screen before anything is measured.
    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil (500);
    double fraction = 0.0;

    for (auto _ : state)
    {
        const auto before = threadCpuSeconds();
        messages->runDispatchLoopUntil (1000);
        const auto used = threadCpuSeconds() - before;
        state.SetIterationTime (used);
        fraction = used;
    }

    state.counters["core_percent"] = fraction * 100.0;

    if (editor != nullptr)
    {
        editor->removeFromDesktop();
        processor->editorBeingDeleted (editor.get());
        editor.reset();
    }

    processor->releaseResources();
}
} // namespace

BENCHMARK (EditorOpenLayoutPaint)->Unit (benchmark::kMillisecond);

BENCHMARK (EditorIdleMessageThread)
    ->ArgName ("editor")
    ->Arg (1)
    ->Arg (0)
    ->UseManualTime()
    ->Iterations (3)
    ->Unit (benchmark::kMillisecond);
