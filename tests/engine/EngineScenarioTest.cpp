/*
 * Drives the processor through a table of scenarios and compares every outgoing MIDI event with
 * the table's expected rows. Each scenario is a list of timed key events and message-thread
 * actions. Each row runs once with blocks of 64 samples and once with blocks of 512, so one set of
 * rows checks that the output does not depend on where block borders fall, unless the row gives
 * its own expectedWith512. getScenarios builds the table once. The parameterised test, the name
 * builder and the instantiation all index it by position, so the order of rows fixes each case's
 * name.
 */
#include "ProcessorRig.h"
#include "TestMidiFiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using bf::QuindleProcessor;
using bf::test::off;
using bf::test::on;
using bf::test::OutEvent;
using bf::test::ProcessorRig;
using bf::test::TimedAction;
using bf::test::TimedEvent;

// The engine runs at 2048 Hz and 120 bpm: 1024 samples per beat, so every position of the
// scenarios below is an exact binary fraction of a beat. Slices are 1 beat long unless a row says
// otherwise; with the scenario file (4 beats) key 61 plays [0, 1), 62 plays [1, 2), 63 plays
// [2, 3), 64 plays [3, 4) and 60 has no slice. Keys are struck with velocity 100 (the file's own
// velocity is 90). Triggers sit at sample 100 and later, so that no rendered event falls exactly
// on the border of a 64- or 512-sample block.
constexpr double kEngineRate = 2048.0;
constexpr double kTempo = 120.0;

// Builds an input note-on at an absolute sample of the run. The velocity, 100 unless given, is
// what the expected note-ons carry rather than the file's 90, as
// HoldModeSustainsTheNotesAtTheSliceStart shows with 77.
TimedEvent press (int sample, int key, int velocity = 100)
{
    return { sample, juce::MidiMessage::noteOn (1, key, static_cast<juce::uint8> (velocity)) };
}

TimedEvent release (int sample, int key) { return { sample, juce::MidiMessage::noteOff (1, key) }; }

// In ChannelPressureSetsTheVelocityUntilTheNextRetrigger the value 30 sent at 1024 shows up as the
// velocity of the note-ons at the loop restart at 1124, and later note-ons return to 100.
TimedEvent pressure (int sample, int value)
{
    return { sample, juce::MidiMessage::channelPressureChange (1, value) };
}

// One row of the table. setup runs on a fresh processor after the slice size is set to 1 beat and
// before the custom timing is pushed, so any parameter it sets is applied by that push. loadFile
// false leaves the processor without a file. inputs and actions use absolute samples, and each
// action's sample must be a multiple of both block sizes. expected lists every outgoing event of
// the run in the order the blocks emit them.
struct Scenario
{
    const char* name;
    std::function<void (QuindleProcessor&)> setup;
    bool loadFile;
    int totalSamples;
    std::vector<TimedEvent> inputs;
    std::vector<TimedAction> actions;
    std::vector<OutEvent> expected;
    /** When set, what blocks of 512 samples give instead (the output depends on the block size). */
    std::optional<std::vector<OutEvent>> expectedWith512 = std::nullopt;
};

// Setup for rows that keep the defaults.
void noSetup (QuindleProcessor&) {}

// At 1024 samples per beat, 0.125 gives slices of 128 samples and 2.0 gives slices of 2048.
void setSize (QuindleProcessor& processor, float beats)
{
    ProcessorRig::setParameter (*processor.state.sliceSize, beats);
}

