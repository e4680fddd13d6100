#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** A voice of the preview synthesiser: a plain sine at the note's equal-tempered pitch, its level
    taken from the velocity, with a short exponential fade after the release. */
class SineWaveVoice final : public juce::SynthesiserVoice
{
public:
    SineWaveVoice() = default;
    ~SineWaveVoice() override = default;

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber,
                    float velocity,
                    juce::SynthesiserSound* sound,
                    int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    /** Level of a note at full velocity. */
    static constexpr double kMaxLevel = 0.15;
    /** Factor applied to the fade once per sample after a release. */
    static constexpr double kTailOffFactor = 0.99;
    /** The fade ends, and the voice is free, once it has fallen to this. */
    static constexpr double kTailOffEnd = 0.005;

private:
    void addSample (juce::AudioBuffer<float>& outputBuffer, int sampleIndex, float value) const;
    void silence();

    double currentAngle = 0.0;
    double angleDelta = 0.0;
    double level = 0.0;
    double tailOff = 0.0;
};

} // namespace bf
