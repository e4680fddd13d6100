#include "ConditionWait.h"
#include "ProcessorRig.h"
#include "TestEnvironment.h"
#include "TestMidiFiles.h"

#include <gtest/gtest.h>

namespace
{

using bf::test::ProcessorRig;

/** Records that the listeners of a juce::Value were called with a given value; they are called
    together, on the message thread, some time after the value is set. */
class ValueCallSeen : private juce::Value::Listener
{
public:
    ValueCallSeen (juce::Value& valueToWatch, bool awaitedValue)
        : value (valueToWatch)
        , awaited (awaitedValue)
    {
        value.addListener (this);
    }

    ~ValueCallSeen() override { value.removeListener (this); }

    bool hasBeenSeen() const noexcept { return seen; }

private:
    void valueChanged (juce::Value& changed) override
    {
        seen = seen || static_cast<bool> (changed.getValue()) == awaited;
    }

    juce::Value& value;
    bool awaited;
    bool seen = false;
};

juce::MidiBuffer single (const juce::MidiMessage& message, int sample = 0)
{
    juce::MidiBuffer buffer;
    buffer.addEvent (message, sample);
    return buffer;
}

juce::MidiBuffer keyDown (int key, int sample = 0)
{
    return single (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), sample);
}

juce::MidiBuffer keyUp (int key, int sample = 0)
{
    return single (juce::MidiMessage::noteOff (1, key), sample);
}

/** A processor at 2048 Hz and 120 bpm (1024 samples per beat), slices of 1 beat, the scenario file. */
class EngineInProcessor : public testing::Test
{
protected:
    void SetUp() override
    {
        ProcessorRig::setParameter (*processor.state.sliceSize, 1.0f);
        rig.useCustomTiming (2048.0, 120.0);
        rig.load (bf::test::makeScenarioFile());
    }

    ProcessorRig rig{ 256 };
    bf::QuindleProcessor& processor = rig.getProcessor();
};

/** The notes of a sequence as (note number, on tick, off tick). */
std::vector<std::tuple<int, double, double>> notesOf (const bf::NoteSequence& sequence)
{
    std::vector<std::tuple<int, double, double>> notes;

    for (const auto& note : sequence.getNotes())
        notes.emplace_back (note.noteOn.message.getNoteNumber(),
                            note.noteOn.message.getTimeStamp(),
                            note.noteOff.message.getTimeStamp());

    return notes;
}

TEST_F (EngineInProcessor, BeforeAnyNoteTheCurrentSliceIsThatOfTheDefaultTrigger)
{
    // The stored trigger is the framework's default message F0 F7: its second byte, 247, is the
    // key; 247 mod 5 slots is slot 2, the beat [1, 2).
    processor.updateCurrentSlice();

    using Note = std::tuple<int, double, double>;
    EXPECT_EQ (notesOf (processor.getCurrentSlice()),
               (std::vector<Note>{ { 64, 0.0, 240.0 }, { 65, 240.0, 960.0 } }));
    EXPECT_FALSE (processor.engine.isPlaying());
}

TEST_F (EngineInProcessor, TheRefreshAfterANoteOnShowsItsSliceRebasedToTickZero)
{
    rig.processBlock (keyDown (63));
    EXPECT_TRUE (processor.engine.isCurrentSliceStale());

    processor.updateFromParameters();
    EXPECT_FALSE (processor.engine.isCurrentSliceStale());

    // Notes in the order the time index first meets them.
    using Note = std::tuple<int, double, double>;
    EXPECT_EQ (notesOf (processor.getCurrentSlice()),
               (std::vector<Note>{ { 67, 0.0, 960.0 }, { 50, 0.0, 480.0 }, { 72, 480.0, 960.0 } }));

    // In hold mode the slice shows the notes that sound at its start over its whole length.
    ProcessorRig::setParameter (*processor.state.sliceTempo, 0.0f);
    processor.updateFromParameters();
    EXPECT_EQ (notesOf (processor.getCurrentSlice()),
               (std::vector<Note>{ { 67, 0.0, 960.0 }, { 50, 0.0, 960.0 } }));
}

TEST_F (EngineInProcessor, ProgressFollowsThePlayingSlice)
{
    rig.processBlock (keyDown (61)); // 256 samples: a quarter of the slice
    rig.processBlock ({});
    processor.updateFromParameters();
    EXPECT_DOUBLE_EQ (processor.playbackProgress, 0.5);
    EXPECT_FALSE (processor.isHoldModePlaying());

    rig.processBlock (keyUp (61));
    processor.updateFromParameters();
    EXPECT_EQ (processor.playbackProgress, 0.0);
}

TEST_F (EngineInProcessor, HoldModePlaysWithProgressNearZero)
{
    ProcessorRig::setParameter (*processor.state.sliceTempo, 0.0f);
    processor.updateFromParameters();

    rig.processBlock (keyDown (61));
    for (int i = 0; i < 20; ++i)
        rig.processBlock ({});

    processor.updateFromParameters();
    EXPECT_TRUE (processor.isHoldModePlaying());
    EXPECT_NEAR (processor.playbackProgress, 0.0, 1.0e-6);
    EXPECT_TRUE (processor.engine.isHold());
    EXPECT_DOUBLE_EQ (processor.engine.getTempoMultiplier(), 1.0e-7);
}

