#pragma once

#include <juce_core/juce_core.h>

namespace bf
{

// Numbers read from outside text: state blocks, preset file names and the like. Every reader
// here is defined for any text at all, however long or strange, so that a hostile project file
// gives some value and never undefined behaviour.

/** The integer the framework's own reader gives for text (leading whitespace skipped, an optional
    '-', then decimal digits up to the first other character, the value wrapping modulo 2^32 and
    taken as two's complement), without its signed overflow on the lowest value or on long runs
    of digits. Text without digits gives 0. Stored projects were written against that reading, so
    it is kept exactly. */
int wrappingIntFromText (const juce::String& text) noexcept;

} // namespace bf
