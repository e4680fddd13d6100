/*
 * Implements the rig that plays the host's part for one processor, plus helpers that build and
 * print expected MIDI events. The constructor prepares the processor at the host rate and block
 * size. processBlock clears the shared audio and MIDI buffers, copies one block's input in and
 * calls the processor, which leaves its output in that same MIDI buffer. run repeats this over a
 * whole scenario and gathers the output with absolute positions.
 */
#include "ProcessorRig.h"

#include "TestMidiFiles.h"

#include "plugin/QuindleAudioProcessor.h"

#include <sstream>

namespace bf::test
{

// The status byte is 0x90 plus the zero-based channel: on (100, 2, 48, 100) gives the bytes 0x91,
// 48, 100.
OutEvent on (int sample, int channel, int noteNumber, int velocity)
{
    return { sample,
             { static_cast<juce::uint8> (0x90 + channel - 1),
               static_cast<juce::uint8> (noteNumber),
               static_cast<juce::uint8> (velocity) } };
}

// Expected note-offs carry velocity 0, so the processor's note-offs must carry 0 to compare equal.
OutEvent off (int sample, int channel, int noteNumber)
{
    return { sample,
             { static_cast<juce::uint8> (0x80 + channel - 1), static_cast<juce::uint8> (noteNumber), 0 } };
}

std::string describe (const std::vector<OutEvent>& events)
{
    std::ostringstream text;

    for (const auto& event : events)
    {
        text << "\n  " << event.sample << ":";

        // Three-byte note-ons and note-offs print in readable form, with the channel back to
        // one-based. Any other event prints as hex bytes.
        if (event.bytes.size() == 3 && (event.bytes[0] & 0xf0) == 0x90)
            text << " on ch" << (event.bytes[0] & 0x0f) + 1 << " " << int (event.bytes[1]) << " v"
                 << int (event.bytes[2]);
        else if (event.bytes.size() == 3 && (event.bytes[0] & 0xf0) == 0x80)
            text << " off ch" << (event.bytes[0] & 0x0f) + 1 << " " << int (event.bytes[1]);
        else
            for (auto byte : event.bytes)
                text << " " << std::hex << int (byte) << std::dec;
    }

    return text.str();
}

//==============================================================================
ProcessorRig::ProcessorRig (int blockSizeToUse, double hostSampleRate)
    : processor (std::make_unique<QuindleAudioProcessor>())
    , blockSize (blockSizeToUse)
    , audio (2, blockSizeToUse)
{
    processor->setRateAndBufferSizeDetails (hostSampleRate, blockSize);
    processor->prepareToPlay (hostSampleRate, blockSize);
    // Reserves MIDI storage up front so that the first blocks need not grow the buffer.
    midi.ensureSize (4096);
}

ProcessorRig::~ProcessorRig() { processor->releaseResources(); }

void ProcessorRig::useCustomTiming (double sampleRate, double bpm)
{
    auto& state = processor->state;
    setParameter (*state.customSampleRate, static_cast<float> (sampleRate));
    setSwitch (*state.useCustomSampleRate, true);
    setParameter (*state.customBaseTempo, static_cast<float> (bpm));
    setSwitch (*state.useCustomBaseTempo, true);
    processor->updateFromParameters();
}

void ProcessorRig::load (const juce::MidiFile& file)
{
    processor->loadMidiFile (writeMidiFileToTemp (file, "scenario.mid"));
    processor->updateFromParameters();
}

void ProcessorRig::setParameter (NonNormalisedParameterFloat& parameter, float value)
{
    parameter.setValue (value);
}

void ProcessorRig::setSwitch (AudioParameterBoolChangeBroadcaster& parameter, bool shouldBeOn)
{
    parameter.switchTo (shouldBeOn);
}

void ProcessorRig::processBlock (const juce::MidiBuffer& input)
{
    midi.clear();
    // The clear is needed because the buffer still holds the processor's previous output. An
    // offset of 0 keeps each event at its position inside the block.
    midi.addEvents (input, 0, -1, 0);
    audio.clear();
    processor->processBlock (audio, midi);
    samplesDone += blockSize;
}

std::vector<OutEvent> ProcessorRig::run (int totalSamples,
                                         const std::vector<TimedEvent>& inputs,
                                         const std::vector<TimedAction>& actions)
{
    std::vector<OutEvent> output;
    juce::MidiBuffer input;

    for (int blockStart = 0; blockStart < totalSamples; blockStart += blockSize)
    {
        for (const auto& action : actions)
        {
            // Actions may only fall on block starts. An action at any other sample never equals a
            // blockStart, so it would silently never run once assertions are off.
            jassert (action.sample % blockSize == 0);

            if (action.sample == blockStart)
                action.action (*processor);
        }

        input.clear();

        for (const auto& event : inputs)
            if (event.sample >= blockStart && event.sample < blockStart + blockSize)
                input.addEvent (event.message, event.sample - blockStart);

        processBlock (input);

        // Read after each block, before the next processBlock clears the buffer. Adding the block
        // start makes positions absolute: an event at 100 in the block starting at 512 becomes
        // 612.
        for (const auto event : midi)
            output.push_back ({ blockStart + event.samplePosition,
                                std::vector<juce::uint8> (event.data, event.data + event.numBytes) });
    }

    return output;
}

} // namespace bf::test
