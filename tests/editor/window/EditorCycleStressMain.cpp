// A stress run for the thread sanitizer: the message thread opens the plug-in window on the
// display, lets it draw and closes it again, as a host does when its user opens and closes the
// editor, a number of times in a row (QUINDLE_EDITOR_CYCLES, 200 by default), while an audio thread
// processes blocks with a key held and a host thread saves the state without pause. Opening builds
// every view, timer and listener of the window against the running engine; closing takes them
// down while the other threads go on. Exits with 1 when a window did not show or either other
// thread did no work.

#include "TestEnvironment.h"
#include "engine/ProcessorRig.h"
#include "engine/TestMidiFiles.h"

#include "plugin/QuindleAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <thread>

namespace
{

int getCycleCount()
{
    if (const auto* text = std::getenv ("QUINDLE_EDITOR_CYCLES"))
        return juce::jlimit (1, 100000, std::atoi (text));

    return 200;
}

/** The audio thread: a key pressed in the first block and held, blocks at about twice real time. */
void runAudioThread (bf::test::ProcessorRig& rig, std::atomic<bool>& stop, std::atomic<long>& blocks)
{
    juce::MidiBuffer input;
    input.ensureSize (256);
    const auto blockDuration =
        std::chrono::microseconds (static_cast<long> (rig.getBlockSize() * 1.0e6 / 48000.0 / 2.0));

    for (long block = 0; !stop.load(); ++block)
    {
        input.clear();

        if (block == 0)
            input.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0);

        rig.processBlock (input);
        blocks.store (block + 1);
        std::this_thread::sleep_for (blockDuration);
    }
}

/** Pumps the message loop until the condition holds, for at most the given time. */
template <typename Condition>
bool pumpUntil (Condition condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (!condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;

        bf::test::pumpMessages (5);
    }

    return true;
}

int runStress()
{
    const auto cycles = getCycleCount();
    bf::test::ProcessorRig rig (256, 48000.0);
    auto& processor = dynamic_cast<QuindleAudioProcessor&> (rig.getProcessor());
    rig.load (bf::test::makeDenseFile (16));

    std::atomic<bool> stop{ false };
    std::atomic<long> blocks{ 0 };
    std::atomic<long> saves{ 0 };

    std::thread audio ([&] { runAudioThread (rig, stop, blocks); });
    std::thread host (
        [&]
        {
            juce::MemoryBlock saved;

            while (!stop.load())
            {
                const auto started = std::chrono::steady_clock::now();
                processor.getStateInformation (saved);
                saves.fetch_add (saved.getSize() > 0 ? 1 : 0);

                // A pause as long as the save took: half of the time a save runs, and the
                // window's opening and closing fall into it.
                std::this_thread::sleep_for (std::chrono::steady_clock::now() - started);
            }
        });

    int opened = 0;
    int notShown = 0;
    const auto started = juce::Time::getMillisecondCounterHiRes();

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

        if (editor == nullptr)
            break;

        ++opened;
        editor->setTopLeftPosition (100, 100);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);

        // Every fourth window stays until it shows on the display and has been drawn through the
        // message loop; the others close at once, before the message loop runs, as when a user
        // opens and closes the window again in quick succession.
        if (cycle % 4 == 0)
        {
            if (!pumpUntil ([&] { return editor->isShowing(); }, 20000))
                ++notShown;

            bf::test::pumpMessages (30);
        }

        // As the plug-in wrappers close it: the processor lets go of the window, then it is deleted.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    stop.store (true);
    audio.join();
    host.join();

    std::printf ("quindle_editor_cycle_stress: %d of %d windows opened and closed in %.1f s, %d not shown; "
                 "%ld blocks, %ld saves\n",
                 opened,
                 cycles,
                 seconds,
                 notShown,
                 blocks.load(),
                 saves.load());

    return opened == cycles && notShown == 0 && blocks.load() > 0 && saves.load() > 0 ? 0 : 1;
}

} // namespace

int main()
{
    // As in the window tests: the X library stays loaded until the process ends, so that what it
    // still holds when the framework closes it is not reported as leaked.
    [[maybe_unused]] void* const xLibrary = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

    return bf::test::runIsolated (runStress);
}
