#pragma once

#include "core/engine/HeldNotes.h"
#include "core/midi/OrderedMidiWriter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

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

    A block's segments follow one another: every segment after the first starts at one of the
    host's events, every cut lies at one, and those arrive sorted by sample; a new segment also cuts
    the one before at its start. So once a segment has a successor no later cut can shorten it
    more, and it is written to the block's output right then. Only the last segment is kept open,
    in one buffer that is reused for every segment of every block: the memory is that one buffer
    (reserve), whatever the number of segments, so a block with any number of note events
    allocates nothing as long as each rendering fits in the buffer.

    The output is bounded too. A block whose slice restarts at hundreds of samples repeats the
    slice's first notes at each of them and could produce far more events than any buffer reserved
    in advance holds; with a maximum set, note-ons that would pass it are left out, and room is
    always kept for the note-off of every note that sounds, so no note is left hanging. */
class MidiSegmentList final
{
public:
    MidiSegmentList() = default;

    /** Sizes the open segment's buffer for the bytes given, and sets the most events a block's
        output may hold (0: no limit). */
    void reserve (int bytesPerSegment, int maxOutputEvents);

    /** Starts a block whose output is appended to destination, which must outlive the block; the
        events already in it count towards the maximum. */
    void startBlock (juce::MidiBuffer& destination);

    /** A segment [startSample, endSample) with no events, appended after the others; the open
        segment is cut at startSample and written out first. */
    MidiSegment& append (int startSample, int endSample, bool continuesPlayback = false);

    /** Cuts every segment at the sample (only the open one can still reach past it). */
    void cutAllAt (int sample) noexcept;

    /** Writes the open segment out: the block's output is then complete. */
    void finishBlock();

    /** The segments appended since the block started. */
    int size() const noexcept { return numSegments; }

    /** For every segment in order, what is appended to the output: the note-offs of the notes that
        sound at its start (unless it continues the playback), then its own events inside its
        stretch. A segment's events are followed in heldNotes; one that starts a new rendering
        first forgets the notes it has just stopped. */
    HeldNotes heldNotes;

private:
    void writeOpenSegment();
    void writeEvent (const juce::MidiMessageMetadata& event);

    MidiSegment openSegment;
    juce::MidiBuffer* output = nullptr;
    std::optional<OrderedMidiWriter> writer;
    int numOutputEvents = 0;
    int maxOutputEvents = 0;
    int numSegments = 0;
};

} // namespace bf
