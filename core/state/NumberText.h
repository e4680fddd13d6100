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

/** The double the framework's own reader gives for text (leading whitespace, an optional sign,
    the words nan and inf in either case, up to 18 significant digits with an optional point, an
    optional exponent; text that starts with no number gives 0), bit for bit, for every text that
    reader handles without overflow. Where it would overflow an int on an exponent of very many
    digits, the exponent is taken at its real size: a number whose exponent lies above the range
    of a double reads as infinity with its sign, one below it as zero with its sign. A run of more
    than 309 digits before the point without an exponent reads as infinity with its sign as well
    (the framework writes a broken exponent for runs of 1000 digits and more). */
double doubleFromText (const juce::String& text) noexcept;

} // namespace bf