TEST_F (EngineInProcessor, ABlockWhileNotReadyStopsTheSliceAndForgetsTheKey)
{
    rig.processBlock (keyDown (61));
    ASSERT_TRUE (processor.engine.isPlaying());

    // What the browser does before it reads a file.
    processor.engine.setReady (false);
    rig.processBlock ({});

    std::vector<std::pair<int, int>> offs;
    for (const auto event : rig.getMidi())
    {
        const auto message = event.getMessage();
        EXPECT_TRUE (message.isNoteOff());
        offs.emplace_back (event.samplePosition, message.getNoteNumber());
    }

    EXPECT_EQ (offs, (std::vector<std::pair<int, int>>{ { 0, 60 }, { 0, 48 } }));
    EXPECT_FALSE (processor.engine.isPlaying());

    rig.load (bf::test::makeScenarioFile());
    EXPECT_TRUE (processor.engine.isReady());

    // The release of the forgotten key finds nothing to stop.
    rig.processBlock (keyUp (61, 10));
    EXPECT_TRUE (rig.getMidi().isEmpty());
}

TEST_F (EngineInProcessor, InternalSoundRendersTheOutgoingNotesAndSwitchingItOffSilencesThem)
{
    rig.processBlock (keyDown (61));
    EXPECT_GT (rig.getAudio().getMagnitude (0, 256), 0.05f);

    // The switch reaches the processor as a value change, in the same call as this listener.
    const ValueCallSeen switchedOff (processor.internalSoundValue, false);
    ProcessorRig::setSwitch (*processor.state.useInternalSound, false);
    processor.updateFromParameters();
    ASSERT_TRUE (bf::test::waitUntil ([&switchedOff] { return switchedOff.hasBeenSeen(); }));

    juce::AudioBuffer<float> noise (2, 256);
    juce::Random random (7);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            noise.setSample (c, i, random.nextFloat());

    auto& audio = rig.getAudio();
    audio.makeCopyOf (noise);
    auto& midi = rig.getMidi();
    midi.clear();
    processor.processBlock (audio, midi);

    // What the buffer held before the block does not go out: the output is silent.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (audio.getSample (c, i), 0.0f) << "channel " << c << ", sample " << i;

    auto& synth = processor.previewSynth.getSynthesiser();
    for (int i = 0; i < synth.getNumVoices(); ++i)
        EXPECT_FALSE (synth.getVoice (i)->isVoiceActive()) << "voice " << i;

    EXPECT_TRUE (processor.engine.isPlaying()) << "the MIDI output goes on";
}

TEST_F (EngineInProcessor, TheBankRangeFollowsTheNumberOfBanks)
{
    // 300 beats in slices of 1 beat: 301 slots, 3 banks.
    rig.load (bf::test::makeMidiFile ({ { { 1, 60, 299.0, 300.0 } } }));
    ProcessorRig::setParameter (*processor.state.sliceBank, 2.0f);
    processor.updateFromParameters();

    // The range follows the bank's change message.
    EXPECT_TRUE (bf::test::waitUntil ([this] { return processor.state.sliceBank->getMaximum() == 3.0f; }));

    EXPECT_EQ (processor.engine.getNumBanks(), 3);
    EXPECT_FLOAT_EQ (processor.state.sliceBank->getMaximum(), 3.0f);
    EXPECT_FLOAT_EQ (processor.state.sliceBank->getValue(), 2.0f);

    ProcessorRig::setParameter (*processor.state.sliceBank, 3.0f);
    EXPECT_FLOAT_EQ (processor.state.sliceBank->getValue(), 0.0f);
}

//==============================================================================
/** A play head that answers with the given tempo, or not at all. */
class FixedPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!answers)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (true);
        return info;
    }

    bool answers = true;
    double bpm = 90.0;
};

TEST (EngineTiming, TheHostsTempoAndRateReachTheEngineUnlessCustomOnesAreOn)
{
    ProcessorRig rig (128, 48000.0);
    auto& processor = rig.getProcessor();
    FixedPlayHead playHead;
    processor.setPlayHead (&playHead);

    processor.updateFromParameters();
    EXPECT_EQ (processor.engine.getTempo(), 120.0) << "before any host position";
    EXPECT_EQ (processor.engine.getSampleRate(), 48000.0);

    rig.processBlock ({});
    processor.updateFromParameters();
    EXPECT_EQ (processor.engine.getTempo(), 90.0);
    EXPECT_EQ (processor.state.processContext.sampleRate, 48000.0) << "the engine's rate for the block";

    // A host that stops answering leaves the last position in place.
    playHead.answers = false;
    rig.processBlock ({});
    processor.updateFromParameters();
    EXPECT_EQ (processor.engine.getTempo(), 90.0);

    ProcessorRig::setParameter (*processor.state.customBaseTempo, 150.0f);
    ProcessorRig::setSwitch (*processor.state.useCustomBaseTempo, true);
    ProcessorRig::setParameter (*processor.state.customSampleRate, 22050.0f);
    ProcessorRig::setSwitch (*processor.state.useCustomSampleRate, true);
    processor.updateFromParameters();
    EXPECT_EQ (processor.engine.getTempo(), 150.0);
    EXPECT_EQ (processor.engine.getSampleRate(), 22050.0);

    rig.processBlock ({});
    EXPECT_EQ (processor.state.processContext.sampleRate, 22050.0);

    processor.setPlayHead (nullptr);
}

} // namespace
