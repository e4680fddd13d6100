#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** The one sound of the preview synthesiser: it plays every note on every channel. */
class SineWaveSound final : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int midiNoteNumber) override;
    bool appliesToChannel (int midiChannel) override;
};

} // namespace bf
