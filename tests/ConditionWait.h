#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace bf::test
{

/** How long a test waits at most for asynchronous work (a timer's tick, a change message, an X
    event, another process): far beyond what the work takes even on a machine loaded many times
    over, so that only work that never completes runs into it. A ceiling, not a timing: a wait ends
    as soon as its condition holds. */
constexpr int kWaitCeilingMs = 20000;

/** Runs the message loop until the condition holds or the ceiling is reached; gives the
    condition's last answer. Every turn of the loop also does the program's wait turn, if any. */
bool waitUntil (const std::function<bool()>& condition, int ceilingMs = kWaitCeilingMs);

/** Work done on every turn of every wait (every few milliseconds) for the life of the object, e.g.
    by a program whose windows need their input kept flowing (ScopedDisplayWake). One at a time. */
class ScopedWaitTurn final
{
public:
    explicit ScopedWaitTurn (std::function<void()> turn);
    ~ScopedWaitTurn();

    ScopedWaitTurn (const ScopedWaitTurn&) = delete;
    ScopedWaitTurn& operator= (const ScopedWaitTurn&) = delete;
};

/** Leaves the program's wait turn out of every wait for the life of the object, for a test of how
    the code under test fares without it (a window's input without ScopedDisplayWake, say). */
class ScopedWaitTurnPause final
{
public:
    ScopedWaitTurnPause();
    ~ScopedWaitTurnPause();

    ScopedWaitTurnPause (const ScopedWaitTurnPause&) = delete;
    ScopedWaitTurnPause& operator= (const ScopedWaitTurnPause&) = delete;

private:
    std::function<void()> pausedTurn;
};

/** Runs the message loop until every message posted before the call has been delivered (change
    messages, juce::Value notifications, asynchronous updates): a marker posted behind them has
    arrived. Each further generation also delivers what the messages of the one before posted in
    turn. False when a marker did not arrive within the ceiling. */
bool deliverPostedMessages (int generations = 1);

/** Runs the message loop until a timer of the given period, started now, has ticked the given
    number of times: time for the timers of the code under test to tick as well, measured in the
    message thread's own timer ticks. */
bool waitForTimerTicks (int periodMs, int ticks);

/** Counts the ticks of a message-thread timer of the given period from its construction on: time
    measured in the message thread's own timer ticks, which a loaded machine stretches as much as
    the timers of the code under test, where milliseconds of the wall clock would not be. */
class TimerTicks final : private juce::Timer
{
public:
    explicit TimerTicks (int periodMs) { startTimer (periodMs); }
    ~TimerTicks() override { stopTimer(); }

    int get() const noexcept { return ticks; }

private:
    void timerCallback() override { ++ticks; }

    int ticks = 0;
};

} // namespace bf::test
