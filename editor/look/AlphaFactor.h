#pragma once

#include <juce_graphics/juce_graphics.h>

namespace bf
{
/** An opacity factor of 0..1 as an alpha byte: 0 at or below 0 (and for NaN), 255 at or above 1,
    otherwise the factor times 255.996, truncated. So 0.4 gives 0x66, 0.5 gives 0x7f and 0.7 gives
    0xb3: the alpha bytes the plug-in's colours are given in. (juce::Colour::withAlpha (float)
    rounds instead, which makes 0.5 into 0x80.) */
constexpr juce::uint8 alphaByteOf (float factor) noexcept
{
    if (!(factor > 0.0f))
        return 0;

    if (factor >= 1.0f)
        return 255;

    return static_cast<juce::uint8> (factor * 255.996f);
}

/** The colour with its alpha replaced by the factor's alpha byte (alphaByteOf). */
inline juce::Colour withAlphaFactor (juce::Colour colour, float factor) noexcept
{
    return colour.withAlpha (alphaByteOf (factor));
}
} // namespace bf
