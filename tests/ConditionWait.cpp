/*
 * Waits for asynchronous work by running the message loop in slices of about 5 ms until a
 * condition holds or a ceiling passes, and deliverPostedMessages and waitForTimerTicks are built
 * on waitUntil. One file-wide wait turn runs on every slice. ScopedWaitTurn sets it and clears it,
 * and ScopedWaitTurnPause sets it aside and puts it back.
 */
#include "tests/ConditionWait.h"

#include <atomic>
#include <memory>
#include <utility>

namespace bf::test
{

namespace
{
// The turn every wait runs; empty means none is set.
std::function<void()> waitTurn;
} // namespace

ScopedWaitTurn::ScopedWaitTurn (std::function<void()> turn)
{
    jassert (waitTurn == nullptr);
    waitTurn = std::move (turn);
}

ScopedWaitTurn::~ScopedWaitTurn() { waitTurn = nullptr; }

ScopedWaitTurnPause::ScopedWaitTurnPause()
    : pausedTurn (std::exchange (waitTurn, nullptr))
{
}

ScopedWaitTurnPause::~ScopedWaitTurnPause() { waitTurn = std::move (pausedTurn); }

bool waitUntil (const std::function<bool()>& condition, int ceilingMs)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (ceilingMs);

    while (!condition())
    {
        // Past the ceiling, the condition is asked once more, so work that finished during the
        // last slice still counts as done.
        if (juce::Time::getMillisecondCounter() > end)
            return condition();

        if (waitTurn != nullptr)
            waitTurn();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

bool deliverPostedMessages (int generations)
{
    for (int i = 0; i < generations; ++i)
    {
        // Shared with the marker, which may outlive a wait that gave up.
        const auto arrived = std::make_shared<std::atomic<bool>> (false);

        // Each generation posts its own marker only after the one before has arrived, so messages
        // posted by the earlier deliveries are queued ahead of it.
        if (!juce::MessageManager::callAsync ([arrived] { *arrived = true; })
            || !waitUntil ([arrived] { return arrived->load(); }))
            return false;
    }

    return true;
}

bool waitForTimerTicks (int periodMs, int ticks)
{
    const TimerTicks timer (periodMs);
    // The timer counts in its own callback, which this wait's dispatch loop drives.
    return waitUntil ([&timer, ticks] { return timer.get() >= ticks; });
}

} // namespace bf::test
