#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace bf::test
{

/** A ceiling for work that could hang (a read that waits for a pipe's writer forever): while the
    object lives, a thread of its own waits; when the ceiling passes before stop() is called, it
    calls release, which must make the stuck work return (open the pipe's other end, say), and
    stop() then answers true. So a test that would hang fails instead of blocking the run. The
    work itself stays on the caller's thread (the message thread, in most tests). */
class Watchdog
{
public:
    Watchdog (int ceilingMs, std::function<void()> releaseToUse)
        : release (std::move (releaseToUse))
        , thread ([this, ceilingMs] { watch (ceilingMs); })
    {
    }

    ~Watchdog() { stop(); }

    /** Ends the watch; true when the ceiling had passed and release was called. */
    bool stop()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        condition.notify_all();

        if (thread.joinable())
            thread.join();

        return fired;
    }

private:
    void watch (int ceilingMs)
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (condition.wait_for (lock, std::chrono::milliseconds (ceilingMs), [this] { return done; }))
            return;

        fired = true;
        lock.unlock();

        if (release)
            release();
    }

    std::function<void()> release;
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    bool fired = false;
    std::thread thread;
};

/** The release for work that nothing can make return (a parser looping for ever): it names the
    work on the error output and ends the process with a failure. */
inline std::function<void()> failTheRun (std::string whatHung)
{
    return [what = std::move (whatHung)]
    {
        std::fprintf (stderr, "FAILED: %s did not finish (watchdog)\n", what.c_str());
        std::fflush (stderr);
        std::_Exit (1);
    };
}

} // namespace bf::test
