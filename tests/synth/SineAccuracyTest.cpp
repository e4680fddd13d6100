#include "core/synth/SineWaveSynthProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

/** A note held at full velocity, rendered in blocks of one size; the note-on arrives at a given
    sample of the first block. */
struct HeldNote
{
    int noteNumber;
    double sampleRate;
    double seconds;
    int blockSize;
    int startOffset;
};

/** Renders the held note and returns the largest distance of any output sample from
    sin (n × angleDelta) × level × output gain, n counting samples from the note-on. */
double largestDeviation (const HeldNote& c)
{
    bf::SineWaveSynthProcessor synth;
    synth.prepareToPlay (c.sampleRate, c.blockSize);

    const auto frequency = 440.0 * std::pow (2.0, (c.noteNumber - 69) / 12.0);
    const auto angleDelta = frequency / c.sampleRate * juce::MathConstants<double>::twoPi;
    const auto amplitude = 1.0 * 0.15 * static_cast<double> (bf::SineWaveSynthProcessor::kOutputGain);

    const auto totalSamples = static_cast<juce::int64> (c.seconds * c.sampleRate);
    juce::AudioBuffer<float> buffer (1, c.blockSize);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, c.noteNumber, (juce::uint8) 127), c.startOffset);

    double largest = 0.0;
    juce::int64 n = 0;
    auto first = c.startOffset;

    while (n < totalSamples)
    {
        synth.processBlock (buffer, midi);
        midi.clear();

        const auto* samples = buffer.getReadPointer (0);

        for (int i = 0; i < first; ++i)
            largest = std::max (largest, std::abs (static_cast<double> (samples[i])));

        for (int i = first; i < c.blockSize; ++i, ++n)
        {
            const auto expected = std::sin (static_cast<double> (n) * angleDelta) * amplitude;
            largest = std::max (largest, std::abs (static_cast<double> (samples[i]) - expected));
        }

        first = 0;
    }

    return largest;
}

TEST (SineAccuracy, EverySampleStaysWithinAMillionthOfTheExactSine)
{
    constexpr double kTenMinutes = 600.0;

    const HeldNote cases[] = {
        // Held for ten minutes: the highest and the lowest note at 96 kHz, A440 at 44.1 kHz.
        { 127, 96000.0, kTenMinutes, 512, 0 },
        { 0, 96000.0, kTenMinutes, 4096, 17 },
        { 69, 44100.0, kTenMinutes, 1024, 5 },
        // Shorter holds across the other rates, with block sizes that split the voice's runs.
        { 127, 44100.0, 30.0, 64, 3 },
        { 127, 48000.0, 30.0, 37, 36 },
        { 0, 44100.0, 30.0, 500, 499 },
        { 0, 48000.0, 30.0, 1, 0 },
        { 69, 48000.0, 30.0, 96, 1 },
        { 69, 96000.0, 30.0, 8192, 8000 },
        { 100, 96000.0, 30.0, 33, 32 },
        { 20, 48000.0, 30.0, 65536, 0 },
    };

    for (const auto& c : cases)
        EXPECT_LE (largestDeviation (c), 1.0e-6)
            << "note " << c.noteNumber << " at " << c.sampleRate << " Hz for " << c.seconds
            << " s in blocks of " << c.blockSize;
}

} // namespace
