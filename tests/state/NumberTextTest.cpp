#include "core/state/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace bf
{

TEST (NumberText, WrappingIntReadsAsTheFrameworkDoesWithoutOverflow)
{
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();

    struct Case
    {
        const char* text;
        int expected;
    };

    const Case cases[] = {
        { "", 0 },
        { "0", 0 },
        { "42", 42 },
        { "  \t\n42", 42 },
        { "42abc", 42 },
        { "4 2", 4 },
        { "-17", -17 },
        { "-0", 0 },
        { "+5", 0 },  // no plus sign: the framework reads none
        { "--5", 0 }, // one sign at most
        { "- 5", 0 }, // the digits follow the sign directly
        { "x1", 0 },
        { "2147483647", highest },
        { "2147483648", lowest },   // wraps into the negative half
        { "-2147483648", lowest },  // the lowest value, without overflow
        { "-2147483649", highest }, // wraps the other way
        { "4294967295", -1 },
        { "4294967296", 0 },
        { "4294967297", 1 },
        { "-4294967297", -1 },
        { "00000000000000000000000000000000000000000000007", 7 },
        { "99999999999999999999999999999999999999999999999", -1 }, // 10^47 is a multiple of 2^32
        { "123456789012345678901234567890", 1312754386 },
        { "3e5", 3 },  // no exponent in an integer
        { "0x1f", 0 }, // no hexadecimal either
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (wrappingIntFromText (c.text), c.expected);
        EXPECT_EQ (wrappingIntFromText (juce::String (c.text) + " tail"), c.expected);
    }
}

} // namespace bf