const std::vector<Scenario>& getScenarios()
{
    // Worked example of the first row: key 61 struck at 100 starts note 60 on channel 1 and note
    // 48 on channel 2. Half a beat later, at 100 + 512 = 612, note 60 ends and 62 begins, and the
    // release at 1000 ends the two that still sound. A key held past one slice length loops at the
    // press plus 1024, as at 1124 in the second row, where the sounding notes end before the
    // slice's first notes start again.
    static const std::vector<Scenario> scenarios{
        { "PlainSliceAndRelease",
          noSetup,
          true,
          2048,
          { press (100, 61), release (1000, 61) },
          {},
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1000, 2, 48),
            off (1000, 1, 62) } },

        { "LoopWrapsInsideABlock",
          noSetup,
          true,
          2560,
          { press (100, 61), release (1636, 61) },
          {},
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1124, 1, 62),
            off (1124, 2, 48),
            on (1124, 1, 60, 100),
            on (1124, 2, 48, 100),
            off (1636, 1, 60),
            off (1636, 2, 48) } },

        { "NoteOnAndReleaseInOneBlock",
          noSetup,
          true,
          1024,
          { press (100, 61), release (300, 61) },
          {},
          { on (100, 1, 60, 100), on (100, 2, 48, 100), off (300, 1, 60), off (300, 2, 48) } },

        { "SameKeyTwiceNeedsTwoReleases",
          noSetup,
          true,
          1536,
          { press (100, 61), press (300, 61), release (600, 61), release (900, 61) },
          {},
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (300, 1, 60),
            off (300, 2, 48),
            on (300, 1, 60, 100),
            on (300, 2, 48, 100),
            off (812, 1, 60),
            on (812, 1, 62, 100),
            off (900, 2, 48),
            off (900, 1, 62) } },

        { "SliceShorterThanABlock",
          [] (QuindleProcessor& p) { setSize (p, 0.125f); },
          true,
          1536,
          // Slices of 1/8 beat (128 samples): key 34 plays [0, 0.125).
          { press (100, 34), release (1100, 34) },
          {},
          // In blocks of 64 every repetition of the loop is rendered.
          { on (100, 1, 60, 100), on (100, 2, 48, 100), off (228, 1, 60),  off (228, 2, 48),
            on (228, 1, 60, 100), on (228, 2, 48, 100), off (356, 1, 60),  off (356, 2, 48),
            on (356, 1, 60, 100), on (356, 2, 48, 100), off (484, 1, 60),  off (484, 2, 48),
            on (484, 1, 60, 100), on (484, 2, 48, 100), off (612, 1, 60),  off (612, 2, 48),
            on (612, 1, 60, 100), on (612, 2, 48, 100), off (740, 1, 60),  off (740, 2, 48),
            on (740, 1, 60, 100), on (740, 2, 48, 100), off (868, 1, 60),  off (868, 2, 48),
            on (868, 1, 60, 100), on (868, 2, 48, 100), off (996, 1, 60),  off (996, 2, 48),
            on (996, 1, 60, 100), on (996, 2, 48, 100), off (1100, 1, 60), off (1100, 2, 48) },
          // A block's window passes the loop end once: the rest of the block stays empty.
          std::vector<OutEvent>{ on (100, 1, 60, 100),
                                 on (100, 2, 48, 100),
                                 off (228, 1, 60),
                                 off (228, 2, 48),
                                 on (228, 1, 60, 100),
                                 on (228, 2, 48, 100),
                                 off (356, 1, 60),
                                 off (356, 2, 48),
                                 off (612, 1, 60),
                                 off (612, 2, 48),
                                 on (612, 1, 60, 100),
                                 on (612, 2, 48, 100),
                                 off (740, 1, 60),
                                 off (740, 2, 48) } },

        { "NotesOffStopsEverythingAndForgetsTheKeys",
          noSetup,
          true,
          2560,
          { press (100, 61), release (1500, 61), press (2000, 63), release (2200, 63) },
          { { 1024, [] (QuindleProcessor& p) { p.requestReset(); } } },
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1024, 2, 48),
            off (1024, 1, 62),
            on (2000, 1, 67, 100),
            on (2000, 2, 50, 100),
            off (2200, 1, 67),
            off (2200, 2, 50) } },

        { "HoldModeSustainsTheNotesAtTheSliceStart",
          [] (QuindleProcessor& p) { ProcessorRig::setParameter (*p.state.sliceTempo, 0.0f); },
          true,
          5120,
          { press (100, 63, 77), release (5000, 63) },
          {},
          { on (100, 1, 67, 77), on (100, 2, 50, 77), off (5000, 1, 67), off (5000, 2, 50) } },

        { "ChannelPressureSetsTheVelocityUntilTheNextRetrigger",
          noSetup,
          true,
          3072,
          { press (100, 61), pressure (1024, 30), release (2600, 61) },
          { { 1536, [] (QuindleProcessor& p) { p.updateFromParameters(); } } },
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1124, 1, 62),
            off (1124, 2, 48),
            on (1124, 1, 60, 30),
            on (1124, 2, 48, 30),
            off (1636, 1, 60),
            on (1636, 1, 62, 100),
            off (2148, 1, 62),
            off (2148, 2, 48),
            on (2148, 1, 60, 100),
            on (2148, 2, 48, 100),
            off (2600, 1, 60),
            off (2600, 2, 48) } },

        { "SumToChannelOne",
          [] (QuindleProcessor& p) { ProcessorRig::setSwitch (*p.state.useChannelSum, true); },
          true,
          2048,
          { press (100, 61), release (1000, 61) },
          {},
          { on (100, 1, 60, 100),
            on (100, 1, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1000, 1, 48),
            off (1000, 1, 62) } },

        { "TransposeOutOfRangeDropsTheNoteOnKeepsTheNoteOff",
          [] (QuindleProcessor& p) { ProcessorRig::setParameter (*p.state.transposeSemitones, 4.0f); },
          true,
          1024,
          // Key 64 plays [3, 4): 124 on channel 2 (124 + 4 leaves 0..127), then 69 on channel 1.
          { press (100, 64), release (700, 64) },
          {},
          { off (612, 2, 124), on (612, 1, 73, 100), off (700, 1, 73) } },

        { "TrackAndChannelFlagsOffStopNewNotesButNotTheirEnds",
          noSetup,
          true,
          2048,
          { press (100, 61), release (1700, 61) },
          { { 512, [] (QuindleProcessor& p) { p.state.trackFlags.getFlag (1)->switchTo (false); } },
            { 1024, [] (QuindleProcessor& p) { p.state.channelFlags.getFlag (0)->switchTo (false); } } },
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1124, 1, 62),
            off (1124, 2, 48),
            off (1636, 1, 60) } },

        { "KeyWithoutASlicePlaysNothing",
          noSetup,
          true,
          1024,
          { press (100, 60), release (700, 60) },
          {},
          {} },

        { "NoFileLoadedPlaysNothing", noSetup, false, 1024, { press (100, 61), release (700, 61) }, {}, {} },

        { "SizeChangeWhileHeldMovesTheLoop",
          noSetup,
          true,
          2560,
          { press (100, 61), release (2300, 61) },
          { { 512,
              [] (QuindleProcessor& p)
              {
                  // With slices of 2 beats, the held key's slice runs on to note 64 at 1124 and
                  // note 65 at 1380, then loops at 100 + 2048 = 2148 in the expected rows.
                  setSize (p, 2.0f);
                  p.updateFromParameters();
              } } },
          // Key 61 now plays [0, 2): the slice runs on into the second beat before it loops.
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1124, 1, 62),
            off (1124, 2, 48),
            on (1124, 1, 64, 100),
            off (1380, 1, 64),
            on (1380, 1, 65, 100),
            off (2148, 1, 65),
            on (2148, 1, 60, 100),
            on (2148, 2, 48, 100),
            off (2300, 1, 60),
            off (2300, 2, 48) } },

        { "TwoKeysHeldOneReleasedKeepsTheLastSlicePlaying",
          noSetup,
          true,
          3072,
          { press (100, 61), press (1300, 62), release (1700, 61), release (2500, 62) },
          {},
          { on (100, 1, 60, 100),
            on (100, 2, 48, 100),
            off (612, 1, 60),
            on (612, 1, 62, 100),
            off (1124, 1, 62),
            off (1124, 2, 48),
            on (1124, 1, 60, 100),
            on (1124, 2, 48, 100),
            off (1300, 1, 60),
            off (1300, 2, 48),
            on (1300, 1, 64, 100),
            off (1556, 1, 64),
            on (1556, 1, 65, 100),
            off (2324, 1, 65),
            on (2324, 1, 64, 100),
            off (2500, 1, 64) } },
    };

    // A function-local static, built on the first call. The instantiation below calls this while
    // registering tests, so the row count is known before any case runs.
    return scenarios;
}

