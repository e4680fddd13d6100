/*
 * Checks that the processor's block processing makes no heap allocation or free once it has warmed
 * up, for blocks of 64 and 512 samples. Each test loads a dense file into a rig and runs a few
 * blocks uncounted. It then resets the counters and runs many blocks with counting switched on
 * only around `processBlock`. Between blocks, uncounted message-thread work changes parameters,
 * flags and reset requests while varied MIDI arrives. The last test checks the counter itself: it
 * counts `new`, `delete` and vector storage on a counting thread and nothing once counting is off.
 */
#include "AllocationCounter.h"
#include "ProcessorRig.h"
#include "TestEnvironment.h"
#include "TestMidiFiles.h"
#include "core/engine/MidiPlayerProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using bf::QuindleProcessor;
using bf::test::ProcessorRig;
namespace allocations = bf::test::allocations;

/** Changes made on the message thread between blocks, in turn: every parameter and flag the
    engine reads, each followed by the processor's parameter refresh (which also asks the audio
    thread for a re-trigger). */
std::vector<std::function<void (QuindleProcessor&)>> makeParameterChanges()
{
    using Rig = ProcessorRig;
    // Fifteen changes, applied one at a time every 37th block and repeated in a cycle. The last
    // entry sets every value touched above back to one fixed setting, so each later pass of the
    // cycle makes the same changes again from the same starting point.
    return {
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.sliceSize, 2.0f); },
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.sliceShift, 0.5f); },
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.transposeSemitones, 5.0f); },
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.sliceTempo, 32.0f); },
        [] (QuindleProcessor& p) { Rig::setSwitch (*p.state.useChannelSum, true); },
        [] (QuindleProcessor& p) { p.state.trackFlags.getFlag (3)->switchTo (false); },
        [] (QuindleProcessor& p) { p.state.channelFlags.getFlag (5)->switchTo (false); },
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.sliceTempo, 0.0f); }, // hold mode
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.transposeSemitones, 70.0f); },
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.sliceSize, 0.125f); },
        [] (QuindleProcessor& p)
        {
            Rig::setParameter (*p.state.customSampleRate, 96000.0f);
            Rig::setSwitch (*p.state.useCustomSampleRate, true);
        },
        [] (QuindleProcessor& p)
        {
            Rig::setParameter (*p.state.customBaseTempo, 200.0f);
            Rig::setSwitch (*p.state.useCustomBaseTempo, true);
        },
        [] (QuindleProcessor& p) { Rig::setSwitch (*p.state.useInternalSound, false); },
        [] (QuindleProcessor& p) { Rig::setParameter (*p.state.sliceBank, 1.0f); },
        [] (QuindleProcessor& p)
        {
            Rig::setParameter (*p.state.sliceSize, 1.0f);
            Rig::setParameter (*p.state.sliceShift, 0.0f);
            Rig::setParameter (*p.state.sliceBank, 0.0f);
            Rig::setParameter (*p.state.sliceTempo, 1.0f);
            Rig::setParameter (*p.state.transposeSemitones, 0.0f);
            Rig::setSwitch (*p.state.useChannelSum, false);
            Rig::setSwitch (*p.state.useCustomSampleRate, false);
            Rig::setSwitch (*p.state.useCustomBaseTempo, false);
            Rig::setSwitch (*p.state.useInternalSound, true);
            p.state.trackFlags.getFlag (3)->switchTo (true);
            p.state.channelFlags.getFlag (5)->switchTo (true);
        },
    };
}

// The test parameter is the block size in samples; the suite below instantiates it with 64 and
// 512.
class AudioThreadAllocation : public testing::TestWithParam<int>
{
};

