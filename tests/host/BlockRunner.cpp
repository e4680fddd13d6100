/*
 * Acts as a minimal host: it prepares a plug-in instance and runs it one block at a time,
 * reporting tempo and position through HostTransport. Each process call fills the buffer with a
 * known pattern and gathers the script's events for the block. It then calls processBlock and
 * classifies the buffer as untouched, silent or changed. The transport's sample position advances
 * after each block and is shared by the script window and the play head. Construction prepares the
 * instance; destruction releases it and detaches the play head.
 */
#include "tests/host/BlockRunner.h"

#include <cmath>

namespace bf::host
{

juce::String toString (AudioResult result)
{
    switch (result)
    {
        case AudioResult::untouched:
            return "untouched";
        case AudioResult::silent:
            return "silent";
        case AudioResult::changed:
            return "changed";
    }

    // This is reached only for a value outside the three enumerators.
    return {};
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostTransport::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature{ 4, 4 });
    info.setIsPlaying (playing);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    // For example, 48000 samples at 48000 Hz and 120 bpm give 1 s x 2 = 2 quarters.
    const auto quarters = (double) samplePosition / sampleRate * bpm / 60.0;
    info.setPpqPosition (quarters);
    // The bar start assumes 4/4, so 9.5 quarters gives 8.
    info.setPpqPositionOfLastBarStart (std::floor (quarters / 4.0) * 4.0);
    return info;
}

BlockRunner::BlockRunner (juce::AudioPluginInstance& instanceToRun,
                          double sampleRate,
                          int maxBlock,
                          const juce::AudioChannelSet& outputLayout)
    : instance (instanceToRun)
    , maxBlockSize (maxBlock)
{
    auto layout = instance.getBusesLayout();

    if (!layout.outputBuses.isEmpty())
    {
        // Only the main output bus is replaced. A refused layout leaves the instance's own layout
        // in place.
        layout.getChannelSet (false, 0) = outputLayout;

        if (instance.checkBusesLayoutSupported (layout))
            instance.setBusesLayout (layout);
    }

    // The rate is set before the play head is attached, so getPosition divides by the real rate.
    transport.sampleRate = sampleRate;
    instance.setPlayHead (&transport);
    instance.setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    instance.prepareToPlay (sampleRate, maxBlockSize);

    // The buffer has at least one channel even when the instance has no buses.
    const int channels =
        juce::jmax (1, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    buffer.setSize (channels, maxBlockSize);
    midi.ensureSize (4096);
}

BlockRunner::~BlockRunner()
{
    instance.releaseResources();
    instance.setPlayHead (nullptr);
}

float BlockRunner::patternValue (int channel, int sample) noexcept
{
    // Small, non-zero and different in every channel and position, so that a plug-in that
    // leaves the buffer alone, clears it or writes into it can be told apart.
    return 0.001f * (float) (channel + 1) * (float) (1 + sample % 23);
}

BlockResult BlockRunner::process (int numSamples, const NoteScript& script)
{
    jassert (numSamples > 0 && numSamples <= maxBlockSize);

    BlockResult result;

    // The arguments keep the allocation while resizing to numSamples. The contents are rewritten
    // by the loop below anyway.
    buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int sample = 0; sample < numSamples; ++sample)
            buffer.setSample (channel, sample, patternValue (channel, sample));

    midi.clear();
    script.fillBlock (transport.samplePosition, numSamples, midi);
    result.midiEventsIn = midi.getNumEvents();

    instance.processBlock (buffer, midi);

    // This copies the buffer after processBlock, so it holds the plug-in's output rather than the
    // script's input.
    result.midiOut = midi;

    bool untouched = true;
    bool silent = true;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        for (int sample = 0; sample < numSamples; ++sample)
        {
            const auto value = buffer.getSample (channel, sample);
            untouched = untouched && value == patternValue (channel, sample);
            silent = silent && value == 0.0f;
            // One non-finite sample makes the peak infinite, and jmax keeps it infinite for the
            // rest of the block.
            result.peak = std::isfinite (value) ? juce::jmax (result.peak, std::abs (value))
                                                : std::numeric_limits<float>::infinity();
        }
    }

    // Since the pattern is never zero, untouched and silent cannot both hold.
    result.audio = untouched ? AudioResult::untouched : (silent ? AudioResult::silent : AudioResult::changed);
    // The position advances only after the call, so the next block's script window starts where
    // this one ended.
    transport.samplePosition += numSamples;
    return result;
}

} // namespace bf::host
