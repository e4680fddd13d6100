#pragma once

#include "tests/host/BlockRunner.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace bf::host
{

/** The host's audio thread: processes blocks of the instance one after another, at about the
    pace of real time, with a key held from the start, until it is stopped. The instance is
    prepared on the calling (message) thread before the thread starts. */
class AudioThread final : private juce::Thread
{
public:
    AudioThread (juce::AudioPluginInstance& instance, double sampleRate, int blockSize, int heldKey);
    ~AudioThread() override;

    void start();
    void stop();

    int getBlocksProcessed() const noexcept { return blocks.load(); }
    int getNoteOnsOut() const noexcept { return noteOns.load(); }
    /** Blocks whose audio was anything but exact silence. */
    int getSoundingBlocks() const noexcept { return soundingBlocks.load(); }
    /** Blocks whose audio the plug-in left as the host wrote it. */
    int getUntouchedBlocks() const noexcept { return untouchedBlocks.load(); }
    /** The number of the last block whose MIDI out held any event (0 before there was one). */
    int getLastMidiBlockNumber() const noexcept { return lastMidiBlock.load(); }

    /** One MIDI event out of the plug-in: its position in its block and its bytes. */
    struct MidiOutEvent
    {
        int sample = 0;
        juce::uint8 status = 0, data1 = 0, data2 = 0;
    };

    /** The last block that had MIDI out: its number (counted from 1), its events in order, and the
        notes (channel and key, as a note-on status and key) that sounded when it started. */
    struct MidiBlockRecord
    {
        int blockNumber = 0;
        std::vector<MidiOutEvent> events;
        std::vector<std::pair<int, int>> soundingBefore;
    };

    MidiBlockRecord getLastMidiBlock() const;

private:
    void run() override;
    void recordMidiBlock (const juce::MidiBuffer& midiOut, int blockNumber);

    BlockRunner runner;
    NoteScript script;
    int blockSize;
    int blockMilliseconds;
    std::atomic<int> blocks{ 0 };
    std::atomic<int> noteOns{ 0 };
    std::atomic<int> soundingBlocks{ 0 };
    std::atomic<int> untouchedBlocks{ 0 };
    std::atomic<int> lastMidiBlock{ 0 };

    // The notes sounding after the blocks so far, and the record of the last block with MIDI out,
    // written by the audio thread when the lock is free (it never waits for it).
    static constexpr int kMaxRecordedEvents = 64;
    std::array<std::array<bool, 128>, 16> sounding{};
    mutable std::mutex recordLock;
    MidiBlockRecord handedOver;
};

} // namespace bf::host