TEST_P (AudioThreadAllocation, NoneOnceAKeyHasPlayedForABlock)
{
    const auto blockSize = GetParam();
    ProcessorRig rig (blockSize, 48000.0);
    auto& processor = rig.getProcessor();
    rig.load (bf::test::makeDenseFile (32));

    juce::MidiBuffer input;
    // Copying `input` into the rig's buffer happens before counting is switched on, so only heap
    // use inside `processBlock` itself is measured.
    input.ensureSize (4096);
    long notesOut = 0;

    auto processCounted = [&] (bool count)
    {
        auto& midi = rig.getMidi();
        midi.clear();
        midi.addEvents (input, 0, -1, 0);

        {
            // Counting is switched off again straight after the call, so the output scan below and
            // anything else the test does is not counted.
            allocations::setCountingOnThisThread (count);
            processor.processBlock (rig.getAudio(), midi);
            allocations::setCountingOnThisThread (false);
        }

        // Counts note-on status bytes on any channel in what the processor left in the buffer. A
        // note-on with velocity 0 counts here too.
        for (const auto event : midi)
            if ((event.data[0] & 0xf0) == 0x90)
                ++notesOut;
    };

    // A few idle blocks, then the first playing block with four keys.
    input.clear();
    // Four idle blocks and then one block with four keys all run uncounted. Storage the engine
    // first takes when a key plays therefore exists before counting starts.
    for (int i = 0; i < 4; ++i)
        processCounted (false);

    // Keys 61 to 64 at samples 0, 5, 10 and 15, all inside even the 64-sample block.
    for (int key = 0; key < 4; ++key)
        input.addEvent (juce::MidiMessage::noteOn (1, 61 + key, (juce::uint8) 100), key * 5);

    processCounted (false);

    // Both the counters and `notesOut` start from zero here, so the checks at the end cover only
    // the counted blocks.
    allocations::resetCounts();
    notesOut = 0;

    const auto changes = makeParameterChanges();
    // The 6000 blocks of 64 samples make 384,000 samples (8 s at 48 kHz). The 2000 blocks of 512
    // samples make 1,024,000 samples (about 21 s).
    const auto numBlocks = blockSize == 64 ? 6000 : 2000;
    int nextKey = 0;
    size_t nextChange = 0;

    // For 2000 blocks, a change falls on blocks 36, 73, … up to 1997: 54 changes, three full
    // passes of the fifteen plus nine. A reset is requested at blocks 699 and 1399.
    for (int block = 0; block < numBlocks; ++block)
    {
        // Message-thread work between blocks (not counted).
        if (block % 37 == 36)
            changes[nextChange++ % changes.size()](processor);

        if (block % 11 == 0)
            processor.updateFromParameters();

        if (block % 97 == 0)
            bf::test::pumpMessages (1);

        if (block % 700 == 699)
            processor.requestReset();

        // The block's incoming MIDI: re-triggers, releases, pressure and messages the engine ignores.
        input.clear();

        // Keys cycle through 48 to 87. A block divisible by both 13 and 17 (0, 221, …) carries
        // this note-on at sample 3 and the release of key 60 at half the block (32 or 256).
        if (block % 13 == 0)
            input.addEvent (juce::MidiMessage::noteOn (1, 48 + (nextKey++ % 40), (juce::uint8) 90), 3);

        if (block % 17 == 0)
            input.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize / 2);

        // Pressure values run from 20 to 119, all within the 7-bit MIDI range.
        if (block % 7 == 0)
            input.addEvent (juce::MidiMessage::channelPressureChange (1, 20 + block % 100), 1);

        if (block % 29 == 0)
        {
            input.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 2);
            input.addEvent (
                juce::MidiMessage::createSysExMessage ("\x7e\x7f\x09\x01\x00\x00\x00\x00\x00\x00", 10), 4);
        }

        processCounted (true);
    }

    EXPECT_EQ (allocations::getNumAllocations(), 0);
    EXPECT_EQ (allocations::getNumFrees(), 0);
    // Needs more than 500 note-ons for 2000 blocks and more than 1500 for 6000 blocks.
    EXPECT_GT (notesOut, numBlocks / 4) << "the run must actually play";
}

/** Blocks with as many note events as MIDI can deliver in one buffer: every note of every channel,
    struck at once, spread over the block, released, and struck and released in turn (one segment
    per event, 4,097 in one block). */
