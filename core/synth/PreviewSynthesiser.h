#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace bf
{

/** The preview synthesiser's juce::Synthesiser. It steals voices in the framework's order: the
    oldest voice on the same note, then the oldest released voice, then the oldest voice without a
    key down, then the oldest voice at all, sparing the lowest and the highest held notes as long
    as possible. Unlike the framework's own search it allocates nothing, so a ninth note on the
    audio thread never reaches the heap. */
class PreviewSynthesiser final : public juce::Synthesiser
{
public:
    /** Voices beyond this many are not considered for stealing. */
    static constexpr size_t kMaxVoices = 32;

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay,
                                              int midiChannel,
                                              int midiNoteNumber) const override;
};

} // namespace bf
