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

        if (result.audio != AudioResult::silent)
            ++soundingBlocks;

        if (result.audio == AudioResult::untouched)
            ++untouchedBlocks;

        ++blocks;
        wait (blockMilliseconds);
    }
}

} // namespace bf::host
