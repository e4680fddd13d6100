#pragma once

#include "tests/host/NoteScript.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace bf::host
{

/** What a plug-in did to the audio buffer in one block. */
enum class AudioResult
{
    untouched, // every sample still holds the pattern the host wrote before the call
    silent,    // every sample is exactly zero
    changed    // anything else: the plug-in produced sound or garbage
};

juce::String toString (AudioResult result);

/** The result of one processed block. */
struct BlockResult
{
    int midiEventsIn = 0;
    juce::MidiBuffer midiOut; // what the host received from the plug-in
    AudioResult audio = AudioResult::untouched;
    float peak = 0.0f; // largest absolute sample after the call
};

/** A transport the host reports to the plug-in: playing or stopped, a tempo, and the position
    of the current block. */
class HostTransport final : public juce::AudioPlayHead
{
public:
    double bpm = 120.0;
    bool playing = true;
    double sampleRate = 44100.0;
    juce::int64 samplePosition = 0;

    juce::Optional<PositionInfo> getPosition() const override;
};

/** Prepares a plug-in instance the way a host does (layout, rate, block size, play head) and
    processes blocks with incoming MIDI, keeping the buffers between blocks. Releases the
    instance's resources when it goes. */
class BlockRunner final
{
public:
    /** Prepares `instance` for blocks of up to `maxBlockSize` samples with the given main output
        layout (the instance keeps its own layout when it refuses that one). */
    BlockRunner (juce::AudioPluginInstance& instance,
                 double sampleRate,
                 int maxBlockSize,
                 const juce::AudioChannelSet& outputLayout = juce::AudioChannelSet::stereo());
    ~BlockRunner();

    BlockRunner (const BlockRunner&) = delete;
    BlockRunner& operator= (const BlockRunner&) = delete;

    /** Processes the next block of `numSamples` (at most the prepared size) with the script's
        events that fall into it; the play position advances by the block. */
    BlockResult process (int numSamples, const NoteScript& script);

    HostTransport& getTransport() noexcept { return transport; }
    juce::int64 getPosition() const noexcept { return transport.samplePosition; }
    int getNumOutputChannels() const noexcept { return buffer.getNumChannels(); }

    /** The audio of the last processed block, as the plug-in left it. */
    const juce::AudioBuffer<float>& getLastBlock() const noexcept { return buffer; }

private:
    static float patternValue (int channel, int sample) noexcept;

    juce::AudioPluginInstance& instance;
    int maxBlockSize;
    HostTransport transport;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

} // namespace bf::host
