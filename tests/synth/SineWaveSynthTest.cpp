/*
 * Tests the sine synthesiser processor: the pitch and level of a held note, the fade on release,
 * the order in which voices are stolen, stopping at once or on request, the bus layouts it accepts
 * and the fixed answers it gives about itself. The fixture prepares at 48 kHz and renders each
 * block into a cleared stereo buffer, checking that both channels match. Voices are inspected
 * through the synthesiser's voice list.
 */
#include "core/synth/SineWaveSynthProcessor.h"
#include "core/synth/SineWaveVoice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr double kRate = 48000.0;

/** A synthesiser prepared at 48 kHz and a stereo buffer to render blocks into. */
class SineWaveSynthTest : public testing::Test
{
protected:
    // Prepared for blocks of 512; a new sample rate later stops every voice, as
    // NewSampleRateStopsEverything shows.
    void SetUp() override { synth.prepareToPlay (kRate, 512); }

    /** Renders one block with the given events; returns channel 0 and checks that every channel
        holds the same samples. */
    std::vector<float> render (int numSamples, const juce::MidiBuffer& midi = {})
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        // processBlock needs a buffer it can change, so the caller's events are copied.
        auto events = midi;
        synth.processBlock (buffer, events);

        for (int i = 0; i < numSamples; ++i)
            EXPECT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "sample " << i;

        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
    }

    // Counts voices still sounding, including those fading after a release.
    int countActiveVoices()
    {
        int active = 0;

        for (int i = 0; i < synth.getSynthesiser().getNumVoices(); ++i)
            if (synth.getSynthesiser().getVoice (i)->isVoiceActive())
                ++active;

        return active;
    }

    // Looks only at channel 1, the channel every helper here sends on.
    bool isPlaying (int noteNumber)
    {
        for (int i = 0; i < synth.getSynthesiser().getNumVoices(); ++i)
            if (synth.getSynthesiser().getVoice (i)->isPlayingChannel (1)
                && synth.getSynthesiser().getVoice (i)->getCurrentlyPlayingNote() == noteNumber)
                return true;

        return false;
    }

    static juce::MidiBuffer noteOn (int noteNumber, juce::uint8 velocity, int sample = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, noteNumber, velocity), sample);
        return midi;
    }

    static juce::MidiBuffer noteOff (int noteNumber, int sample = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOff (1, noteNumber), sample);
        return midi;
    }

    bf::SineWaveSynthProcessor synth;
};

TEST_F (SineWaveSynthTest, Note69AtFullVelocityIsA440HzSineOfAmplitude012InEveryChannel)
{
    const auto samples = render (4800, noteOn (69, 127));

    // At 48 kHz, 440 Hz advances 2π × 440 / 48000 radians per sample, and full velocity gives
    // amplitude 0.12.
    const auto step = 440.0 / kRate * juce::MathConstants<double>::twoPi;
    auto peak = 0.0f;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        const auto expected = std::sin (step * static_cast<double> (i)) * 0.12;
        ASSERT_NEAR (samples[i], expected, 1.0e-5) << "sample " << i;
        peak = std::max (peak, std::abs (samples[i]));
    }

    // The peak must reach 0.12 itself, not just stay below it.
    EXPECT_NEAR (peak, 0.12f, 1.0e-4f);

    // 440 Hz over 0.1 s: 44 full periods, so 88 sign changes (give or take the one at the edge).
    int signChanges = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f))
            ++signChanges;

    // 4800 samples at 48 kHz is 0.1 s, so 44 periods of 440 Hz.
    EXPECT_NEAR (signChanges, 88, 1);
}

TEST_F (SineWaveSynthTest, LevelFollowsVelocityAndPitchFollowsNoteNumber)
{
    // Note 81 is an octave above 69: 880 Hz; velocity 64 gives 64/127 of the full level.
    const auto samples = render (480, noteOn (81, 64));
    const auto step = 880.0 / kRate * juce::MathConstants<double>::twoPi;
    // 64/127 × 0.15 × 0.8 ≈ 0.0605, about half of the full-velocity level.
    const auto level = 64.0 / 127.0 * 0.15 * 0.8;

    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR (samples[i], std::sin (step * static_cast<double> (i)) * level, 1.0e-5) << "sample " << i;
}

