#pragma once

#include <cstddef>

namespace bf
{

/** Asks the processor to bring the bytes [address, address + size) into its cache ahead of use,
    for reading or for writing. Only a hint: it never faults, even for an address that is not
    mapped, and does nothing with a compiler that has no such hint.

    The loops that build or release the notes of a large file use it a few notes ahead: every note
    holds reference-counted strings, and taking or dropping a reference waits until the note's
    memory has arrived, so without the hint each note waits for memory in turn. */
/** How many notes ahead those loops fetch. */
constexpr size_t kPrefetchNotesAhead = 8;

template <bool forWriting>
inline void prefetchBytes (const void* address, size_t size) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    constexpr size_t cacheLine = 64;
    const auto* bytes = static_cast<const char*> (address);

    for (size_t offset = 0; offset < size; offset += cacheLine)
        __builtin_prefetch (bytes + offset, forWriting ? 1 : 0);
#else
    (void) address;
    (void) size;
#endif
}

} // namespace bf
