#include "core/synth/SineWaveVoice.h"

#include "core/synth/SineWaveSound.h"

#include <algorithm>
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

    samplesPlayed = 0;
    anchorSample = 0;
    phaseSin = 0.0;
    phaseCos = 1.0;

    // Rotations by 0 to kChunk steps, each from the one before: the error of entry k stays within
    // a few k units in the last place, far below what the output can show.
    const auto deltaSin = std::sin (angleDelta);
    const auto deltaCos = std::cos (angleDelta);
    stepSin[0] = 0.0;
    stepCos[0] = 1.0;

    for (size_t k = 1; k < stepSin.size(); ++k)
    {
        stepSin[k] = stepSin[k - 1] * deltaCos + stepCos[k - 1] * deltaSin;
        stepCos[k] = stepCos[k - 1] * deltaCos - stepSin[k - 1] * deltaSin;
    }

    for (size_t k = 0; k < stepSin.size(); ++k)
    {
        stepSinFloat[k] = static_cast<float> (stepSin[k]);
        stepCosFloat[k] = static_cast<float> (stepCos[k]);
    }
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
    const auto endSample = startSample + numSamples;

    for (auto sample = startSample; sample < endSample && angleDelta != 0.0;)
        sample += renderRun (outputBuffer, sample, endSample - sample);

    currentAngle = static_cast<double> (samplesPlayed) * angleDelta;
}

int SineWaveVoice::renderRun (juce::AudioBuffer<float>& outputBuffer, int startSample, int maxSamples)
{
    // Runs follow the note's own grid of kChunk samples, whatever the block boundaries, so a note
    // sounds the same to the last bit however the host splits it into blocks.
    const auto offset = static_cast<size_t> (samplesPlayed % kChunk);
    const auto count = std::min (static_cast<size_t> (kChunk) - offset, static_cast<size_t> (maxSamples));

    std::array<float, kChunk> values;
    auto numValues = count;

    if (tailOff > 0.0)
    {
        // Releasing: the fade falls by a fixed factor per sample, and the voice is free once it
        // has fallen far enough; the rest of the block stays silent.
        for (size_t k = 0; k < count; ++k)
        {
            const auto sine = phaseSin * stepCos[offset + k] + phaseCos * stepSin[offset + k];
            values[k] = static_cast<float> (sine * level * tailOff);
            tailOff *= kTailOffFactor;

            if (tailOff <= kTailOffEnd)
            {
                numValues = k + 1;
                break;
            }
        }
    }
    else
    {
        // Held: single precision is ample here (its rounding stays below 1e-7 of the level) and
        // does twice the samples per instruction.
        const auto scaledSin = static_cast<float> (phaseSin * level);
        const auto scaledCos = static_cast<float> (phaseCos * level);

        for (size_t k = 0; k < count; ++k)
            values[k] = scaledSin * stepCosFloat[offset + k] + scaledCos * stepSinFloat[offset + k];
    }

    for (auto channel = outputBuffer.getNumChannels(); --channel >= 0;)
    {
        auto* destination = outputBuffer.getWritePointer (channel, startSample);

        for (size_t k = 0; k < numValues; ++k)
            destination[k] += values[k];
    }

    if (tailOff > 0.0 && tailOff <= kTailOffEnd)
    {
        silence();
        return static_cast<int> (numValues);
    }

    samplesPlayed += static_cast<juce::int64> (count);

    if (samplesPlayed % kChunk == 0)
        nextChunk();

    return static_cast<int> (count);
}

void SineWaveVoice::nextChunk()
{
    if (samplesPlayed - anchorSample >= kReanchorSamples)
    {
        const auto angle = static_cast<double> (samplesPlayed) * angleDelta;
        phaseSin = std::sin (angle);
        phaseCos = std::cos (angle);
        anchorSample = samplesPlayed;
        return;
    }

    const auto s = phaseSin;
    const auto c = phaseCos;
    phaseSin = s * stepCos[kChunk] + c * stepSin[kChunk];
    phaseCos = c * stepCos[kChunk] - s * stepSin[kChunk];
}

void SineWaveVoice::silence()
{
    clearCurrentNote();
    angleDelta = 0.0;
}

} // namespace bf