TEST_F (SineWaveSynthTest, HostInputIsDiscarded)
{
    // Both channels are filled with 0.5 before rendering with no notes.
    juce::AudioBuffer<float> buffer (2, 64);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (channel, i, 0.5f);

    juce::MidiBuffer none;
    synth.processBlock (buffer, none);

    // No note is playing, so any sound left would be the host input passing through.
    EXPECT_EQ (buffer.getMagnitude (0, 64), 0.0f);
}

TEST_F (SineWaveSynthTest, NinthNoteStealsAVoice)
{
    juce::MidiBuffer midi;
    // Nine notes at sample 0, one more than the voices available.
    for (int i = 0; i < 9; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 100), 0);

    render (64, midi);

    // Every voice is busy, and the ninth note took one of them.
    EXPECT_EQ (countActiveVoices(), bf::SineWaveSynthProcessor::kNumVoices);
    EXPECT_TRUE (isPlaying (68));

    int earlierStillPlaying = 0;
    for (int i = 0; i < 8; ++i)
        if (isPlaying (60 + i))
            ++earlierStillPlaying;

    EXPECT_EQ (earlierStillPlaying, 7);

    // The lowest and the highest held notes are spared; the oldest of the others goes.
    EXPECT_TRUE (isPlaying (60));
    EXPECT_TRUE (isPlaying (67));
    // Of the notes held when 68 arrives, 60 is the lowest and 67 the highest; 61 is the oldest of
    // the rest.
    EXPECT_FALSE (isPlaying (61));
}

TEST_F (SineWaveSynthTest, StealingPrefersAReleasedVoiceThenTheSameNote)
{
    juce::MidiBuffer midi;
    for (int i = 0; i < 8; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 100), 0);

    render (64, midi);
    render (64, noteOff (64));
    // 64 has been released but is still fading, so all eight voices stay active.
    ASSERT_EQ (countActiveVoices(), 8) << "the released note is still fading";

    // The fading voice of 64 is taken before any held note is stolen.
    render (64, noteOn (80, 100));
    EXPECT_FALSE (isPlaying (64));
    EXPECT_TRUE (isPlaying (80));

    // A note that already sounds takes over its own voice.
    render (64, noteOn (63, 100));
    EXPECT_TRUE (isPlaying (61));
    EXPECT_TRUE (isPlaying (62));
    EXPECT_TRUE (isPlaying (63));
    EXPECT_EQ (countActiveVoices(), 8);
}

TEST_F (SineWaveSynthTest, ReleaseFadesOver528Samples)
{
    render (480, noteOn (69, 127));

    // The release arrives at sample 0 of a block; the fade renders 528 samples, then silence.
    const auto samples = render (1024, noteOff (69));

    auto maxIn = [&] (size_t from, size_t to)
    {
        auto peak = 0.0f;
        for (auto i = from; i < to; ++i)
            peak = std::max (peak, std::abs (samples[i]));
        return peak;
    };

    EXPECT_GT (maxIn (0, 110), 0.05f);
    EXPECT_GT (std::abs (samples[527]) + std::abs (samples[526]), 0.0f);
    // From sample 400 on, 0.99^400 ≈ 0.018, so the level stays below 0.12 × 0.02 = 0.0024.
    EXPECT_LT (maxIn (400, 528), 0.12f * 0.02f);
    EXPECT_EQ (maxIn (528, samples.size()), 0.0f);
    EXPECT_EQ (countActiveVoices(), 0);

    // The fade follows 0.99 per sample from the level at the release.
    const auto step = 440.0 / kRate * juce::MathConstants<double>::twoPi;
    for (size_t i = 0; i < 528; ++i)
    {
        // The phase continues from the 480 samples rendered before, so the sine does not restart
        // at the release.
        const auto angle = step * static_cast<double> (480 + i);
        ASSERT_NEAR (samples[i], std::sin (angle) * 0.12 * std::pow (0.99, static_cast<double> (i)), 1.0e-5)
            << "sample " << i;
    }
}

