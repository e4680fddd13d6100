/*
 * Drives the plug-in block after block on its own thread through BlockRunner, with a NoteScript
 * that holds one key. Counts of blocks, note-ons and audio results live in atomics that any thread
 * can read. For each block with MIDI out, a snapshot of its events and of the notes sounding
 * before it is handed to readers under a mutex. The audio thread only tries that mutex, so it
 * never waits. Call start after construction; the destructor calls stop.
 */
#include "tests/host/AudioThread.h"

namespace bf::host
{

AudioThread::AudioThread (juce::AudioPluginInstance& instance,
                          double sampleRate,
                          int blockSizeToUse,
                          int heldKey)
    : juce::Thread ("host audio")
    , runner (instance, sampleRate, blockSizeToUse)
    , blockSize (blockSizeToUse)
    , blockMilliseconds (juce::jmax (1, (int) (1000.0 * blockSizeToUse / sampleRate)))
{
    // Held for far longer than any run.
    script.hold (1, heldKey, 100, 0, (juce::int64) sampleRate * 3600);
    // Reserving up front lets the audio thread fill the record without allocating, for up to
    // kMaxRecordedEvents events and all 16 x 128 keys.
    handedOver.events.reserve (kMaxRecordedEvents);
    handedOver.soundingBefore.reserve (16 * 128);
}

AudioThread::MidiBlockRecord AudioThread::getLastMidiBlock() const
{
    const std::lock_guard<std::mutex> lock (recordLock);
    // The record is copied out while the lock is held.
    return handedOver;
}

AudioThread::~AudioThread() { stop(); }

void AudioThread::start() { startThread (juce::Thread::Priority::high); }

void AudioThread::stop() { stopThread (5000); }

void AudioThread::run()
{
    while (!threadShouldExit())
    {
        const auto result = runner.process (blockSize, script);

        for (const auto metadata : result.midiOut)
            if (metadata.getMessage().isNoteOn())
                ++noteOns;

        if (!result.midiOut.isEmpty())
            recordMidiBlock (result.midiOut, blocks.load() + 1);

        if (result.audio != AudioResult::silent)
            ++soundingBlocks;

        if (result.audio == AudioResult::untouched)
            ++untouchedBlocks;

        ++blocks;
        wait (blockMilliseconds);
    }
}

void AudioThread::recordMidiBlock (const juce::MidiBuffer& midiOut, int blockNumber)
{
    // When a reader holds the lock, the previous record stays as it was. The sounding table below
    // is still updated, so the next snapshot stays correct.
    const std::unique_lock<std::mutex> lock (recordLock, std::try_to_lock);

    if (lock.owns_lock())
    {
        handedOver.blockNumber = blockNumber;
        handedOver.soundingBefore.clear();

        for (int channel = 0; channel < 16; ++channel)
            for (int key = 0; key < 128; ++key)
                if (sounding[(size_t) channel][(size_t) key])
                    handedOver.soundingBefore.emplace_back (channel + 1, key);

        handedOver.events.clear();
    }

    for (const auto metadata : midiOut)
    {
        const auto* data = metadata.data;
        MidiOutEvent event;
        event.sample = metadata.samplePosition;
        event.status = metadata.numBytes > 0 ? data[0] : 0;
        event.data1 = metadata.numBytes > 1 ? data[1] : 0;
        event.data2 = metadata.numBytes > 2 ? data[2] : 0;

        if (lock.owns_lock() && handedOver.events.size() < (size_t) kMaxRecordedEvents)
            handedOver.events.push_back (event);

        const auto message = metadata.getMessage();

        // Channels 1..16 map to indices 0..15. A note-off clears the entry.
        if (message.isNoteOnOrOff())
            sounding[(size_t) message.getChannel() - 1][(size_t) message.getNoteNumber()] =
                message.isNoteOn();
    }

    // This is stored whether or not the record was taken, so the record's blockNumber can be older
    // than this value.
    lastMidiBlock.store (blockNumber);
}

} // namespace bf::host
