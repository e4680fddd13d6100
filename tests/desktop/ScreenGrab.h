#pragma once

#include <juce_graphics/juce_graphics.h>

namespace bf::test
{

/** The pixels of an area of the screen as the X server holds them, read over a connection of
    its own (XGetImage on the root window), the way a screenshot tool sees them. Gives an
    invalid image when there is no display or the area is not on the screen. */
juce::Image grabScreen (juce::Rectangle<int> area);

/** The colour of one pixel of the screen as the X server holds it; transparent black when it cannot
    be read. */
juce::Colour screenPixel (juce::Point<int> screenPosition);

/** True when two colours read from the screen are alike within one step per channel (the X
    server's rounding of blended colours). */
bool sameColour (juce::Colour a, juce::Colour b);

/** The number of pixels in which two grabs of one screen area differ; -1 when either is invalid or
    their sizes differ. */
int differingPixels (const juce::Image& a, const juce::Image& b);

/** The smallest rectangle that holds every pixel in which two grabs of one screen area differ;
    empty when they are alike, invalid or of different sizes. */
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b);

/** Writes an image as a PNG file; false when it cannot. */
bool writePng (const juce::Image& image, const juce::File& file);

} // namespace bf::test
