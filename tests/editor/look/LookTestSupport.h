#pragma once

#include "editor/look/LookAndFeel_BF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace bf::test
{
/** A look-and-feel switched to the plug-in's colour scheme, as the editor window sets it up. */
class PluginLook
{
public:
    PluginLook();

    LookAndFeel_BF& operator*() noexcept { return look; }
    LookAndFeel_BF* operator->() noexcept { return &look; }
    LookAndFeel_BF* get() noexcept { return &look; }

private:
    LookAndFeel_BF look;
};

/** The colour as the software renderer stores it in an image and reads it back: colours with an
    alpha below 255 lose some precision on the way. */
juce::Colour asStored (juce::Colour colour);

/** The colour left in an image pixel by filling the colours one over the other, from the first. */
juce::Colour composite (const std::vector<juce::Colour>& layers);

/** An empty ARGB image of the size, the graphics context drawing into it handed to draw. */
juce::Image renderWith (int width, int height, const std::function<void (juce::Graphics&)>& draw);

/** The bounding box of the pixels that are not fully transparent. */
juce::Rectangle<int> inkBounds (const juce::Image& image);

/** How many pixels have exactly the colour (alpha included). */
int countPixels (const juce::Image& image, juce::Colour colour);

/** The width in pixels of the text set in the font on one line. */
float textWidth (const juce::Font& font, const juce::String& text);
} // namespace bf::test
