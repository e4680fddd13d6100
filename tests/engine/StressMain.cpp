// A stress run for the thread sanitizer: one thread processes blocks without pause while the
// message thread loads files, restores states, changes every parameter and flag, asks for resets
// and reads what the editor reads. Bounded: a few seconds (QUINDLE_STRESS_SECONDS overrides).
// Exits with 1 when the outgoing MIDI was ever malformed; races are reported by the sanitizer.

#include "ProcessorRig.h"
#include "TestEnvironment.h"
#include "TestMidiFiles.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace
{

using bf::QuindleProcessor;
using bf::test::ProcessorRig;

// Clamps the requested length to 0.1..600 seconds. Text that atof cannot parse gives 0 and so the
// 0.1 floor, and without the variable the run lasts 3 seconds.
double getRunSeconds()
{
    if (const auto* text = std::getenv ("QUINDLE_STRESS_SECONDS"))
        return juce::jlimit (0.1, 600.0, std::atof (text));

    return 3.0;
}

/** The audio thread: keys pressed and released in a fixed pattern, pressure now and then. */
void runAudioThread (ProcessorRig& rig,
                     std::atomic<bool>& stop,
                     std::atomic<long>& blocks,
                     std::atomic<long>& malformed)
{
    juce::MidiBuffer input;
    input.ensureSize (1024);
    long block = 0;

    while (!stop.load())
    {
        input.clear();

        // Every fifth block strikes one of keys 40 to 89 at sample 7. Only key 40 is ever released
        // below, so most struck keys never get a release.
        if (block % 5 == 0)
            input.addEvent (
                juce::MidiMessage::noteOn (1, 40 + static_cast<int> (block % 50), (juce::uint8) 100), 7);

        // Blocks 3, 10, 17 and so on release key 40 at sample 100, which lies inside the
        // 256-sample block.
        if (block % 7 == 3)
            input.addEvent (juce::MidiMessage::noteOff (1, 40), 100);

        // Every eleventh block sends pressure, with a value that cycles through 0..127 as the
        // block number grows.
        if (block % 11 == 0)
            input.addEvent (juce::MidiMessage::channelPressureChange (1, static_cast<int> (block % 128)), 0);

        rig.processBlock (input);

        for (const auto event : rig.getMidi())
        {
            // An event counts as malformed when it is not a three-byte note-on or note-off, or
            // when its position lies outside the block. Each such event counts once.
            const auto status = event.data[0] & 0xf0;
            const auto inBlock = event.samplePosition >= 0 && event.samplePosition < rig.getBlockSize();

            if (event.numBytes != 3 || (status != 0x80 && status != 0x90) || !inBlock)
                ++malformed;
        }

        // Stored after each block so that the final report and the exit code see how many blocks
        // finished.
        blocks.store (++block);
    }
}

/** One of the message thread's actions, chosen by the iteration's number. */
void messageThreadStep (QuindleProcessor& processor,
                        int step,
                        std::mt19937& random,
                        const juce::StringArray& files,
                        juce::MemoryBlock& savedState)
{
    auto& state = processor.state;
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // Picks uniformly in [low, high) from the shared generator. With the fixed seed the sequence
    // of choices is the same in every run, but its timing against the audio thread is not.
    const auto pick = [&] (float low, float high) { return low + (high - low) * unit (random); };

    // Twelve actions in turn. Step 11 falls to the default case, which calls pumpMessages.
    switch (step % 12)
    {
        case 0:
            // Picks one of the three paths. The third names a file in the sandbox that this code
            // never writes.
            processor.loadMidiFile (
                files[static_cast<int> (random() % static_cast<unsigned> (files.size()))]);
            break;
        case 1:
            ProcessorRig::setParameter (*state.sliceSize, pick (0.125f, 8.0f));
            ProcessorRig::setParameter (*state.sliceShift, pick (0.0f, 4.0f));
            ProcessorRig::setParameter (*state.sliceBank, pick (0.0f, 3.0f));
            break;
        case 2:
            // About 30% of the time the slice tempo is 0, the hold mode the scenario tests use.
            // Otherwise it lies between 0.25 and 32.
            ProcessorRig::setParameter (*state.sliceTempo, unit (random) < 0.3f ? 0.0f : pick (0.25f, 32.0f));
            ProcessorRig::setParameter (*state.transposeSemitones, pick (-48.0f, 48.0f));
            break;
        case 3:
            ProcessorRig::setSwitch (*state.useChannelSum, unit (random) < 0.5f);
            ProcessorRig::setSwitch (*state.useInternalSound, unit (random) < 0.7f);
            ProcessorRig::setSwitch (*state.useCustomSampleRate, unit (random) < 0.3f);
            ProcessorRig::setParameter (*state.customSampleRate, pick (8000.0f, 192000.0f));
            ProcessorRig::setSwitch (*state.useCustomBaseTempo, unit (random) < 0.3f);
            ProcessorRig::setParameter (*state.customBaseTempo, pick (5.0f, 990.0f));
            break;
        case 4:
            state.trackFlags.getFlag (static_cast<int> (random() % 4))->switchTo (unit (random) < 0.6f);
            state.channelFlags.getFlag (static_cast<int> (random() % 16))->switchTo (unit (random) < 0.7f);
            break;
        case 5:
            processor.requestReset();
            break;
        case 6:
            processor.updateFromParameters();
            break;
        case 7:
            // The reads the editor makes, done while blocks run so that the sanitizer sees them
            // next to the audio thread's work.
            juce::ignoreUnused (processor.getCurrentSlice().getNumNotes(),
                                processor.isHoldModePlaying(),
                                processor.playbackProgress,
                                processor.engine.getPlayer().getLoopLength());
            break;
        case 8:
            processor.getStateInformation (savedState);
            break;
        case 9:
            // Restores only after some step 8 has saved a state; until then the block is empty.
            if (savedState.getSize() > 0)
                processor.setStateInformation (savedState.getData(), static_cast<int> (savedState.getSize()));
            break;
        case 10:
            // What the browser does before it reads a file.
            processor.engine.setReady (false);
            // The reload runs with the engine marked not ready, the state in which a block stops
            // the playing slice, as EngineProcessorTest checks.
            processor.reloadEngine();
            break;
        default:
            bf::test::pumpMessages (1);
            break;
    }
}

int runStress()
{
    const auto seconds = getRunSeconds();

    ProcessorRig rig (256, 48000.0);
    auto& processor = rig.getProcessor();

    const juce::StringArray files{
        bf::test::writeMidiFileToTemp (bf::test::makeDenseFile (16), "dense.mid"),
        bf::test::writeMidiFileToTemp (bf::test::makeScenarioFile(), "small.mid"),
        bf::test::getSandboxFolder().getChildFile ("missing.mid").getFullPathName()
    };
    // Loaded before the audio thread starts, so the first blocks already have a file to play.
    processor.loadMidiFile (files[0]);
    processor.updateFromParameters();

    std::atomic<bool> stop{ false };
    std::atomic<long> blocks{ 0 };
    std::atomic<long> malformed{ 0 };
    // From here on the rig's processor is used from two threads: this one through the steps, the
    // other through processBlock.
    std::thread audio ([&] { runAudioThread (rig, stop, blocks, malformed); });

    std::mt19937 random (12345);
    juce::MemoryBlock savedState;
    // The loop ends by wall-clock time, so the number of steps and blocks differs between runs.
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    int step = 0;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        messageThreadStep (processor, step++, random, files, savedState);

    // The audio thread finishes its current block before it sees stop. join waits for that, so the
    // counts printed below are final.
    stop.store (true);
    audio.join();

    std::printf ("quindle_stress: %.1f s, %ld blocks, %d message-thread steps, %ld malformed events\n",
                 seconds,
                 blocks.load(),
                 step,
                 malformed.load());

    // The run also fails when no block ran at all, since then no output was checked.
    return malformed.load() == 0 && blocks.load() > 0 ? 0 : 1;
}

} // namespace

int main()
{
    // runIsolated is given the whole run, and its result becomes the exit code.
    return bf::test::runIsolated (runStress);
}
