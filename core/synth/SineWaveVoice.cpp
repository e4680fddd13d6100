#include "core/synth/SineWaveVoice.h"

#include "core/synth/SineWaveSound.h"

#include <cmath>

namespace bf
{

bool SineWaveVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<SineWaveSound*> (sound) != nullptr;
}

void SineWaveVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    currentAngle = 0.0;
    tailOff = 0.0;
    level = static_cast<double> (velocity) * kMaxLevel;

    const auto frequency = 440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0);
    angleDelta = frequency / getSampleRate() * juce::MathConstants<double>::twoPi;
}

void SineWaveVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        // A second release during the fade leaves the fade as it is.
        if (tailOff == 0.0)
            tailOff = 1.0;
    }
    else
    {
        silence();
    }
}

void SineWaveVoice::pitchWheelMoved (int) {}

void SineWaveVoice::controllerMoved (int, int) {}

void SineWaveVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    if (angleDelta == 0.0)
        return;

    const auto endSample = startSample + numSamples;

    if (tailOff > 0.0)
    {
        for (auto sample = startSample; sample < endSample; ++sample)
        {
            addSample (outputBuffer, sample, static_cast<float> (std::sin (currentAngle) * level * tailOff));
            currentAngle += angleDelta;
            tailOff *= kTailOffFactor;

            if (tailOff <= kTailOffEnd)
            {
                silence();
                break;
            }
        }

        return;
    }

    for (auto sample = startSample; sample < endSample; ++sample)
    {
        addSample (outputBuffer, sample, static_cast<float> (std::sin (currentAngle) * level));
        currentAngle += angleDelta;
    }
}

void SineWaveVoice::addSample (juce::AudioBuffer<float>& outputBuffer, int sampleIndex, float value) const
{
    for (auto channel = outputBuffer.getNumChannels(); --channel >= 0;)
        outputBuffer.addSample (channel, sampleIndex, value);
}

void SineWaveVoice::silence()
{
    clearCurrentNote();
    angleDelta = 0.0;
}

} // namespace bf
