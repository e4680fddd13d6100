#include "core/state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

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

namespace
{
/** The bits of a double, so that NaN, -0.0 and +0.0 compare as what they are. */
juce::uint64 bitsOf (double value)
{
    juce::uint64 bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}
} // namespace

TEST (NumberText, DoubleReadsHostileTextWithoutOverflow)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    struct Case
    {
        std::string text;
        double expected;
    };

    const Case cases[] = {
        // Ordinary numbers, as the state writes them and as people type them.
        { "0", 0.0 },
        { "4.41e4", 44100.0 },
        { "1.25e-1", 0.125 },
        { "-4.8e1", -48.0 },
        { "1.000000014901161e-1", 1.000000014901161e-1 },
        { "  \t12.5x", 12.5 },
        { "+7", 7.0 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "1E3", 1000.0 },
        { "2e+2", 200.0 },
        { "3e", 3.0 },
        { "3e-", 3.0 },
        // No number at all.
        { "", 0.0 },
        { "abc", 0.0 },
        { "-", 0.0 },
        { ".", 0.0 },
        { "e5", 0.0 },
        { "--1", 0.0 },
        { "+-1", 0.0 },
        { "- 1", 0.0 },
        { "no", 0.0 },
        { "i", 0.0 },
        // The words, in either case; a sign makes no NaN negative.
        { "nan", nan },
        { "NaN(123)", nan },
        { "-nan", nan },
        { "inf", inf },
        { "Infinity", inf },
        { "-INF", -inf },
        { "+inf", inf },
        // Signs of zero as the framework gives them: a lone zero loses its sign, a written point keeps it.
        { "-0", 0.0 },
        { "-0.0", -0.0 },
        // Exponents at and beyond the edge of a double.
        { "1e308", 1e308 },
        { "1.7976931348623157e308", std::numeric_limits<double>::max() },
        { "1e309", inf },
        { "1e310", inf },
        { "-1e310", -inf },
        { "2.5e-308", 2.5e-308 },
        { "4.9e-324", 0.0 }, // the framework reads no number with an exponent below -308
        { "0.000000000000000049e-307", 4.9e-324 }, // but the same number written another way is there
        { "1e-330", 0.0 },
        { "-1e-330", -0.0 },
        { "4.41e2222222222222222222222222222222224", inf },
        { "-4.41e2222222222222222222222222222222224", -inf },
        { "4.41e-2222222222222222222222222222222224", 0.0 },
        { "-4.41e-2222222222222222222222222222222224", -0.0 },
        { "1e2147483647", inf },
        { "1e2147483648", inf },
        { "1e-2147483648", 0.0 },
        { "1e-2147483649", 0.0 },
        { "1e" + std::string (100000, '9'), inf },
        { "1e-" + std::string (100000, '9'), 0.0 },
        { "5e" + std::string (100000, '0') + "2", 500.0 }, // leading zeros of the exponent count for nothing
        // Long runs of digits: 18 significant digits are read, the rest only moves the point.
        { "123456789012345678901234567890", 123456789012345678000000000000.0 },
        { std::string (400, '0') + "12.5", 12.5 },
        { "1" + std::string (308, '0'), 1e308 },
        { "1" + std::string (309, '0'), inf },
        { "1" + std::string (5000, '0'), inf },
        { "-1" + std::string (5000, '0'), -inf },
        { "1" + std::string (5000, '0') + "e-4998", 100.0 },
        { "0." + std::string (5000, '3'), 0.333333333333333333 },
        { "0.5" + std::string (5000, '9') + "e1", 5.99999999999999999 },
        { "1" + std::string (5000, '0') + "e" + std::string (5000, '9'), inf },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substr (0, 60));
        const auto value = doubleFromText (juce::String (c.text));

        if (std::isnan (c.expected))
            EXPECT_TRUE (std::isnan (value)) << value;
        else
            EXPECT_EQ (bitsOf (value), bitsOf (c.expected)) << value << " instead of " << c.expected;
    }
}

TEST (NumberText, DoubleMatchesTheFrameworkBitForBitWhereItDoesNotOverflow)
{
    // Texts built from the pieces of a number, each piece often absent, odd or long; the
    // exponent keeps to nine digits after its leading zeros, which the framework's int holds.
    std::mt19937 random (20261213);
    const auto pick = [&] (int n) { return static_cast<int> (random() % static_cast<unsigned> (n)); };
    const auto digitRun = [&] (int maxLength, bool manyZeros)
    {
        std::string run;
        for (int i = pick (maxLength + 1); i > 0; --i)
            run += static_cast<char> ('0' + (manyZeros && pick (2) == 0 ? 0 : pick (10)));
        return run;
    };

    const char* const blanks[] = { "", "", " ", "\t\n ", "\r" };
    const char* const signs[] = { "", "", "-", "+", "--", "-+" };
    const char* const words[] = { "", "", "", "", "", "", "nan", "NAN", "inf", "iNf", "in", "na", "x" };
    const char* const exponentMarks[] = { "", "e", "E", "e-", "e+", "E-", "e--" };
    const char* const tails[] = { "", "", "x", " 7", ".5", "e3", "\xc3\xa9" };

    for (int i = 0; i < 200000; ++i)
    {
        std::string text = blanks[pick (5)];
        text += signs[pick (6)];
        text += words[pick (13)];
        text += digitRun (pick (4) == 0 ? 60 : 12, pick (3) == 0);

        if (pick (2) == 0)
            text += "." + digitRun (pick (4) == 0 ? 60 : 12, pick (3) == 0);

        text += exponentMarks[pick (7)];
        text += std::string (static_cast<size_t> (pick (3) == 0 ? pick (30) : 0), '0');
        text += digitRun (9, false);
        text += tails[pick (7)];

        const juce::String juceText (juce::CharPointer_UTF8 (text.c_str()));
        const auto expected = juceText.getDoubleValue();
        const auto value = doubleFromText (juceText);

        if (std::isnan (expected))
            ASSERT_TRUE (std::isnan (value)) << text;
        else
            ASSERT_EQ (bitsOf (value), bitsOf (expected))
                << text << ": " << value << " instead of " << expected;
    }
}

} // namespace bf
