#pragma once

#include "core/synth/PreviewSynthesiser.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace bf
{

/** The preview synthesiser: renders the outgoing MIDI of a block as sine tones so the user hears
    the slices without another instrument. The main processor owns it and drives it directly; the
    host never sees it. */
class SineWaveSynthProcessor final : public juce::AudioProcessor
{
public:
    static constexpr int kNumVoices = 8;
    /** Gain applied to the whole rendered block. */
    static constexpr float kOutputGain = 0.8f;

    SineWaveSynthProcessor();
    ~SineWaveSynthProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Stops every voice at once, without a fade, from the last voice to the first. Call it on the
        thread that renders, or while nothing renders. */
    void stopAllVoices();

    /** Any thread: asks for stopAllVoices on the rendering thread, before its next block. */
    void requestStopAllVoices();

    /** Rendering thread: carries out a pending requestStopAllVoices. processBlock calls it first;
        an owner that skips processBlock for a block calls it instead. */
    void handlePendingStop();

    juce::Synthesiser& getSynthesiser() { return synthesiser; }

private:
    PreviewSynthesiser synthesiser;
    std::atomic<bool> stopRequested{ false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SineWaveSynthProcessor)
};

} // namespace bf
