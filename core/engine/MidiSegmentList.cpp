#include "core/engine/MidiSegmentList.h"

namespace bf
{

void MidiSegment::cutAt (int sample) noexcept
{
    endSample = juce::jmin (endSample, sample);
    startSample = juce::jmin (startSample, endSample);
}

//==============================================================================
void MidiSegmentList::reserve (int numSegmentsToKeep, int bytesPerSegment)
{
    segmentBytes = juce::jmax (segmentBytes, bytesPerSegment);

    if (static_cast<int> (segments.size()) < numSegmentsToKeep)
        segments.resize (static_cast<size_t> (numSegmentsToKeep));

    for (auto& segment : segments)
        segment.events.ensureSize (static_cast<size_t> (segmentBytes));
}

MidiSegment& MidiSegmentList::append (int startSample, int endSample, bool continuesPlayback)
{
    if (numSegments == static_cast<int> (segments.size()))
    {
        // Beyond the pool: grows once, and the new segment is kept for later blocks.
        segments.emplace_back();
        segments.back().events.ensureSize (static_cast<size_t> (segmentBytes));
    }

    auto& segment = segments[static_cast<size_t> (numSegments++)];
    segment.startSample = startSample;
    segment.endSample = endSample;
    segment.continuesPlayback = continuesPlayback;
    segment.events.clear();
    return segment;
}

void MidiSegmentList::cutAllAt (int sample) noexcept
{
    for (int i = 0; i < numSegments; ++i)
        segments[static_cast<size_t> (i)].cutAt (sample);
}

void MidiSegmentList::render (juce::MidiBuffer& destination)
{
    for (int i = 0; i < numSegments; ++i)
    {
        auto& segment = segments[static_cast<size_t> (i)];

        if (!segment.continuesPlayback)
        {
            // The notes that sound are stopped where the new rendering starts.
            heldNotes.getNoteOffs (segment.startSample, destination);
            heldNotes.clear();
        }

        const auto length = segment.endSample - segment.startSample;

        if (length <= 0)
            continue;

        for (const auto event : segment.events)
        {
            if (event.samplePosition < segment.startSample)
                continue;

            if (event.samplePosition >= segment.endSample)
                break;

            destination.addEvent (event.data, event.numBytes, event.samplePosition);
            heldNotes.processMessage (event.getMessage());
        }
    }
}

} // namespace bf
