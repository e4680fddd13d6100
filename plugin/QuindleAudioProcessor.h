#pragma once

#include "core/processor/QuindleProcessor.h"
#include "platform/Clipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The plug-in class that both wrappers create: one stereo output "Output", MIDI in and out, mono
    or stereo outputs accepted, and the file filter that the MIDI browser uses. */
class QuindleAudioProcessor final : public bf::QuindleProcessor
{
public:
    QuindleAudioProcessor();
    ~QuindleAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using bf::QuindleProcessor::processBlock;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** "*.mid;*.midi" files and every folder, for the MIDI file browser. */
    std::unique_ptr<juce::WildcardFileFilter> midiFileFilter;

private:
    /** Keeps what the window copied to the clipboard available for as long as the instance
        lives, also after its window closed; the last instance to go ends the clipboard's thread. */
    bf::platform::Clipboard clipboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuindleAudioProcessor)
};
