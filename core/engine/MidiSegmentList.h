#pragma once

#include "core/engine/HeldNotes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf
{

/** A stretch [startSample, endSample) of the current block and the events rendered for it. A
    segment that continues the playback running from the previous block does not stop the notes
    that sound when it starts. */
struct MidiSegment
{
    int startSample = 0;
    int endSample = 0;
    juce::MidiBuffer events;
    bool continuesPlayback = false;

    /** endSample := min (endSample, sample), and startSample no later than the new end. */
    void cutAt (int sample) noexcept;
};

//==============================================================================
/** The segments of one block, with the notes that sound in the engine's output.

    Segments live in a pool that keeps its storage from block to block: clear only forgets them,
    and append reuses an earlier segment's buffer, so a block allocates nothing as long as the pool
    and its buffers are large enough (reserve). */
class MidiSegmentList final
{
public:
    MidiSegmentList() = default;

    /** Creates the pool: that many segments, each buffer with room for the bytes given. */
    void reserve (int numSegments, int bytesPerSegment);

    /** Forgets every segment (the storage stays). */
    void clear() noexcept { numSegments = 0; }

    /** A segment [startSample, endSample) with no events, appended after the others. */
    MidiSegment& append (int startSample, int endSample, bool continuesPlayback = false);

    /** Cuts every segment at the sample. */
    void cutAllAt (int sample) noexcept;

    int size() const noexcept { return numSegments; }
    MidiSegment& operator[] (int index) { return segments[static_cast<size_t> (index)]; }

    /** The block's output, appended to destination: for every segment in order, the note-offs of the
        notes that sound at its start (unless it continues the playback), then its own events inside
        its stretch. A segment's events are followed in heldNotes; one that starts a new rendering
        first forgets the notes it has just stopped. */
    void render (juce::MidiBuffer& destination);

    HeldNotes heldNotes;

private:
    std::vector<MidiSegment> segments;
    int numSegments = 0;
    int segmentBytes = 0;
};

} // namespace bf
