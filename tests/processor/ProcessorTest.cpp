/*
 * Checks the plug-in processor from the host's side: what the factory returns and reports, the
 * defaults of a fresh instance, which bus layouts it accepts, and what processBlock does to
 * incoming MIDI and to the output buffer. Two parameter links are only observed after a delay, so
 * those tests poll with waitUntil instead of checking at once. Each test builds its own processor,
 * and the two helpers give every block the same MIDI events and the same seeded noise.
 */
#include "ConditionWait.h"
#include "TestEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"

#include <gtest/gtest.h>

// Declared here with no body, so the linker binds it to the plug-in's own factory, the one the
// host wrappers call.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace bf
{
namespace
{
// Events at samples 0, 10 and 200. With the 64-sample blocks used below, the note-off lies past
// the block's end, so even an out-of-range event must be removed.
juce::MidiBuffer makeIncomingNotes()
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 10);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 200);
    return midi;
}

juce::AudioBuffer<float> makeNoise (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    // The fixed seed makes the noise repeat from run to run. Each sample is nextFloat() minus 0.5,
    // so it lies in [-0.5, 0.5) and is almost never zero.
    juce::Random random (42);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, random.nextFloat() - 0.5f);
    return buffer;
}
} // namespace

TEST (Processor, FactoryCreatesTheQuindleInstrument)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    // This is an ASSERT so that a wrong type stops the test before the property checks run on it.
    ASSERT_NE (dynamic_cast<QuindleAudioProcessor*> (processor.get()), nullptr);

    EXPECT_EQ (processor->getName(), "Quindle");
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_TRUE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_TRUE (processor->getProgramName (0).isEmpty());
    // Renaming is ignored: the name stays empty afterwards.
    processor->changeProgramName (0, "Renamed");
    EXPECT_TRUE (processor->getProgramName (0).isEmpty());

    // The host sees none of the program's parameters.
    EXPECT_TRUE (processor->getParameters().isEmpty());

    // This is an ASSERT because getBus (false, 0) below is dereferenced and would be null without
    // an output bus.
    ASSERT_EQ (processor->getBusCount (false), 1);
    EXPECT_EQ (processor->getBusCount (true), 0);
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST (Processor, FreshInstanceHasDefaults)
{
    QuindleAudioProcessor processor;

    EXPECT_EQ (processor.playbackProgress, 0.0);
    EXPECT_FLOAT_EQ (processor.state.sliceSize->getValue(), 4.0f);
    EXPECT_TRUE (processor.state.useInternalSound->get());
    EXPECT_TRUE (processor.hasInternalSynth());
    EXPECT_TRUE (processor.getSourceFilePath().isEmpty());
    EXPECT_TRUE (processor.midiFileFilter->isFileSuitable (juce::File ("/x/song.mid")));
    EXPECT_TRUE (processor.midiFileFilter->isFileSuitable (juce::File ("/x/song.midi")));
    EXPECT_FALSE (processor.midiFileFilter->isFileSuitable (juce::File ("/x/song.wav")));
    EXPECT_EQ (processor.midiFileFilter->getDescription(), "Midi files (*.mid;*.midi)");
}

TEST (Processor, AcceptsMonoAndStereoOutputsOnly)
{
    QuindleAudioProcessor processor;

    struct Case
    {
        juce::AudioChannelSet input, output;
        bool supported;
    };
    // Only the output decides. A 5.1 input with a stereo output is accepted, while 5.1 or
    // quadraphonic outputs are refused whatever the input.
    const Case table[] = {
        { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::create5point1(), false },
        { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::quadraphonic(), false },
    };

    for (const auto& row : table)
    {
        juce::AudioProcessor::BusesLayout layout;
        // A disabled input is left out of the layout, so those rows describe a layout with no
        // input bus at all.
        if (!row.input.isDisabled())
            layout.inputBuses.add (row.input);
        layout.outputBuses.add (row.output);
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), row.supported) << row.output.getDescription();
    }
}

TEST (Processor, IncomingMidiNeverPassesThrough)
{
    for (const int blockSize : { 64, 512 })
    {
        QuindleAudioProcessor processor;
        processor.prepareToPlay (48000.0, blockSize);

        for (int block = 0; block < 4; ++block)
        {
            auto audio = makeNoise (2, blockSize);
            auto midi = makeIncomingNotes();
            processor.processBlock (audio, midi);
            EXPECT_TRUE (midi.isEmpty()) << "block size " << blockSize;
        }
    }
}

TEST (Processor, OutputIsSilentWithInternalSoundOff)
{
    // The plug-in has no audio input: whatever the output buffer held before the block (noise
    // here, the previous block's audio under the VST3 wrapper) must not reach the host.
    QuindleAudioProcessor processor;
    processor.prepareToPlay (44100.0, 256);
    processor.state.useInternalSound->setValue (0.0f);
    // With no input channels, none of the noise in the buffer can count as real input.
    ASSERT_EQ (processor.getTotalNumInputChannels(), 0);

    auto audio = makeNoise (2, 256);
    juce::MidiBuffer midi = makeIncomingNotes();
    processor.processBlock (audio, midi);

    // getMagnitude (0, 256) takes the peak over every channel, so each sample of both channels
    // must be exactly zero.
    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);
}

TEST (Processor, ShiftRangeFollowsTheSliceSize)
{
    QuindleAudioProcessor processor;
    // The shift is set first, while the maximum still allows 3. The size change then has to pull
    // the shift's range down.
    processor.state.sliceShift->setValue (3.0f);
    processor.state.sliceSize->setValue (2.0f);

    // The range follows the size's change message.
    EXPECT_TRUE (test::waitUntil ([&processor] { return processor.state.sliceShift->getMaximum() == 2.0f; }));
    EXPECT_FLOAT_EQ (processor.state.sliceShift->getMaximum(), 2.0f);
    // The expected value is 1, not the new maximum of 2, so the shift is not simply clamped to the
    // new range.
    EXPECT_FLOAT_EQ (processor.state.sliceShift->getValue(), 1.0f);
}

TEST (Processor, InternalSoundSwitchFollowsTheParameter)
{
    QuindleAudioProcessor processor;
    const auto switchIs = [&processor] (bool on)
    { return static_cast<bool> (processor.internalSoundValue.getValue()) == on; };

    // The processor's 33 ms timer copies the parameter into the switch.
    EXPECT_TRUE (test::waitUntil ([&] { return switchIs (true); }));

    processor.state.useInternalSound->setValue (0.0f);
    EXPECT_TRUE (test::waitUntil ([&] { return switchIs (false); }));
}

TEST (Processor, ManyInstancesComeAndGo)
{
    // Twenty full create, prepare, process and release cycles run one after another, and each
    // instance is destroyed before the next is made.
    for (int i = 0; i < 20; ++i)
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        processor->prepareToPlay (96000.0, 1024);
        juce::AudioBuffer<float> audio (2, 1024);
        audio.clear();
        auto midi = makeIncomingNotes();
        processor->processBlock (audio, midi);
        EXPECT_TRUE (midi.isEmpty());
        processor->releaseResources();
    }
}

} // namespace bf
