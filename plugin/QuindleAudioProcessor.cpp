#include "plugin/QuindleAudioProcessor.h"

#include "core/state/PluginConstants.h"
#include "editor/QuindleAudioProcessorEditor.h"
#include "plugin/EmbeddedWindowEvents.h"
#include "plugin/QueuedXEvents.h"

QuindleAudioProcessor::QuindleAudioProcessor()
    : bf::QuindleProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                            true)
    , midiFileFilter (std::make_unique<juce::WildcardFileFilter> ("*.mid;*.midi", "*", "Midi files"))
{
}

QuindleAudioProcessor::~QuindleAudioProcessor() { midiFileFilter.reset(); }

const juce::String QuindleAudioProcessor::getName() const { return kPluginName; }

void QuindleAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    bf::QuindleProcessor::prepareToPlay (sampleRate, samplesPerBlock);
}

void QuindleAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    bf::QuindleProcessor::processBlock (buffer, midiMessages);
}

bool QuindleAudioProcessor::acceptsMidi() const { return true; }
bool QuindleAudioProcessor::producesMidi() const { return true; }
bool QuindleAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QuindleAudioProcessor::createEditor()
{
    // The host puts the window inside a window of its own, where the framework's keyboard focus
    // and screen position handling need the help of mendEmbeddedWindowEvents.
    bf::plugin::mendEmbeddedWindowEvents();
    auto* editor = new QuindleAudioProcessorEditor (*this);
    // Input reaches the window at once also when the X library has read it ahead of the framework.
    bf::plugin::handOverQueuedXEventsWhileOpen (*editor);
    return editor;
}

bool QuindleAudioProcessor::hasEditor() const { return true; }

bool QuindleAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}
