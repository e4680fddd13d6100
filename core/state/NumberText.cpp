#include "core/state/NumberText.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <locale.h>

namespace bf
{

int wrappingIntFromText (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    // Unsigned arithmetic wraps where the signed one would overflow.
    juce::uint32 value = 0;

    for (;;)
    {
        const auto c = p.getAndAdvance();

        if (c < '0' || c > '9')
            break;

        value = value * 10u + static_cast<juce::uint32> (c - '0');
    }

    if (negative)
        value = 0u - value;

    // Two's complement reinterpretation of the wrapped value.
    juce::int32 result;
    std::memcpy (&result, &value, sizeof (result));
    return result;
}

namespace
{
/** The C library's decimal reading in the "C" locale, whatever the process's locale. */
double parseInCLocale (const char* text) noexcept
{
    static const locale_t cLocale = newlocale (LC_ALL_MASK, "C", nullptr);

    if (cLocale == nullptr)
        return std::strtod (text, nullptr);

    return strtod_l (text, nullptr, cLocale);
}

bool isAsciiLetter (juce::juce_wchar c, char lower) noexcept
{
    return c == static_cast<juce::juce_wchar> (lower)
           || c == static_cast<juce::juce_wchar> (lower - 'a' + 'A');
}
} // namespace

double doubleFromText (const juce::String& text) noexcept
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    constexpr int maxSignificantDigits = 18;
    constexpr int highestExponent = std::numeric_limits<double>::max_exponent10 + 1;
    constexpr int lowestExponent = std::numeric_limits<double>::min_exponent10 - 1;
    // Exponent digits stop counting here: far beyond any exponent a double can use, and beyond
    // any number of digits a text in memory can hold, so sums with it cannot overflow either.
    constexpr juce::int64 exponentLimit = 1000000000000000;

    // The text handed to the C library: a sign, up to 18 digits with a point, and an exponent of
    // at most three digits with its sign.
    std::array<char, 32> digits{};
    size_t length = 0;
    const auto put = [&] (char c) { digits[length++] = c; };

    auto p = text.getCharPointer().findEndOfWhitespace();
    auto c = *p;
    bool negative = false;

    if (c == '-' || c == '+')
    {
        negative = c == '-';

        if (negative)
            put ('-');

        c = *++p;
    }

    // The words nan (without a sign) and inf (with one); any other word is no number.
    if (isAsciiLetter (c, 'n'))
        return isAsciiLetter (p[1], 'a') && isAsciiLetter (p[2], 'n')
                   ? std::numeric_limits<double>::quiet_NaN()
                   : 0.0;

    if (isAsciiLetter (c, 'i'))
        return isAsciiLetter (p[1], 'n') && isAsciiLetter (p[2], 'f') ? (negative ? -infinity : infinity)
                                                                      : 0.0;

    // Digits: leading zeros before the point are skipped; after 18 significant digits, further
    // digits before the point only raise the exponent and those after it are dropped.
    int significantDigits = 0;
    juce::int64 extraExponent = 0;
    bool pointFound = false;
    bool leadingZeros = false;

    for (;;)
    {
        if (p.isDigit())
        {
            const auto digit = static_cast<char> (p.getAndAdvance() - '0');

            if (significantDigits >= maxSignificantDigits)
            {
                if (!pointFound)
                    ++extraExponent;

                continue;
            }

            if (!pointFound && significantDigits == 0 && digit == 0)
            {
                leadingZeros = true;
                continue;
            }

            put (static_cast<char> ('0' + digit));
            ++significantDigits;
        }
        else if (!pointFound && *p == '.')
        {
            ++p;
            put ('.');
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    if (!leadingZeros && significantDigits == 0)
        return 0.0;

    juce::int64 exponent = extraExponent;
    const bool hasExponent = *p == 'e' || *p == 'E';

    if (hasExponent)
    {
        ++p;
        bool exponentNegative = false;

        if (*p == '-' || *p == '+')
            exponentNegative = (*p++ == '-');

        juce::int64 written = 0;

        while (p.isDigit())
        {
            const auto digit = static_cast<juce::int64> (p.getAndAdvance() - '0');
            written = written < exponentLimit ? written * 10 + digit : exponentLimit;
        }

        exponent += exponentNegative ? -written : written;
    }

    if (exponent > highestExponent)
        return negative ? -infinity : infinity;

    if (hasExponent || exponent > 0)
    {
        if (exponent < lowestExponent)
            return negative ? -0.0 : 0.0;

        put ('e');

        if (exponent < 0)
        {
            put ('-');
            exponent = -exponent;
        }

        put (static_cast<char> ('0' + exponent / 100));
        put (static_cast<char> ('0' + exponent / 10 % 10));
        put (static_cast<char> ('0' + exponent % 10));
    }

    return parseInCLocale (digits.data());
}

} // namespace bf
