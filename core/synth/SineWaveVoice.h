#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace bf
{

/** A voice of the preview synthesiser: a plain sine at the note's equal-tempered pitch, its level
    taken from the velocity, with a short exponential fade after the release.

    The sine is not computed sample by sample. The note is cut into runs of kChunk samples; the
    voice keeps the sine and cosine of the phase at the start of the current run and a table of
    the sine and cosine of 0 to kChunk phase steps, so each sample of a run is that phase rotated
    by a table entry (independent products the compiler vectorises), and the phase moves on by one
    rotation per run. Every kReanchorSamples samples the phase is taken afresh from the number of
    samples played, so rounding never builds up however long a note is held. */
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

    /** Samples rendered from one rotated phase. */
    static constexpr int kChunk = 32;
    /** The phase is recomputed from the sample count at least this often. */
    static constexpr juce::int64 kReanchorSamples = 16384;

private:
    /** Renders up to maxSamples, stopping at the end of the current run; returns the samples used. */
    int renderRun (juce::AudioBuffer<float>& outputBuffer, int startSample, int maxSamples);
    /** Moves the phase on to the start of the next run. */
    void nextChunk();
    void silence();

    /** Phase of the next sample in radians: samples played × angleDelta. */
    double currentAngle = 0.0;
    double angleDelta = 0.0;
    double level = 0.0;
    double tailOff = 0.0;

    /** Samples rendered since the note started. */
    juce::int64 samplesPlayed = 0;
    /** samplesPlayed when the phase was last computed directly. */
    juce::int64 anchorSample = 0;
    /** Sine and cosine of the phase at the start of the current run of kChunk samples. */
    double phaseSin = 0.0;
    double phaseCos = 1.0;
    /** Sine and cosine of k × angleDelta for k = 0 … kChunk. */
    std::array<double, kChunk + 1> stepSin{};
    std::array<double, kChunk + 1> stepCos{};
    /** The same tables in single precision, for the held part of a note. */
    std::array<float, kChunk + 1> stepSinFloat{};
    std::array<float, kChunk + 1> stepCosFloat{};
};

} // namespace bf