TEST_P (AudioThreadAllocation, NoneForEveryNoteOfEveryChannelInOneBlock)
{
    const auto blockSize = GetParam();
    ProcessorRig rig (blockSize, 48000.0);
    auto& processor = rig.getProcessor();
    rig.load (bf::test::makeDenseFile (32));

    // Every note of 16 channels: 16 × 128 = 2048.
    constexpr int kNotes = 16 * 128;
    juce::MidiBuffer input;
    // Room for two events per note, as the strike-and-release pattern adds.
    input.ensureSize (static_cast<size_t> (2 * kNotes * bf::MidiPlayerProcessor::kBytesPerEvent));
    long notesOut = 0;
    long notesIn = 0;

    auto processCounted = [&] (bool count)
    {
        auto& midi = rig.getMidi();
        midi.clear();
        midi.addEvents (input, 0, -1, 0);

        // Counts note-ons in the copied input before processing; the check at the end uses this
        // total.
        for (const auto event : midi)
            if ((event.data[0] & 0xf0) == 0x90)
                ++notesIn;

        {
            allocations::setCountingOnThisThread (count);
            processor.processBlock (rig.getAudio(), midi);
            allocations::setCountingOnThisThread (false);
        }

        // Unlike the first test, note-ons with velocity 0 are left out here, since they act as
        // note-offs.
        for (const auto event : midi)
            if ((event.data[0] & 0xf0) == 0x90 && event.data[2] != 0)
                ++notesOut;
    };

    // Index `i` maps to channel `1 + i / 128` and note `i % 128`. For example, i = 130 gives
    // channel 2, note 2, so 0 to 2047 covers channels 1 to 16 and notes 0 to 127 once each.
    const auto everyNote = [&] (auto&& addFor)
    {
        input.clear();

        for (int i = 0; i < kNotes; ++i)
            addFor (i, 1 + i / 128, i % 128);
    };

    const auto strikeAtOnce = [&]
    {
        everyNote ([&] (int, int channel, int note)
                   { input.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100), 0); });
    };

    const auto strikeSpread = [&]
    {
        everyNote (
            [&] (int i, int channel, int note) {
                // Spreads the notes evenly over the block. With 64 samples, 32 notes share each
                // sample (i = 2047 lands on 63). With 512 samples, 4 share each sample. The
                // largest product, 2047 × 512, fits easily in an int.
                input.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100),
                                (i * blockSize) / kNotes);
            });
    };

    const auto releaseSpread = [&]
    {
        everyNote (
            [&] (int i, int channel, int note)
            { input.addEvent (juce::MidiMessage::noteOff (channel, note), (i * blockSize) / kNotes); });
    };

    const auto strikeAndReleaseInTurn = [&]
    {
        everyNote (
            [&] (int i, int channel, int note)
            {
                const auto sample = (i * blockSize) / kNotes;
                input.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100), sample);
                input.addEvent (juce::MidiMessage::noteOff (channel, note), sample);
            });
    };

    // One playing block first, uncounted, as in the test above.
    input.clear();
    // A note-on and then its note-off, both uncounted, so the engine has played once before
    // counting begins.
    input.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 0);
    processCounted (false);
    input.clear();
    input.addEvent (juce::MidiMessage::noteOff (1, 61), 0);
    processCounted (false);

    allocations::resetCounts();
    notesOut = 0;
    notesIn = 0;

    // Three rounds of five patterns, each followed by an empty block, make 30 counted blocks. Only
    // the three patterns with note-ons add to `notesIn`: 3 rounds × 3 × 2048 = 18,432.
    for (int round = 0; round < 3; ++round)
    {
        // Each lambda is wrapped in `std::function` so the braced list has one element type. These
        // wrappers are built while counting is off, so their own heap use is not counted.
        for (const auto& makeBlock : { std::function<void()> (strikeAtOnce),
                                       std::function<void()> (releaseSpread),
                                       std::function<void()> (strikeSpread),
                                       std::function<void()> (releaseSpread),
                                       std::function<void()> (strikeAndReleaseInTurn) })
        {
            makeBlock();
            // Guards against a pattern that failed to fill the buffer, which would make the zero
            // counts meaningless.
            ASSERT_GE (input.getNumEvents(), kNotes);
            processCounted (true);

            // A block without events between them: whatever still plays runs on.
            input.clear();
            processCounted (true);
        }
    }

    EXPECT_EQ (allocations::getNumAllocations(), 0);
    EXPECT_EQ (allocations::getNumFrees(), 0);
    EXPECT_EQ (notesIn, 3L * 3 * kNotes) << "every block must carry every note";
    EXPECT_GT (notesOut, 0) << "the blocks must actually play";
}

// The name generator gives the instances the names Block64 and Block512.
INSTANTIATE_TEST_SUITE_P (BlockSizes,
                          AudioThreadAllocation,
                          testing::Values (64, 512),
                          [] (const testing::TestParamInfo<int>& paramInfo)
                          { return "Block" + std::to_string (paramInfo.param); });

/** Hands the pointer to code the optimiser cannot see into: the allocation that made it is then
    observable and stays in every build type (an optimiser may leave out a new-expression, and its
    delete, whose result goes nowhere). */
void keepAllocation (const void* pointer) { __asm__ __volatile__("" : : "g"(pointer) : "memory"); }

// Expects two allocations (the `int` and the vector's storage) and two frees. The vector is
// declared after `counting`, so it is destroyed first, while counting is still on.
TEST (AllocationCounterSelfCheck, CountsOnlyOnTheSwitchedThread)
{
    allocations::resetCounts();

    {
        allocations::ScopedCounting counting;
        auto* leak = new int (3);
        keepAllocation (leak);
        delete leak;
        std::vector<int> grown (100);
        keepAllocation (grown.data());
    }

    EXPECT_EQ (allocations::getNumAllocations(), 2);
    EXPECT_EQ (allocations::getNumFrees(), 2);

    // This allocation happens after `ScopedCounting` has switched the thread off, so the count
    // stays at 2.
    auto* unseen = new int (4);
    keepAllocation (unseen);
    delete unseen;
    EXPECT_EQ (allocations::getNumAllocations(), 2);
}

} // namespace
