#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf
{

/** The notes that sound in the engine's output, kept as the note-offs that will end them: one per
    channel and note number, in the order the notes started. The list's storage is reserved for
    every channel and note at construction, so it never grows on the audio thread. */
class HeldNotes final
{
public:
    HeldNotes();

    /** Follows one outgoing message: a note-on (velocity above 0) adds its note-off unless one for
        that channel and note is already pending; a note-off (or a note-on with velocity 0) removes
        the first pending note-off of its channel and note. Other messages change nothing. */
    void processMessage (const juce::MidiMessage& message);

    /** Adds every pending note-off to the buffer at the sample position, in list order. */
    void getNoteOffs (int samplePosition, juce::MidiBuffer& destination) const;

    /** Forgets every pending note-off (the storage stays). */
    void clear() noexcept { pendingNoteOffs.clear(); }

    const std::vector<juce::MidiMessage>& getPendingNoteOffs() const noexcept { return pendingNoteOffs; }

    /** One pending note-off for each channel and note number at most. */
    static constexpr int kMaxPendingNoteOffs = 16 * 128;

private:
    std::vector<juce::MidiMessage> pendingNoteOffs;
};

} // namespace bf
