#include "core/state/NumberText.h"

#include <cstring>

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

} // namespace bf
