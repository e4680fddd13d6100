#pragma once

#include <atomic>

namespace bf
{

/** A minimal spin lock for the short steps the engine shares with the message thread.

    The audio thread only ever calls tryEnter; enter (busy waiting, no yield) is for the message
    thread, which may afford to wait for the audio thread's few instructions. */
class SpinLock final
{
public:
    SpinLock() = default;

    /** Busy-waits until the lock is free, then takes it. */
    void enter() noexcept
    {
        while (flag.exchange (1, std::memory_order_acquire) != 0)
        {
        }
    }

    /** Takes the lock when it is free; false, without waiting, when it is held. */
    bool tryEnter() noexcept { return flag.exchange (1, std::memory_order_acquire) == 0; }

    void exit() noexcept { flag.exchange (0, std::memory_order_release); }

    SpinLock (const SpinLock&) = delete;
    SpinLock& operator= (const SpinLock&) = delete;

private:
    std::atomic<int> flag{ 0 };
};

} // namespace bf
