/*
 * Renders the events of one audio block from the shared indexed copy. renderBlock takes the beats
 * the block covers, filters them, turns tick times into sample offsets and splits note-offs from
 * note-ons so that the note-offs go out first. getSliceNotes reads the same copy for the slice
 * views.
 */
#include "core/engine/MidiPlayerProcessor.h"

#include "core/engine/ProcessContext.h"
#include "core/midi/EventComparisons.h"
#include "core/midi/EventFilters.h"
#include "core/midi/NoteUtilities.h"
#include "core/midi/SliceMap.h"
#include "core/parameters/AudioParamBoolGroup.h"

#include <cmath>

namespace bf
{

MidiPlayerProcessor::MidiPlayerProcessor (ProcessContext* contextToUse,
                                          const AudioParamBoolGroup* trackFlags,
                                          const AudioParamBoolGroup* channelFlags)
    : context (contextToUse)
    , trackFlagList (trackFlags)
    , channelFlagList (channelFlags)
{
}

MidiPlayerProcessor::~MidiPlayerProcessor() = default;

void MidiPlayerProcessor::reserve (int maxEvents)
{
    // At least one event is reserved. For example, 100 events reserve 100 * 9 = 900 bytes in each
    // buffer.
    const auto events = juce::jmax (1, maxEvents);
    windowEvents.reserve (static_cast<size_t> (events));
    noteOnBuffer.ensureSize (static_cast<size_t> (events * kBytesPerEvent));
    noteOffBuffer.ensureSize (static_cast<size_t> (events * kBytesPerEvent));
}

//==============================================================================
double MidiPlayerProcessor::getSamplesPerBeat() const noexcept
{
    // For example, at 48000 Hz with tempo 120 and factor 1 this gives 24000 samples per beat. A
    // zero or negative tempo would give an infinite, undefined or negative value, and all of these
    // become 0.
    const auto spb = context->sampleRate * 60.0 / (midiInfo.tempo * midiInfo.tempoMultiplier);
    return std::isfinite (spb) && spb > 0.0 ? spb : 0.0;
}

void MidiPlayerProcessor::renderBlock (int sampleOffset, juce::MidiBuffer& out)
{
    noteOnBuffer.clear();
    noteOffBuffer.clear();
    out.clear();

    if (!isPlaying() || !indexedCopy.hasBuckets() || getLoopRange() == kInvalidRange)
        return;

    const auto n = context->audioBuffer.getNumSamples();
    const auto spb = getSamplesPerBeat();
    const auto tpq = static_cast<double> (midiInfo.ticksPerQuarterNote);

    if (n <= 0 || spb <= 0.0 || tpq <= 0.0)
        return;

    const auto position = getPlayPosition();
    const auto blockEnd = position + n / spb;
    // p0 is the block start in absolute samples, rounded the same way as each event, so an event
    // exactly at the play position lands on sample 0.
    const auto p0 = saturatingToInt64 (roundHalfEven (spb * position));
    const auto& loop = getLoopRange();

    windowEvents.clear();
    indexedCopy.getWrappedEventsInRange (loop.getStart(), loop.getEnd(), position, blockEnd, windowEvents);

    applyEventFilters (windowEvents, *trackFlagList, *channelFlagList, getTranspose());

    const auto sumChannels = isSumToChannelOne();
    const auto velocity = static_cast<float> (triggerVelocity) / 127.0f;

    for (auto& event : windowEvents)
    {
        auto& message = event.message;
        const auto isOn = isNoteOnMessage (message);
        const auto isOff = isNoteOffMessage (message);

        if (!isOn && !isOff)
            continue;

        // A note whose track, channel or transposition is filtered out starts no more; one that
        // already started still ends.
        if (isOn && event.isMarked())
            continue;

        // The tick's fraction is dropped. For example, tick 240.7 at 480 ticks per quarter is beat
        // 0.5, which is sample 12000 at 24000 samples per beat.
        const auto beat = std::trunc (message.getTimeStamp()) / tpq;
        const auto s = saturatingToInt64 (roundHalfEven (spb * beat)) - p0;

        // An event that rounds before the block is skipped, and one at exactly n is kept on the
        // last sample.
        if (s < 0 || s > n)
            continue;

        const auto sample = static_cast<int> (juce::jmin (s, static_cast<juce::int64> (n - 1)));

        if (sumChannels)
            message.setChannel (1);

        if (isOff)
        {
            addEventUnlessDuplicate (noteOffBuffer, event, sample);
        }
        else
        {
            // Replaces the file's velocity. For example, a trigger velocity of 100 becomes 100 /
            // 127, about 0.787.
            message.setVelocity (velocity);
            addEventUnlessDuplicate (noteOnBuffer, event, sample);
        }
    }

    // The window's events hold references to the copy's shared records; dropping them here keeps
    // the last reference with the copy, so nothing is freed on this thread when it is replaced.
    windowEvents.clear();

    // Offsets from 0 to n are shifted by sampleOffset. Adding the note-offs first keeps them ahead
    // of the note-ons at the same sample.
    out.addEvents (noteOffBuffer, 0, n, sampleOffset);
    out.addEvents (noteOnBuffer, 0, n, sampleOffset);
}

//==============================================================================
NoteSequence
    MidiPlayerProcessor::getSliceNotes (juce::Range<double> range, bool hold, double lengthInBeats) const
{
    NoteSequence result;
    getSliceNotes (range, hold, lengthInBeats, result);
    return result;
}

void MidiPlayerProcessor::getSliceNotes (juce::Range<double> range,
                                         bool hold,
                                         double lengthInBeats,
                                         NoteSequence& destination) const
{
    // An invalid range empties the destination instead of leaving its old notes there.
    if (range == kInvalidRange)
        destination = NoteSequence();
    else if (hold)
        indexedCopy.extractHeldSlice (range.getStart(), lengthInBeats, destination);
    else
        indexedCopy.extractSlice (range.getStart(), range.getEnd(), destination);
}

void MidiPlayerProcessor::setIndexedCopy (const IndexedSequence& source) { indexedCopy = source; }

bool MidiPlayerProcessor::setTranspose (int semitones) noexcept
{
    // exchange returns the previous value, so only the call that actually changed the value
    // returns true.
    return transpose.exchange (semitones) != semitones;
}

} // namespace bf
