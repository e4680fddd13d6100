/*
 * An internal audio processor that plays incoming MIDI as sine tones through a PreviewSynthesiser
 * of kNumVoices SineWaveVoice voices sharing one SineWaveSound. prepareToPlay must pass the sample
 * rate on before anything renders. Each processBlock first carries out a pending stop, then
 * replaces the buffer's content with the rendered notes scaled by kOutputGain. Stop requests cross
 * threads through one atomic flag: requestStopAllVoices sets it and handlePendingStop clears it
 * and silences every voice.
 */
#include "core/synth/SineWaveSynthProcessor.h"

#include "core/synth/SineWaveSound.h"
#include "core/synth/SineWaveVoice.h"

namespace bf
{

SineWaveSynthProcessor::SineWaveSynthProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The synthesiser takes ownership of each voice and of the sound.
    for (int i = 0; i < kNumVoices; ++i)
        synthesiser.addVoice (new SineWaveVoice());

    synthesiser.addSound (new SineWaveSound());
}

SineWaveSynthProcessor::~SineWaveSynthProcessor() = default;

//==============================================================================
const juce::String SineWaveSynthProcessor::getName() const { return "SineWaveSynthProcessor"; }

void SineWaveSynthProcessor::prepareToPlay (double sampleRate, int)
{
    // Each voice's pitch step in startNote divides by this rate.
    synthesiser.setCurrentPlaybackSampleRate (sampleRate);
}

void SineWaveSynthProcessor::releaseResources() {}

void SineWaveSynthProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    handlePendingStop();

    const auto numSamples = buffer.getNumSamples();

    // The host's input is discarded: the buffer carries only the rendered notes.
    buffer.clear();
    synthesiser.renderNextBlock (buffer, midiMessages, 0, numSamples);
    // The gain scales the mix of all voices together, after rendering.
    buffer.applyGain (0, numSamples, kOutputGain);
}

double SineWaveSynthProcessor::getTailLengthSeconds() const { return 0.0; }

bool SineWaveSynthProcessor::acceptsMidi() const { return true; }

bool SineWaveSynthProcessor::producesMidi() const { return false; }

bool SineWaveSynthProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* SineWaveSynthProcessor::createEditor() { return nullptr; }

bool SineWaveSynthProcessor::hasEditor() const { return false; }

int SineWaveSynthProcessor::getNumPrograms() { return 1; }

int SineWaveSynthProcessor::getCurrentProgram() { return 0; }

void SineWaveSynthProcessor::setCurrentProgram (int) {}

const juce::String SineWaveSynthProcessor::getProgramName (int) { return {}; }

void SineWaveSynthProcessor::changeProgramName (int, const juce::String&) {}

// There is no state: nothing is saved and nothing is restored.
void SineWaveSynthProcessor::getStateInformation (juce::MemoryBlock&) {}

void SineWaveSynthProcessor::setStateInformation (const void*, int) {}

bool SineWaveSynthProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    // The output must be mono or stereo, and the input must have exactly the same channel set.
    return output == layouts.getMainInputChannelSet();
}

//==============================================================================
void SineWaveSynthProcessor::stopAllVoices()
{
    // With allowTailOff false a voice is silenced at once rather than faded.
    for (auto i = synthesiser.getNumVoices(); --i >= 0;)
        if (auto* voice = synthesiser.getVoice (i))
            voice->stopNote (1.0f, false);
}

void SineWaveSynthProcessor::requestStopAllVoices() { stopRequested.store (true, std::memory_order_release); }

void SineWaveSynthProcessor::handlePendingStop()
{
    // The flag is read and cleared in one step, so requests made before a block merge into a
    // single stop, and none is lost to a request arriving meanwhile.
    if (stopRequested.exchange (false, std::memory_order_acq_rel))
        stopAllVoices();
}

} // namespace bf