TEST_F (SineWaveSynthTest, SecondReleaseDuringTheFadeChangesNothing)
{
    // A second processor given the same note-on, so both start the release from the same point.
    bf::SineWaveSynthProcessor other;
    other.prepareToPlay (kRate, 512);

    auto renderWith = [] (bf::SineWaveSynthProcessor& s, const juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer (1, 700);
        auto events = midi;
        s.processBlock (buffer, events);
        return std::vector<float> (buffer.getReadPointer (0), buffer.getReadPointer (0) + 700);
    };

    juce::MidiBuffer start;
    start.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127), 0);
    renderWith (synth, start);
    renderWith (other, start);

    juce::MidiBuffer once;
    once.addEvent (juce::MidiMessage::noteOff (1, 69), 0);
    juce::MidiBuffer twice = once;
    // The second note-off, at sample 200, falls inside the fade started at sample 0.
    twice.addEvent (juce::MidiMessage::noteOff (1, 69), 200);

    EXPECT_EQ (renderWith (synth, once), renderWith (other, twice));
}

TEST_F (SineWaveSynthTest, StopWithoutTailOffSilencesAtOnce)
{
    render (64, noteOn (69, 127));
    render (64, noteOn (72, 127));
    ASSERT_EQ (countActiveVoices(), 2);

    // Unlike a release, this stop skips the fade: no voice stays active.
    synth.stopAllVoices();

    EXPECT_EQ (countActiveVoices(), 0);
    const auto samples = render (64);
    EXPECT_EQ (*std::max_element (samples.begin(), samples.end()), 0.0f);
}

TEST_F (SineWaveSynthTest, RequestedStopTakesEffectAtTheNextRenderingStep)
{
    render (64, noteOn (69, 127));
    ASSERT_EQ (countActiveVoices(), 1);

    // The request alone changes nothing until a rendering step carries it out.
    synth.requestStopAllVoices();
    EXPECT_EQ (countActiveVoices(), 1);

    synth.handlePendingStop();
    EXPECT_EQ (countActiveVoices(), 0);

    // A request made before a block is carried out by that block.
    render (64, noteOn (69, 127));
    synth.requestStopAllVoices();
    const auto samples = render (64);
    EXPECT_EQ (countActiveVoices(), 0);
    EXPECT_EQ (*std::max_element (samples.begin(), samples.end()), 0.0f);
}

// Changing the sample rate ends the note at once, with no fade.
TEST_F (SineWaveSynthTest, NewSampleRateStopsEverything)
{
    render (64, noteOn (69, 127));
    synth.prepareToPlay (44100.0, 512);
    EXPECT_EQ (countActiveVoices(), 0);
}

TEST (SineWaveSynthLayout, AcceptsOnlyMonoOrStereoMatchingTheInput)
{
    bf::SineWaveSynthProcessor synth;
    using Set = juce::AudioChannelSet;

    struct Case
    {
        Set input;
        Set output;
        bool supported;
    };

    // Input and output must be the same set, either mono or stereo; a disabled input or a 5.1
    // layout is refused.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (synth.isBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST (SineWaveSynthIdentity, AnswersAsAMidiDrivenInstrumentWithoutEditorOrState)
{
    bf::SineWaveSynthProcessor synth;
    EXPECT_EQ (synth.getName(), "SineWaveSynthProcessor");
    EXPECT_TRUE (synth.acceptsMidi());
    EXPECT_FALSE (synth.producesMidi());
    EXPECT_FALSE (synth.hasEditor());
    // Eight voices, the kNumVoices that the stealing tests fill.
    EXPECT_EQ (synth.getSynthesiser().getNumVoices(), 8);
    EXPECT_EQ (synth.getSynthesiser().getNumSounds(), 1);
    EXPECT_EQ (synth.getTotalNumOutputChannels(), 2);
}

} // namespace
