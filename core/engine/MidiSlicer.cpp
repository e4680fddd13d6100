#include "core/engine/MidiSlicer.h"

#include "core/engine/ProcessContext.h"
#include "core/midi/NoteUtilities.h"
#include "core/midi/OrderedMidiWriter.h"
#include "core/state/QuindleState.h"

#include <cmath>
#include <limits>

namespace bf
{

namespace
{
constexpr int kBytesPerEvent = MidiPlayerProcessor::kBytesPerEvent;

bool isChannelPressure (const juce::MidiMessageMetadata& event) noexcept
{
    return (event.data[0] & 0xf0) == 0xd0 && event.numBytes >= 2;
}
} // namespace

MidiSlicer::MidiSlicer (QuindleState& stateToUse)
    : player (&stateToUse.processContext, &stateToUse.trackFlags, &stateToUse.channelFlags)
    , state (stateToUse)
{
    publishLastTrigger();

    // Everything the audio thread fills is sized here, so that blocks reuse it.
    player.reserve (kMaxEventsPerBlock);
    segmentList.reserve (kMidiBytesPerBlock, kMaxEventsPerBlock);
    blockOutput.ensureSize (static_cast<size_t> (kMaxEventsPerBlock * kBytesPerEvent));
}

MidiSlicer::~MidiSlicer() = default;

//==============================================================================
void MidiSlicer::reloadFromState()
{
    const juce::ScopedLock lock (messageThreadLock);

    ready.store (false);

    const auto& sequence = state.indexedSequence.getSequence();
    player.setIndexedCopy (state.indexedSequence);
    player.midiInfo.ticksPerQuarterNote = sequence.getInfo().ticksPerQuarterNote;

    const auto length = state.indexedSequence.getLengthInBeats();
    sliceMap.setLength (length);
    publishedLength.store (length);
    player.setTotalLength (length);

    ready.store (true);

    clearCurrentSlice();
}

//==============================================================================
void MidiSlicer::processBlock (bool reloadLockHeld)
{
    auto& context = state.processContext;
    context.midiOut.clear();
    context.sampleRate = engineSampleRate.load();

    const auto resetWanted = resetRequested.exchange (false);

    if (!reloadLockHeld || !ready.load() || resetWanted)
        processResetPath();
    else
        processNormalPath();
}

void MidiSlicer::processResetPath()
{
    player.setPlaying (false);
    player.setPlayPosition (player.getLoopRange().getStart());
    numHeldKeys = 0;

    auto& heldNotes = segmentList.heldNotes;
    heldNotes.getNoteOffs (0, state.processContext.midiOut);
    heldNotes.clear();
}

void MidiSlicer::processNormalPath()
{
    auto& context = state.processContext;
    const auto numSamples = context.audioBuffer.getNumSamples();

    blockOutput.clear();
    segmentList.startBlock (blockOutput);
    openSegmentToRender = nullptr;
    lastTriggerSample = -1;

    refreshAudioSliceMap();

    if (retriggerRequested.exchange (false))
        retrigger();

    player.midiInfo.tempo = tempo.load();
    player.midiInfo.tempoMultiplier = tempoMultiplier.load();

    const auto hasNoteEvents = context.hasNoteEvents();
    bool hasNoteOn = false;

    // The stretch before the block's first trigger (or the whole block, when its note events start
    // nothing) carries on with the playback that was running.
    if (hasNoteEvents && player.isPlaying())
        openSegmentToRender = &segmentList.append (0, juce::jmax (0, numSamples), true);

    for (const auto event : context.midiIn)
    {
        if (event.numBytes < 1)
            continue;

        const auto position = event.samplePosition;

        if (isNoteOnData (event.data, event.numBytes))
        {
            renderOpenSegment (position);
            triggerSlice (juce::MidiMessage (event.data, event.numBytes));
            player.setPlayPosition (player.getLoopRange().getStart());
            player.setPlaying (true);

            openSegmentToRender = &segmentList.append (position, juce::jmax (position, numSamples));

            ++numHeldKeys;
            lastTriggerSample = position;
            hasNoteOn = true;
        }
        else if (isNoteOffData (event.data, event.numBytes))
        {
            // Any key's release counts, not only that of a held key.
            if (numHeldKeys > 0)
                --numHeldKeys;

            // The last release stops the playback: an empty segment there, which cuts the one before.
            if (numHeldKeys == 0)
            {
                renderOpenSegment (position);
                segmentList.append (position, position);
            }
        }
        else if (isChannelPressure (event))
        {
            renderOpenSegment (std::numeric_limits<int>::max());
            player.setTriggerVelocity (event.data[1]);
        }
    }

    renderOpenSegment (std::numeric_limits<int>::max());
    segmentList.finishBlock();

    if (!hasNoteEvents)
        player.renderBlock (0, blockOutput);

    for (const auto event : blockOutput)
        segmentList.heldNotes.processMessage (event.getMessage());

    if (context.midiOut.isEmpty())
        OrderedMidiWriter::copy (blockOutput, context.midiOut);
    else
        context.midiOut.addEvents (blockOutput, 0, -1, 0);

    if (numHeldKeys == 0)
    {
        player.setPlaying (false);
        player.setPlayPosition (player.getLoopRange().getStart());
    }

    advancePosition (numSamples);
    updateProgress();

    // A block with a note-on (the same test as ProcessContext::findFirstNoteOn) leaves the current
    // slice for the message thread to rebuild.
    if (hasNoteOn)
        sliceStale.store (true);
}

void MidiSlicer::renderOpenSegment (int cutSample)
{
    if (openSegmentToRender == nullptr)
        return;

    auto& segment = *openSegmentToRender;
    openSegmentToRender = nullptr;

    // A segment that the coming cut leaves empty writes none of its events: not rendering it
    // changes nothing, and saves most of the work when many keys strike at one sample.
    if (juce::jmin (segment.endSample, cutSample) <= segment.startSample)
        return;

    // The render still reads the player as it was when the segment began: every change of the
    // loop, position or velocity comes after this call.
    player.renderBlock (segment.continuesPlayback ? 0 : segment.startSample, segment.events);
}

void MidiSlicer::refreshAudioSliceMap() noexcept
{
    audioSliceMap.setSize (publishedSize.load());
    audioSliceMap.setShift (publishedShift.load());
    audioSliceMap.setBankIndex (publishedBank.load());
    audioSliceMap.setLength (publishedLength.load());
}

void MidiSlicer::advancePosition (int numSamples) noexcept
{
    const auto samplesPerBeat = player.getSamplesPerBeat();

    if (samplesPerBeat <= 0.0)
        return;

    const auto& loop = player.getLoopRange();
    const auto start = loop.getStart();
    const auto length = loop.getEnd() - start;
    const auto advanced =
        player.getPlayPosition() + (numSamples - juce::jmax (lastTriggerSample, 0)) / samplesPerBeat;

    if (length > 0.0)
    {
        const auto offset = std::fmod (std::fmod (advanced - start, length) + length, length);
        // The offset into the loop passes through single precision, as it always has: where the
        // next block starts playing, and so the exact output, depends on it.
        player.setPlayPosition (start + roundThroughFloat (offset));
    }
    else
    {
        // An empty loop (a key without a slice) renders nothing; its position stays at its start.
        player.setPlayPosition (start);
    }
}

void MidiSlicer::updateProgress() noexcept
{
    const auto length = player.getLoopLength();
    auto progress = 0.0;

    if (length != 0.0 && player.isPlaying())
        progress =
            juce::jlimit (0.0, 1.0, (player.getPlayPosition() - player.getLoopRange().getStart()) / length);

    player.tryStoreProgress (progress);
}

//==============================================================================
void MidiSlicer::triggerSlice (juce::MidiMessage message)
{
    player.setLoopRange (audioSliceMap.getSliceRange (getMessageByte (message, 1)));

    const auto status = getMessageByte (message, 0);
    player.setTriggerVelocity (status >= 0x80 && status <= 0x9f ? getMessageByte (message, 2) : 0);

    lastTrigger = message;
    publishLastTrigger();
}

void MidiSlicer::retrigger() { triggerSlice (lastTrigger); }

void MidiSlicer::publishLastTrigger() noexcept
{
    lastTriggerNote.store (getMessageByte (lastTrigger, 1), std::memory_order_release);
}

int MidiSlicer::getLastTriggerNote() const noexcept
{
    return lastTriggerNote.load (std::memory_order_acquire);
}

//==============================================================================
void MidiSlicer::updateCurrentSlice()
{
    // The audio thread re-reads the slice map for the stored note-on before its next block.
    retriggerRequested.store (true);

    const juce::ScopedLock lock (messageThreadLock);

    // Cleared before building: a trigger that arrives meanwhile marks the slice again.
    sliceStale.store (false);

    const auto range = sliceMap.getSliceRange (getLastTriggerNote());
    player.getSliceNotes (range, hold.load(), sliceMap.getSize(), sliceUnderConstruction);

    sliceLock.enter();
    std::swap (currentSlice, sliceUnderConstruction);
    sliceLock.exit();
}

NoteSequence MidiSlicer::getCurrentSlice()
{
    if (!sliceLock.tryEnter())
        return {};

    NoteSequence copy (currentSlice);
    sliceLock.exit();
    return copy;
}

void MidiSlicer::clearCurrentSlice()
{
    NoteSequence empty;

    sliceLock.enter();
    std::swap (currentSlice, empty);
    sliceLock.exit();
}

//==============================================================================
bool MidiSlicer::setSize (double sizeInBeats)
{
    const juce::ScopedLock lock (messageThreadLock);
    publishedSize.store (sizeInBeats);
    return sliceMap.setSize (sizeInBeats);
}

bool MidiSlicer::setShift (double shiftInBeats)
{
    const juce::ScopedLock lock (messageThreadLock);
    publishedShift.store (shiftInBeats);
    return sliceMap.setShift (shiftInBeats);
}

bool MidiSlicer::setBankIndex (int bankIndex)
{
    const juce::ScopedLock lock (messageThreadLock);
    publishedBank.store (bankIndex);
    return sliceMap.setBankIndex (bankIndex);
}

int MidiSlicer::getNumBanks() const
{
    const juce::ScopedLock lock (messageThreadLock);
    return sliceMap.getNumBanks();
}

void MidiSlicer::setTempoMultiplier (double multiplier) noexcept
{
    tempoMultiplier.store (juce::jmax (1.0e-7, multiplier));
    hold.store (multiplier == 0.0);
}

} // namespace bf
