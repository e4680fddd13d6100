#pragma once

#include <functional>

namespace bf::test
{

/** How long a test waits at most for asynchronous work (a timer's tick, a change message, an X
    event, another process): far beyond what the work takes even on a machine loaded many times
    over, so that only work that never completes runs into it. A ceiling, not a timing: a wait ends
    as soon as its condition holds. */
constexpr int kWaitCeilingMs = 20000;

/** Runs the message loop until the condition holds or the ceiling is reached; gives the
    condition's last answer. */
bool waitUntil (const std::function<bool()>& condition, int ceilingMs = kWaitCeilingMs);

} // namespace bf::test
