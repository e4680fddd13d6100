#pragma once

namespace bf::test
{

/** Counts heap allocations and frees made on threads that have switched counting on. The test
    executable that links AllocationCounter.cpp replaces the C allocator (malloc, calloc, realloc,
    free and the aligned forms) and the global operator new and delete, so that every heap use of
    the program, the framework and the standard library passes through the counter. */
namespace allocations
{
/** Switches counting on or off for the calling thread. */
void setCountingOnThisThread (bool shouldCount) noexcept;

long getNumAllocations() noexcept;
long getNumFrees() noexcept;
void resetCounts() noexcept;

/** Counts on the calling thread while it lives. */
struct ScopedCounting
{
    ScopedCounting() noexcept { setCountingOnThisThread (true); }
    ~ScopedCounting() { setCountingOnThisThread (false); }
};
} // namespace allocations

} // namespace bf::test
