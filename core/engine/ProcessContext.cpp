/*
 * Implements the block record's claim protocol. The audio thread claims the record with
 * tryBeginBlock and releases it with endBlock, and reset and prepare on other threads use the same
 * claim. A reset first raises clearPending and clears only if it wins the claim; otherwise the
 * next tryBeginBlock or prepare takes the flag and clears. Taking the flag with an exchange means
 * each request clears at most once.
 */
#include "core/engine/ProcessContext.h"

#include "core/midi/NoteUtilities.h"
#include "core/midi/OrderedMidiWriter.h"

namespace bf
{

ProcessContext::ProcessContext() = default;

bool ProcessContext::findFirstNoteOn (int& noteNumber, juce::uint8& velocity) const
{
    for (const auto event : midiIn)
    {
        if (isNoteOnData (event.data, event.numBytes))
        {
            noteNumber = event.data[1];
            velocity = event.data[2];
            return true;
        }
    }

    return false;
}

bool ProcessContext::hasNoteEvents() const
{
    for (const auto event : midiIn)
        if (isNoteOnData (event.data, event.numBytes) || isNoteOffData (event.data, event.numBytes))
            return true;

    return false;
}

void ProcessContext::reset()
{
    // Raised before the claim is tried, so the request stays visible to the running block's next
    // start if the try fails.
    clearPending.store (true, std::memory_order_release);

    // When a block holds the record, it finds the request at its next start and clears then.
    if (claimed.tryEnter())
    {
        // An exchange, not a load: if a block began and ended between the store and the try, it
        // already took the flag and cleared, and this finds false.
        if (clearPending.exchange (false, std::memory_order_acq_rel))
            clearNow();

        claimed.exit();
    }
}

void ProcessContext::prepare (double hostSampleRate, int numChannels, int maxBlockSize, int maxMidiBytes)
{
    // A blocking enter, so prepare waits out a running block; a pending reset is applied before
    // reserving, so the cleared buffers are the ones sized here.
    claimed.enter();

    if (clearPending.exchange (false, std::memory_order_acq_rel))
        clearNow();

    sampleRate = hostSampleRate;
    reserve (numChannels, maxBlockSize, maxMidiBytes);

    claimed.exit();
}

void ProcessContext::reserve (int numChannels, int maxBlockSize, int maxMidiBytes)
{
    // A host reporting 0 channels or samples still gets a 1 by 1 buffer, and a negative MIDI size
    // becomes 0.
    const auto channels = juce::jmax (1, numChannels);
    const auto samples = juce::jmax (1, maxBlockSize);

    // Grows only when either dimension is short, so a later, smaller prepare keeps the larger
    // storage.
    if (audioBuffer.getNumChannels() < channels || audioBuffer.getNumSamples() < samples)
        audioBuffer.setSize (channels, samples, false, true, false);

    midiIn.ensureSize (static_cast<size_t> (juce::jmax (0, maxMidiBytes)));
    midiOut.ensureSize (static_cast<size_t> (juce::jmax (0, maxMidiBytes)));
}

bool ProcessContext::tryBeginBlock()
{
    if (!claimed.tryEnter())
        return false;

    if (clearPending.exchange (false, std::memory_order_acq_rel))
        clearNow();

    return true;
}

void ProcessContext::endBlock() { claimed.exit(); }

void ProcessContext::copyFromHost (const juce::AudioBuffer<float>& hostAudio,
                                   const juce::MidiBuffer& hostMidi)
{
    const auto numChannels = hostAudio.getNumChannels();
    const auto numSamples = hostAudio.getNumSamples();

    // Avoids reallocating, so within reserved capacity only the sizes change; old contents are not
    // kept because the loop below overwrites every copied sample.
    audioBuffer.setSize (numChannels, numSamples, false, false, true);

    for (int channel = 0; channel < numChannels; ++channel)
        audioBuffer.copyFrom (channel, 0, hostAudio, channel, 0, numSamples);

    OrderedMidiWriter::copy (hostMidi, midiIn);
}

void ProcessContext::setLastPosition (const juce::AudioPlayHead::CurrentPositionInfo& info)
{
    lastPositionInfo = info;
    lastBpm.store (info.bpm, std::memory_order_relaxed);
}

void ProcessContext::clearNow()
{
    audioBuffer.clear();
    midiIn.clear();
    midiOut.clear();
    lastPositionInfo.resetToDefault();
    currentPositionInfo.resetToDefault();
    sampleRate = 44100.0;
    // Republished from the reset position, so getLastBpm agrees with the cleared record.
    lastBpm.store (lastPositionInfo.bpm, std::memory_order_relaxed);
}

} // namespace bf
