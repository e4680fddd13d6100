#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace bf
{

/** Where the playing slice stands: the play position inside the loop, the loop itself (the current
    slice, or kInvalidRange after a key without a slice), the length of the loaded MIDI, the playing
    flag and the progress through the loop that the editor shows.

    The audio thread owns the position and the loop range. The playing flag and the loop length are
    atomics because the editor reads them; the progress is kept under a spin lock that the audio
    thread only tries and the message thread reads with tryGetProgress. */
class Transport
{
public:
    Transport() = default;

    //==============================================================================
    double getPlayPosition() const noexcept { return playPosition; }
    void setPlayPosition (double newPositionInBeats) noexcept { playPosition = newPositionInBeats; }

    /** Audio thread. */
    const juce::Range<double>& getLoopRange() const noexcept { return loopRange; }
    /** Audio thread; also publishes the loop's length for getLoopLength. */
    void setLoopRange (juce::Range<double> newRange) noexcept;

    /** |end - start| of the loop range, in beats. Any thread. */
    double getLoopLength() const noexcept { return loopLength.load (std::memory_order_relaxed); }

    double getTotalLength() const noexcept { return totalLength.load (std::memory_order_relaxed); }
    void setTotalLength (double newLengthInBeats) noexcept { totalLength.store (newLengthInBeats); }

    /** Any thread. */
    bool isPlaying() const noexcept { return playing.load (std::memory_order_relaxed); }
    void setPlaying (bool shouldPlay) noexcept { playing.store (shouldPlay, std::memory_order_relaxed); }

    /** Always true: the transport loops over its loop range. */
    bool isLooping() const noexcept { return looping; }

    //==============================================================================
    /** Audio thread: stores the progress (0..1) when the progress lock is free; a busy lock leaves
        the old value, to be replaced by the next block. Returns whether it was stored. */
    bool tryStoreProgress (double newProgress) noexcept;

    /** Message thread: tries the progress lock once; false, without waiting, when it is busy. */
    bool tryGetProgress (double& result) noexcept;

private:
    double playPosition = 0.0;
    juce::Range<double> loopRange;
    std::atomic<double> loopLength{ 0.0 };
    std::atomic<double> totalLength{ 0.0 };
    std::atomic<bool> playing{ false };
    const bool looping = true;
    double progress = 0.0;
    juce::SpinLock progressLock;
};

} // namespace bf