//==============================================================================
class EngineScenarioTest : public testing::TestWithParam<std::tuple<size_t, int>>
{
};

TEST_P (EngineScenarioTest, OutputMatchesTheTable)
{
    // The parameter is (row index, block size), produced by Combine below.
    const auto& scenario = getScenarios()[std::get<0> (GetParam())];
    const auto blockSize = std::get<1> (GetParam());

    // A fresh rig for each case, so no state carries over between rows. Its host rate is the
    // default, and the custom timing below sets the engine's own rate.
    ProcessorRig rig (blockSize);
    auto& processor = rig.getProcessor();
    // Set before setup so that a row such as SliceShorterThanABlock can replace the 1-beat size
    // with its own.
    setSize (processor, 1.0f);
    scenario.setup (processor);
    // Comes after setup because useCustomTiming ends with updateFromParameters, which pushes
    // whatever setup changed together with the 2048 Hz rate and the 120 bpm tempo.
    rig.useCustomTiming (kEngineRate, kTempo);

    // Rows with loadFile false, such as NoFileLoadedPlaysNothing, expect no output at all from the
    // same key presses.
    if (scenario.loadFile)
        rig.load (bf::test::makeScenarioFile());

    // run feeds each input into the block that contains its sample and runs each action before the
    // block that starts at its sample. For example, with 512-sample blocks the pressure at 1024
    // arrives at offset 0 of the third block.
    const auto output = rig.run (scenario.totalSamples, scenario.inputs, scenario.actions);
    // Only SliceShorterThanABlock sets expectedWith512. Its 128-sample loop wraps at most once
    // within a block's window, so its 512-sample rows lack the repetitions at 484, 868 and 996
    // that the 64-sample rows hold.
    const auto& expected =
        blockSize == 512 && scenario.expectedWith512 ? *scenario.expectedWith512 : scenario.expected;

    // describe prints both lists one event per line, so a mismatch shows where the two sequences
    // part.
    EXPECT_EQ (output, expected) << "got:" << bf::test::describe (output)
                                 << "\nexpected:" << bf::test::describe (expected);

    // Whatever was played, nothing sounds once every key is up.
    EXPECT_FALSE (processor.engine.isPlaying());
}

// Names each case after its row and block size, for example PlainSliceAndRelease_Block64. The
// names stay unique as long as the row names are.
std::string scenarioName (const testing::TestParamInfo<EngineScenarioTest::ParamType>& info)
{
    return std::string (getScenarios()[std::get<0> (info.param)].name) + "_Block"
           + std::to_string (std::get<1> (info.param));
}

// 15 rows times 2 block sizes give 30 cases. Range excludes size(), so each row index is valid.
INSTANTIATE_TEST_SUITE_P (Scenarios,
                          EngineScenarioTest,
                          testing::Combine (testing::Range<size_t> (0, getScenarios().size()),
                                            testing::Values (64, 512)),
                          scenarioName);

} // namespace
