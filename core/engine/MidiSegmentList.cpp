#include "core/engine/MidiSegmentList.h"

#include "core/midi/NoteUtilities.h"

namespace bf
{

void MidiSegment::cutAt (int sample) noexcept
{
    endSample = juce::jmin (endSample, sample);
    startSample = juce::jmin (startSample, endSample);
}

//==============================================================================
void MidiSegmentList::reserve (int bytesPerSegment, int maxOutputEventsToUse)
{
    openSegment.events.ensureSize (static_cast<size_t> (juce::jmax (0, bytesPerSegment)));
    maxOutputEvents = juce::jmax (0, maxOutputEventsToUse);
}

void MidiSegmentList::startBlock (juce::MidiBuffer& destination)
{
    output = &destination;
    writer.emplace (destination);
    numOutputEvents = destination.getNumEvents();
    numSegments = 0;
}

MidiSegment& MidiSegmentList::append (int startSample, int endSample, bool continuesPlayback)
{
    if (numSegments > 0)
    {
        openSegment.cutAt (startSample);
        writeOpenSegment();
    }

    ++numSegments;
    openSegment.startSample = startSample;
    openSegment.endSample = endSample;
    openSegment.continuesPlayback = continuesPlayback;
    openSegment.events.clear();
    return openSegment;
}

void MidiSegmentList::cutAllAt (int sample) noexcept
{
    if (numSegments > 0)
        openSegment.cutAt (sample);
}

void MidiSegmentList::finishBlock()
{
    if (numSegments > 0)
        writeOpenSegment();

    numSegments = 0;
    output = nullptr;
    writer.reset();
}

void MidiSegmentList::writeOpenSegment()
{
    jassert (output != nullptr && writer.has_value());

    if (output == nullptr || !writer.has_value())
        return;

    auto& segment = openSegment;

    if (!segment.continuesPlayback)
    {
        // The notes that sound are stopped where the new rendering starts.
        for (const auto& noteOff : heldNotes.getPendingNoteOffs())
            writer->add (noteOff, segment.startSample);

        numOutputEvents += static_cast<int> (heldNotes.getPendingNoteOffs().size());
        heldNotes.clear();
    }

    if (segment.endSample - segment.startSample <= 0)
        return;

    for (const auto event : segment.events)
    {
        if (event.samplePosition < segment.startSample)
            continue;

        if (event.samplePosition >= segment.endSample)
            break;

        writeEvent (event);
    }
}

void MidiSegmentList::writeEvent (const juce::MidiMessageMetadata& event)
{
    const auto message = event.getMessage();
    const auto numPending = static_cast<int> (heldNotes.getPendingNoteOffs().size());

    // Room is kept for the note-off of every note that sounds, so a full output never leaves a
    // note hanging: a note-on needs room for itself and its note-off, and a message that ends a
    // sounding note always fits, since it uses the room kept for that note's note-off.
    if (isNoteOnMessage (message))
    {
        if (maxOutputEvents > 0 && numOutputEvents + 2 + numPending > maxOutputEvents)
            return;

        heldNotes.processMessage (message);
    }
    else
    {
        heldNotes.processMessage (message);
        const auto endedANote = static_cast<int> (heldNotes.getPendingNoteOffs().size()) < numPending;

        if (!endedANote && maxOutputEvents > 0 && numOutputEvents + 1 + numPending > maxOutputEvents)
            return;
    }

    writer->add (event.data, event.numBytes, event.samplePosition);
    ++numOutputEvents;
}

} // namespace bf
