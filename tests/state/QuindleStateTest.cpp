/*
 * Tests QuindleState: the defaults a new instance starts with, what reset restores and recreates,
 * how the MIDI file name is cut from midiPath, which changes it broadcasts, and how reloadMidi
 * sets the track and channel flags. The helpers build a two-track file whose notes use channels 1
 * and 10 and read back which flags are on by zero-based index, so those channels show up as
 * indices 0 and 9. A browser load, reloadMidi (true), replaces the selection, while reloadMidi
 * (false) keeps flags that were set beforehand. Change broadcasts arrive as posted messages, so
 * the broadcast test delivers them before it counts.
 */
#include "core/state/QuindleState.h"
#include "ConditionWait.h"
#include "TestEnvironment.h"
#include "core/state/DataFolders.h"
#include "core/state/PluginConstants.h"
#include "parameters/ChangeRecorder.h"

#include <gtest/gtest.h>

namespace bf
{
namespace
{
/** A two-track file whose notes use channels 1 and 10. */
juce::MidiFile makeFileOnChannels1And10()
{
    juce::MidiFile file;
    // At 480 ticks per quarter the melody note lasts one beat and the drum note half a beat.
    file.setTicksPerQuarterNote (480);

    juce::MidiMessageSequence melody;
    melody.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    melody.addEvent (juce::MidiMessage::noteOff (1, 60), 480);
    // Matching pairs links each note-on to its note-off before the sequence is added as a track.
    melody.updateMatchedPairs();

    juce::MidiMessageSequence drums;
    drums.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100), 0);
    drums.addEvent (juce::MidiMessage::noteOff (10, 36), 240);
    drums.updateMatchedPairs();

    file.addTrack (melody);
    file.addTrack (drums);
    return file;
}

// Returns zero-based flag indices, so channel 1 appears as 0 and channel 10 as 9.
std::vector<int> channelFlagsOn (const QuindleState& state)
{
    std::vector<int> on;
    for (int i = 0; i < state.channelFlags.getCount(); ++i)
        if (state.channelFlags.getFlag (i)->get())
            on.push_back (i);
    return on;
}

// A group with no flags counts as all on.
bool allTracksOn (const QuindleState& state)
{
    for (int i = 0; i < state.trackFlags.getCount(); ++i)
        if (!state.trackFlags.getFlag (i)->get())
            return false;
    return true;
}
} // namespace

TEST (QuindleState, StartsWithTheDefaultsOfANewInstance)
{
    QuindleState state (kPluginName);

    EXPECT_EQ (state.presetName, "Untitled");
    EXPECT_EQ (state.stateTag, "Quindle");
    EXPECT_TRUE (allTracksOn (state));
    EXPECT_TRUE (channelFlagsOn (state).empty());
    // There are 100 track flags and 16 channel flags; IDs and names use the raw index, so index 99
    // is track99 and index 15 is named Channel 15.
    EXPECT_EQ (state.trackFlags.getCount(), 100);
    EXPECT_EQ (state.channelFlags.getCount(), 16);
    EXPECT_EQ (state.trackFlags.getFlag (99)->getParameterID(), "track99");
    EXPECT_EQ (state.channelFlags.getFlag (15)->getName (100), "Channel 15");

    struct Expected
    {
        juce::AudioProcessorParameterWithID* parameter;
        const char* id;
        float value;
    };
    // The number parameters report plain values through getValue, hence 44100 and 120 here, while
    // the bools report 0 or 1.
    const Expected table[] = {
        { state.sliceBank.get(), "sliceBank", 0.0f },
        { state.sliceSize.get(), "sliceSize", 4.0f },
        { state.sliceShift.get(), "sliceShift", 0.0f },
        { state.sliceTempo.get(), "sliceTempo", 1.0f },
        { state.customSampleRate.get(), "customSampleRate", 44100.0f },
        { state.useCustomSampleRate.get(), "useCustomSampleRate", 0.0f },
        { state.customBaseTempo.get(), "customBaseTempo", 120.0f },
        { state.useCustomBaseTempo.get(), "useCustomBaseTempo", 0.0f },
        { state.transposeSemitones.get(), "transposeSemitones", 0.0f },
        { state.useChannelSum.get(), "useChannelSum", 0.0f },
        { state.useInternalSound.get(), "useInternalSound", 1.0f },
    };

    for (const auto& row : table)
    {
        ASSERT_NE (row.parameter, nullptr) << row.id;
        EXPECT_EQ (row.parameter->getParameterID(), row.id);
        EXPECT_FLOAT_EQ (row.parameter->getValue(), row.value) << row.id;
    }

    EXPECT_FLOAT_EQ (state.sliceBank->getMaximum(), 127.0f);
    EXPECT_FLOAT_EQ (state.sliceShift->getMaximum(), 5120.0f);
    EXPECT_TRUE (state.sliceBank->isWrapping());
    EXPECT_FALSE (state.sliceSize->isWrapping());
    EXPECT_EQ (state.sliceSize->getName (100), "Size");
    EXPECT_EQ (state.useChannelSum->getName (100), "Sum to Midi Channel 1");
}

