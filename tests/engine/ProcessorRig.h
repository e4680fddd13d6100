#pragma once

#include "core/processor/QuindleProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bf::test
{

/** One MIDI event at an absolute sample position of a run. */
struct TimedEvent
{
    int sample;
    juce::MidiMessage message;
};

/** One outgoing event as compared by the tests: absolute sample and bytes. */
struct OutEvent
{
    int sample;
    std::vector<juce::uint8> bytes;

    bool operator== (const OutEvent& other) const { return sample == other.sample && bytes == other.bytes; }
};

OutEvent on (int sample, int channel, int noteNumber, int velocity);
OutEvent off (int sample, int channel, int noteNumber);
std::string describe (const std::vector<OutEvent>& events);

/** Something done on the message thread before the block that starts at the sample. */
struct TimedAction
{
    int sample;
    std::function<void (QuindleProcessor&)> action;
};

/** A processor as a host drives it: prepared with a block size, stereo output, blocks of audio and
    MIDI passed in, the outgoing MIDI collected with absolute sample positions. */
class ProcessorRig
{
public:
    explicit ProcessorRig (int blockSizeToUse, double hostSampleRate = 44100.0);
    ~ProcessorRig();

    /** Switches the engine to the custom sample rate and base tempo given, and pushes the settings. */
    void useCustomTiming (double sampleRate, double bpm);

    /** Writes the file into the sandbox and loads it as the browser does. */
    void load (const juce::MidiFile& file);

    static void setParameter (NonNormalisedParameterFloat& parameter, float value);
    static void setSwitch (AudioParameterBoolChangeBroadcaster& parameter, bool shouldBeOn);

    /** Runs blocks until totalSamples have passed, feeding the inputs at their samples and running
        each action before the block that starts at its sample (actions must fall on block starts).
        Returns every outgoing event with its absolute position. */
    std::vector<OutEvent> run (int totalSamples,
                               const std::vector<TimedEvent>& inputs,
                               const std::vector<TimedAction>& actions = {});

    /** Processes one block with the given events at their positions inside the block. */
    void processBlock (const juce::MidiBuffer& input);

    QuindleProcessor& getProcessor() { return *processor; }
    juce::AudioBuffer<float>& getAudio() { return audio; }
    juce::MidiBuffer& getMidi() { return midi; }
    int getBlockSize() const { return blockSize; }

private:
    std::unique_ptr<QuindleProcessor> processor;
    int blockSize;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    int samplesDone = 0;
};

} // namespace bf::test
