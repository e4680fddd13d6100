#pragma once

#include "tests/host/BlockRunner.h"

#include <atomic>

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

private:
    void run() override;

    BlockRunner runner;
    NoteScript script;
    int blockSize;
    int blockMilliseconds;
    std::atomic<int> blocks{ 0 };
    std::atomic<int> noteOns{ 0 };
    std::atomic<int> soundingBlocks{ 0 };
    std::atomic<int> untouchedBlocks{ 0 };
};

} // namespace bf::host
