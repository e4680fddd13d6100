/*
 * Keeps each sounding note as a ready-made note-off, found by channel and note number, so that all
 * of them can be sent at one sample position.
 */
#include "core/engine/HeldNotes.h"

#include "core/midi/EventComparisons.h"
#include "core/midi/NoteUtilities.h"

#include <algorithm>

namespace bf
{

HeldNotes::HeldNotes() { pendingNoteOffs.reserve (static_cast<size_t> (kMaxPendingNoteOffs)); }

void HeldNotes::processMessage (const juce::MidiMessage& message)
{
    const auto noteOn = isNoteOnMessage (message);

    if (!noteOn && !isNoteOffMessage (message))
        return;

    // The note-off is built from the message's channel and note only, so a note-on and the
    // note-off that ends it are matched whatever their velocities.
    const auto off = juce::MidiMessage::noteOff (getMessageChannel (message), getMessageByte (message, 1));
    const auto sameNote = [&off] (const juce::MidiMessage& pending)
    { return isSameChannelAndNote (pending, off); };
    const auto found = std::find_if (pendingNoteOffs.begin(), pendingNoteOffs.end(), sameNote);

    if (noteOn)
    {
        // A repeated note-on of a note that is already pending adds nothing, so the reserved size
        // is never passed.
        if (found == pendingNoteOffs.end())
            pendingNoteOffs.push_back (off);
    }
    else if (found != pendingNoteOffs.end())
    {
        // A note-off with no pending match changes nothing.
        pendingNoteOffs.erase (found);
    }
}

void HeldNotes::getNoteOffs (int samplePosition, juce::MidiBuffer& destination) const
{
    for (const auto& off : pendingNoteOffs)
        destination.addEvent (off, samplePosition);
}

} // namespace bf
