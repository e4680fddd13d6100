#include "core/synth/PreviewSynthesiser.h"

#include <algorithm>

namespace bf
{

juce::SynthesiserVoice*
    PreviewSynthesiser::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int, int midiNoteNumber) const
{
    // Candidates, oldest first, on the stack.
    std::array<juce::SynthesiserVoice*, kMaxVoices> candidates{};
    size_t numCandidates = 0;
    juce::SynthesiserVoice* lowest = nullptr;
    juce::SynthesiserVoice* highest = nullptr;

    for (auto* voice : voices)
    {
        if (numCandidates == candidates.size() || !voice->canPlaySound (soundToPlay))
            continue;

        candidates[numCandidates++] = voice;

        // The lowest and highest notes that are still held are spared for as long as possible.
        if (!voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (lowest == nullptr || note < lowest->getCurrentlyPlayingNote())
                lowest = voice;

            if (highest == nullptr || note > highest->getCurrentlyPlayingNote())
                highest = voice;
        }
    }

    // Oldest first (an insertion sort: a handful of voices, and no temporary storage).
    for (size_t i = 1; i < numCandidates; ++i)
        for (auto j = i; j > 0 && candidates[j]->wasStartedBefore (*candidates[j - 1]); --j)
            std::swap (candidates[j], candidates[j - 1]);

    const auto begin = candidates.begin();
    const auto end = begin + static_cast<std::ptrdiff_t> (numCandidates);

    // With a single held note only that one is spared.
    if (highest == lowest)
        highest = nullptr;

    const auto isSpared = [&] (const juce::SynthesiserVoice* voice)
    { return voice == lowest || voice == highest; };
    const auto firstWhere = [&] (auto&& wanted) -> juce::SynthesiserVoice*
    {
        const auto found = std::find_if (begin, end, wanted);
        return found != end ? *found : nullptr;
    };

    if (auto* voice = firstWhere ([&] (auto* v) { return v->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return voice;

    if (auto* voice = firstWhere ([&] (auto* v) { return !isSpared (v) && v->isPlayingButReleased(); }))
        return voice;

    if (auto* voice = firstWhere ([&] (auto* v) { return !isSpared (v) && !v->isKeyDown(); }))
        return voice;

    if (auto* voice = firstWhere ([&] (auto* v) { return !isSpared (v); }))
        return voice;

    // Only spared voices remain: the highest goes before the lowest.
    return highest != nullptr ? highest : lowest;
}

} // namespace bf
