#pragma once

#include <juce_graphics/juce_graphics.h>

namespace bf
{
/** The family name of the program's typeface. */
inline constexpr const char* kFontName = "Jura";

/** The embedded Jura typeface, made once from the font data compiled into the plug-in and shared
    by everyone who asks: every call returns a new reference to the same typeface. The shared
    reference is dropped when the framework shuts down (a later call makes the typeface again).
    Safe to call from any thread. */
juce::Typeface::Ptr getJuraTypeface();
} // namespace bf
