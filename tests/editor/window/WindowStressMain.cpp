// A stress run for the thread sanitizer: a host thread restores (and now and then saves) states
// without pause, as hosts may do on a thread of their own, while the message thread works every
// path of the plug-in window that reads or writes the state: the preset bar's timer, the window's
// refresh after a change message, the tiles' files when the mouse crosses them, the browser's click
// on its file name, its root folders and a change of its folder, the state text the bug report copies
// (through the processor's accessor that the contact page uses; its button would also open a web page), and
// the message loop itself. The two states differ in every text the window reads, so a read that overlaps a
// restore is caught by the sanitizer. Bounded: a few seconds (QUINDLE_STRESS_SECONDS overrides). Exits with 1
// when either side did no work, or the window ends up showing something neither state holds.

#include "TestEnvironment.h"
#include "engine/TestMidiFiles.h"

#include "core/presets/PresetManager.h"
#include "plugin/QuindleAudioProcessor.h"
#include "core/state/DataFolders.h"
#include "editor/QuindleAudioProcessorEditor.h"
#include "editor/browser/MidiFileBrowser.h"
#include "editor/presets/PresetPanel.h"
#include "editor/views/DraggableFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <thread>
#include <vector>

namespace
{

double getRunSeconds()
{
    if (const auto* text = std::getenv ("QUINDLE_STRESS_SECONDS"))
        return juce::jlimit (0.1, 600.0, std::atof (text));

    return 2.0;
}

template <typename ChildType>
std::vector<ChildType*> childrenOfType (juce::Component& parent)
{
    std::vector<ChildType*> found;

    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ChildType*> (child))
            found.push_back (typed);

    return found;
}

/** A mouse event as the framework delivers it to a listener, happening in the component. */
juce::MouseEvent eventIn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             {},
                             {},
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             now,
                             {},
                             now,
                             1,
                             false);
}

/** A state block with its own song, preset name and browsing folder. */
juce::MemoryBlock makeState (bf::QuindleProcessor& processor,
                             const juce::String& midiPath,
                             const juce::String& presetName,
                             const juce::File& browsedFolder)
{
    processor.loadMidiFile (midiPath);
    processor.setPresetName (presetName);
    processor.setLastBrowsedDirectory (browsedFolder);

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

int runStress()
{
    const auto seconds = getRunSeconds();
    auto processor = std::make_unique<QuindleAudioProcessor>();

    const auto folderA = bf::test::makeFreshFolder ("browsed-a");
    const auto folderB = bf::test::makeFreshFolder ("browsed-b");
    const auto songA = bf::test::writeMidiFileToTemp (bf::test::makeDenseFile (8), "first song.mid");
    const auto songB = bf::test::writeMidiFileToTemp (bf::test::makeScenarioFile(), "the second one.mid");

    // One name has a preset file, the other not, so the preset bar's two outcomes both occur.
    const juce::String nameA ("A preset of a rather long name");
    const juce::String nameB ("Another, without a file");
    const auto stateA = makeState (*processor, songA, nameA, folderA);
    const auto stateB = makeState (*processor, songB, nameB, folderB);
    processor->presetManager->savePreset (nameA);
    processor->setStateInformation (stateA.getData(), static_cast<int> (stateA.getSize()));

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto* window = dynamic_cast<QuindleAudioProcessorEditor*> (editor.get());
    auto panels = childrenOfType<bf::PresetPanel> (*editor);
    auto browsers = childrenOfType<bf::MidiFileBrowser> (*editor);
    auto tiles = childrenOfType<bf::DraggableFile> (*editor);

    if (window == nullptr || panels.size() != 1 || browsers.size() != 1 || tiles.size() != 2)
    {
        std::printf ("quindle_window_stress: the window is not built as expected\n");
        return 1;
    }

    auto& panel = *panels.front();
    auto& browser = *browsers.front();
    std::sort (tiles.begin(), tiles.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
    auto& sourceTile = *tiles[0];
    auto& sliceTile = *tiles[1];

    std::atomic<bool> stop{ false };
    std::atomic<long> restores{ 0 };

    std::thread host (
        [&]
        {
            juce::MemoryBlock saved;

            for (long i = 0; !stop.load(); ++i)
            {
                const auto& block = i % 2 == 0 ? stateB : stateA;
                const auto started = std::chrono::steady_clock::now();
                processor->setStateInformation (block.getData(), static_cast<int> (block.getSize()));

                if (i % 8 == 7)
                    processor->getStateInformation (saved);

                restores.store (i + 1);

                // A pause as long as the restore took: a restore in a loop that never lets go of
                // the state would keep the message thread waiting for its whole length. Half of
                // the time a restore runs, and the message thread's steps fall into it.
                std::this_thread::sleep_for (std::chrono::steady_clock::now() - started);
            }
        });

    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    long steps = 0;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        switch (steps++ % 10)
        {
            case 0:
                panel.timerCallback();
                break;
            case 1:
                window->changeListenerCallback (nullptr);
                break;
            case 2:
                window->updateDragFile (eventIn (sourceTile));
                break;
            case 3:
                window->updateDragFile (eventIn (sliceTile));
                break;
            case 4:
                browser.mouseDown (eventIn (browser.getFilenameBox()));
                break;
            case 5:
                juce::ignoreUnused (browser.getRootPath ("no such root"), browser.getRootPaths());
                break;
            case 6:
                browser.setRoot (steps % 20 < 10 ? folderA : folderB);
                break;
            case 7:
                juce::ignoreUnused (processor->createStateXml().getNumAttributes());
                break;
            default:
                bf::test::pumpMessages (1);
                break;
        }
    }

    stop.store (true);
    host.join();

    // With the restores over, the window settles on the last state restored.
    bf::test::pumpMessages (100);
    const auto shownName = panel.getPresetBox().getText();
    const auto shownFile = browser.getFilenameBox().getText();
    const auto consistent = (shownName == nameA && shownFile == "first song.mid")
                            || (shownName == "Untitled" && shownFile == "the second one.mid");

    std::printf (
        "quindle_window_stress: %.1f s, %ld restores, %ld message-thread steps, shows \"%s\" / \"%s\"\n",
        seconds,
        restores.load(),
        steps,
        shownName.toRawUTF8(),
        shownFile.toRawUTF8());

    editor.reset();
    processor.reset();

    return restores.load() > 0 && steps > 0 && consistent ? 0 : 1;
}

} // namespace

int main()
{
    // As in the window tests: the X library stays loaded until the process ends, so that what it
    // still holds when the framework closes it is not reported as leaked.
    [[maybe_unused]] void* const xLibrary = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

    return bf::test::runIsolated (runStress);
}
