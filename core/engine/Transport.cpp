/*
 * Stores the loop range together with its published length, and guards the progress value with
 * single tries of a spin lock, so the audio and message threads never wait on each other for it.
 */
#include "core/engine/Transport.h"

namespace bf
{

void Transport::setLoopRange (juce::Range<double> newRange) noexcept
{
    loopRange = newRange;
    loopLength.store (std::abs (newRange.getEnd() - newRange.getStart()), std::memory_order_relaxed);
}

bool Transport::tryStoreProgress (double newProgress) noexcept
{
    if (!progressLock.tryEnter())
        return false;

    progress = newProgress;
    progressLock.exit();
    return true;
}

bool Transport::tryGetProgress (double& result) noexcept
{
    if (!progressLock.tryEnter())
        return false;

    result = progress;
    progressLock.exit();
    return true;
}

} // namespace bf
