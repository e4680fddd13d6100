// The MIDI file browser opening a folder of 10,000 MIDI files, shown in a window: the time until
// the list is complete, and the longest single stretch the message thread spends handling one
// message meanwhile (the browser's scan results, the list's update and the window's repaints).
// Goal: no stretch over 16 ms, so the window keeps drawing at 60 frames per second. Needs the
// framework's GUI side: run under scripts/with-x-display.sh.

#include "BenchEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"
#include "editor/browser/CustomFileListComponent.h"
#include "editor/browser/MidiFileBrowser.h"
#include "tests/TestEnvironment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr int numFiles = 10000;

juce::File manyFilesFolder()
{
    static const juce::File folder = []
    {
        auto made = bf::test::makeFreshFolder ("bench-many-");

        for (int i = 0; i < numFiles; ++i)
            made.getChildFile ("Song " + juce::String (i) + " in a long file name.mid").create();

        return made;
    }();
    return folder;
}

bf::CustomFileListComponent* listOf (juce::Component& browser)
{
    for (auto* child : browser.getChildren())
        if (auto* list = dynamic_cast<bf::CustomFileListComponent*> (child))
            return list;

    return nullptr;
}

void BrowserListTenThousandFiles (benchmark::State& state)
{
    bf::bench::prepareEnvironment();
    const auto folder = manyFilesFolder();
    auto processor = std::make_unique<QuindleAudioProcessor>();
    processor->stopTimer();

    double longestMs = 0.0, longestOpeningMs = 0.0, longestConstructionMs = 0.0;

    for (auto _ : state)
    {
        processor->state.lastBrowsedDirectory = folder;
        const auto start = juce::Time::getMillisecondCounterHiRes();

        bf::MidiFileBrowser browser (*processor, processor->midiFileFilter.get());
        browser.setBounds (100, 100, 466, 200);
        longestConstructionMs =
            std::max (longestConstructionMs, juce::Time::getMillisecondCounterHiRes() - start);
        browser.addToDesktop (0);
        browser.setVisible (true);
        auto* list = listOf (browser);

        // Each turn of the loop dispatches what is due for at least 1 ms; the time beyond that is
        // the one message being handled when the millisecond ran out.
        auto last = juce::Time::getMillisecondCounterHiRes();
        longestOpeningMs = std::max (longestOpeningMs, last - start); // construction, first scan slice

        while (list->getContents().isStillLoading() || list->getContents().getNumFiles() < numFiles)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            const auto now = juce::Time::getMillisecondCounterHiRes();
            longestMs = std::max (longestMs, now - last - 1.0);
            last = now;

            if (now - start > 120000.0)
            {
                state.SkipWithError ("the list did not complete within two minutes");
                break;
            }
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20); // the last result shown
        state.SetIterationTime ((juce::Time::getMillisecondCounterHiRes() - start) / 1000.0 - 0.02);
        browser.removeFromDesktop();
    }

    state.counters["longest_message_ms"] = longestMs;
    state.counters["opening_ms"] = longestOpeningMs;
    state.counters["construction_ms"] = longestConstructionMs;
    state.counters["files"] = numFiles;
}
} // namespace

BENCHMARK (BrowserListTenThousandFiles)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
