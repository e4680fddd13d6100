/*
 * Counts heap allocations and frees made on threads that opted in, by replacing the C allocation
 * functions and the C++ new and delete operators with versions that note the call and then forward
 * to the C library's own allocator. A thread turns counting on or off for itself with
 * setCountingOnThisThread, while the two counters are shared by all threads and are read or reset
 * through the functions in bf::test::allocations. Every operator new goes through the replaced
 * malloc or aligned_alloc, and every operator delete goes through the replaced free, so each C++
 * allocation on a counting thread is counted exactly once.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <new>

extern "C"
{
    // The C library's own allocator, which the replacements below forward to.
    void* __libc_malloc (size_t size);
    void* __libc_calloc (size_t count, size_t size);
    void* __libc_realloc (void* pointer, size_t size);
    void* __libc_memalign (size_t alignment, size_t size);
    void __libc_free (void* pointer);
}

namespace
{
// Constant-initialised thread-locals of the executable: reading them never allocates.
thread_local bool countingOnThisThread = false;
// These are totals across every counting thread. Relaxed increments are enough because only the
// sums are read, not their order relative to other memory.
std::atomic<long> numAllocations{ 0 };
std::atomic<long> numFrees{ 0 };

void noteAllocation() noexcept
{
    if (countingOnThisThread)
        numAllocations.fetch_add (1, std::memory_order_relaxed);
}

void noteFree (void* pointer) noexcept
{
    // Freeing null releases nothing, so it is not counted. Deleting a null pointer therefore
    // leaves the frees equal to the allocations.
    if (countingOnThisThread && pointer != nullptr)
        numFrees.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

namespace bf::test::allocations
{
void setCountingOnThisThread (bool shouldCount) noexcept { countingOnThisThread = shouldCount; }

long getNumAllocations() noexcept { return numAllocations.load(); }

long getNumFrees() noexcept { return numFrees.load(); }

void resetCounts() noexcept
{
    numAllocations = 0;
    numFrees = 0;
}
} // namespace bf::test::allocations

//==============================================================================
extern "C"
{
    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, size_t size)
    {
        // realloc counts as one allocation and never as a free, even when the block moves.
        noteAllocation();
        return __libc_realloc (pointer, size);
    }

    void free (void* pointer)
    {
        noteFree (pointer);
        __libc_free (pointer);
    }

    void* memalign (size_t alignment, size_t size)
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        noteAllocation();
        // This takes the same memalign path as memalign itself.
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        noteAllocation();
        auto* pointer = __libc_memalign (alignment, size);

        // Failure is reported only through the return value, and *result is left untouched.
        if (pointer == nullptr)
            return ENOMEM;

        *result = pointer;
        return 0;
    }
}

//==============================================================================
namespace
{
void* allocateOrThrow (std::size_t size)
{
    // A size of zero is raised to one, so a zero-byte new still gets a distinct, non-null block,
    // as operator new must return.
    if (auto* pointer = malloc (size == 0 ? 1 : size))
        return pointer;

    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    if (auto* pointer = aligned_alloc (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return pointer;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocateOrThrow (size); }

void* operator new[] (std::size_t size) { return allocateOrThrow (size); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return malloc (size == 0 ? 1 : size);
}

void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow (size, alignment);
}

// Every delete form ignores any size or alignment hint it is given, because free finds the block
// by its pointer alone.
void operator delete (void* pointer) noexcept { free (pointer); }

void operator delete[] (void* pointer) noexcept { free (pointer); }

void operator delete (void* pointer, std::size_t) noexcept { free (pointer); }

void operator delete[] (void* pointer, std::size_t) noexcept { free (pointer); }

void operator delete (void* pointer, std::align_val_t) noexcept { free (pointer); }

void operator delete[] (void* pointer, std::align_val_t) noexcept { free (pointer); }

void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { free (pointer); }

void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { free (pointer); }