TEST (QuindleState, ResetRestoresDefaultsAndKeepsTheParameterObjects)
{
    QuindleState state (kPluginName);
    // The pointers are kept to prove that reset writes the defaults into the existing objects
    // instead of replacing them.
    auto* bankBefore = state.sliceBank.get();
    auto* soundBefore = state.useInternalSound.get();

    state.sliceBank->setValue (5.0f);
    state.sliceSize->setValue (16.0f);
    state.useInternalSound->setValue (0.0f);
    state.channelFlags.setAll (true);
    state.trackFlags.setAll (false);
    state.midiPath = "/music/song.mid";
    state.midiBinaryDataString = "77 84";
    state.midiBinaryDataSize = 2;
    state.lastBrowsedDirectory = juce::File ("/music");
    state.presetName = "Pad";
    // presetWasLeftEdited starts false so the test can see reset turn it back to true.
    state.presetWasLeftEdited = false;

    // With false as the second argument, reset names the preset Untitled; the call below passes
    // true and leaves the name empty instead.
    state.reset (true, false);

    EXPECT_EQ (state.sliceBank.get(), bankBefore);
    EXPECT_EQ (state.useInternalSound.get(), soundBefore);
    EXPECT_FLOAT_EQ (state.sliceBank->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (state.sliceSize->getValue(), 4.0f);
    EXPECT_TRUE (state.useInternalSound->get());
    EXPECT_TRUE (allTracksOn (state));
    EXPECT_TRUE (channelFlagsOn (state).empty());
    EXPECT_TRUE (state.midiPath.isEmpty());
    EXPECT_TRUE (state.midiBinaryDataString.isEmpty());
    EXPECT_EQ (state.midiBinaryDataSize, 0);
    EXPECT_EQ (state.lastBrowsedDirectory, juce::File());
    EXPECT_EQ (state.presetName, "Untitled");
    EXPECT_TRUE (state.presetWasLeftEdited);

    state.presetName = "Pad";
    state.reset (true, true);
    EXPECT_TRUE (state.presetName.isEmpty());
}

TEST (QuindleState, ResetCreatesTheDataFoldersAgain)
{
    QuindleState state (kPluginName);
    // The constructor has already created the data folders; they are deleted next so that only
    // reset can bring them back.
    ASSERT_TRUE (getPresetsFolder().isDirectory());
    ASSERT_TRUE (getUserMidiFolder().isDirectory());

    getPresetsFolder().deleteRecursively();
    getMidiFolder().deleteRecursively();
    ASSERT_FALSE (getPresetsFolder().exists());

    state.reset (true, false);

    EXPECT_TRUE (getPresetsFolder().isDirectory());
    EXPECT_TRUE (getFactoryMidiFolder().isDirectory());
    EXPECT_TRUE (getUserMidiFolder().isDirectory());
    EXPECT_EQ (state.factoryMidiFolder, getFactoryMidiFolder());
    // The folders sit inside the test sandbox, so deleting them above leaves the user's real
    // folders alone.
    EXPECT_TRUE (getFactoryMidiFolder().isAChildOf (test::getSandboxFolder()));
}

TEST (QuindleState, MidiFileNameIsTheTextAfterTheLastSeparator)
{
    QuindleState state (kPluginName);

    // Both backslash and forward slash count as separators, a bare name comes back whole, and an
    // empty path gives an empty name.
    const std::pair<const char*, const char*> table[] = {
        { "D:\\music\\song.mid", "song.mid" },
        { "/home/user/MIDI/groove.midi", "groove.midi" },
        { "plain.mid", "plain.mid" },
        { "", "" },
    };

    for (const auto& [path, name] : table)
    {
        state.midiPath = path;
        EXPECT_EQ (state.getMidiFileName(), name) << path;
    }
}

TEST (QuindleState, PassesOnFlagChangesAndBroadcastsAfterReset)
{
    QuindleState state (kPluginName);
    test::ChangeRecorder recorder;
    state.addChangeListener (&recorder);
    // Messages posted while setting up are delivered and then cleared, so only broadcasts caused
    // below are counted.
    ASSERT_TRUE (test::deliverPostedMessages (2));
    recorder.clear();

    auto flag = state.channelFlags.getFlag (3);
    // The flag is changed the way a host change arrives: the value-changed callback, the stored
    // value, then the listener notification.
    flag->valueChanged (true);
    flag->setValue (1.0f);
    flag->sendValueChangedMessageToListeners (1.0f);
    ASSERT_TRUE (test::deliverPostedMessages (2));
    EXPECT_GE (recorder.countFrom (&state), 1);

    // A flag stored without the announcement (a state restore) sends nothing.
    recorder.clear();
    state.channelFlags.getFlag (4)->setValue (1.0f);
    ASSERT_TRUE (test::deliverPostedMessages (2));
    EXPECT_EQ (recorder.count(), 0);

    // A reset broadcasts a change even though no flag was announced.
    state.reset (true, false);
    ASSERT_TRUE (test::deliverPostedMessages (2));
    EXPECT_GE (recorder.countFrom (&state), 1);

    // The recorder is declared after the state and so destroyed first; removing it here keeps the
    // state from holding a pointer to a dead listener.
    state.removeChangeListener (&recorder);
}

TEST (QuindleState, BrowserLoadSwitchesOnEveryTrackAndExactlyTheUsedChannels)
{
    QuindleState state (kPluginName);
    // The selection is set to differ from what the load should produce: track 1 off and channel
    // index 4 on.
    state.trackFlags.getFlag (1)->setValue (0.0f);
    state.channelFlags.getFlag (4)->setValue (1.0f);

    state.sourceMidiFile = makeFileOnChannels1And10();
    // A browser load switches every track back on and sets exactly the channels the file uses,
    // indices 0 and 9, clearing index 4.
    state.reloadMidi (true);

    EXPECT_TRUE (allTracksOn (state));
    EXPECT_EQ (channelFlagsOn (state), (std::vector<int>{ 0, 9 }));
}

TEST (QuindleState, RestoredSelectionSurvivesTheMidiRebuild)
{
    QuindleState state (kPluginName);
    state.channelFlags.getFlag (1)->setValue (1.0f);
    state.channelFlags.getFlag (2)->setValue (1.0f);
    state.trackFlags.getFlag (0)->setValue (0.0f);

    state.sourceMidiFile = makeFileOnChannels1And10();
    // Without the browser flag the earlier channel and track flags stay as they were, although the
    // file uses other channels.
    state.reloadMidi (false);

    EXPECT_EQ (channelFlagsOn (state), (std::vector<int>{ 1, 2 }));
    EXPECT_FALSE (state.trackFlags.getFlag (0)->get());
}

TEST (QuindleState, UnreadableFileTurnsEveryChannelOffOnABrowserLoad)
{
    QuindleState state (kPluginName);
    state.channelFlags.setAll (true);

    // A cleared file has no tracks; a browser load then turns every channel off and leaves every
    // track on.
    state.sourceMidiFile.clear();
    state.reloadMidi (true);

    EXPECT_TRUE (channelFlagsOn (state).empty());
    EXPECT_TRUE (allTracksOn (state));
}

} // namespace bf
