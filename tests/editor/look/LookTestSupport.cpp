/*
 * Rendering helpers shared by the look-and-feel tests. renderWith draws into a new transparent
 * ARGB image. composite uses it to fill one pixel with stacked colours and read back the blend,
 * and asStored runs a single colour through that round trip. inkBounds, countPixels and textWidth
 * measure what was drawn.
 */
#include "LookTestSupport.h"

#include "editor/look/PluginColourScheme.h"

namespace bf::test
{
PluginLook::PluginLook() { look.setColourScheme (getPluginColourScheme()); }

juce::Colour asStored (juce::Colour colour) { return composite ({ colour }); }

juce::Colour composite (const std::vector<juce::Colour>& layers)
{
    const auto image = renderWith (1,
                                   1,
                                   [&layers] (juce::Graphics& g)
                                   {
                                       for (const auto& colour : layers)
                                       {
                                           g.setColour (colour);
                                           g.fillRect (0, 0, 1, 1);
                                       }
                                   });
    return image.getPixelAt (0, 0);
}

juce::Image renderWith (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    // The true argument clears the image to transparent black, so any pixel the callback never
    // touches reads alpha 0, which inkBounds relies on.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // If no pixel has any alpha, this default empty rectangle at (0, 0) is returned.
    juce::Rectangle<int> bounds;
    bool found = false;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (image.getPixelAt (x, y).getAlpha() == 0)
                continue;

            const juce::Rectangle<int> pixel (x, y, 1, 1);
            bounds = found ? bounds.getUnion (pixel) : pixel;
            found = true;
        }
    }

    return bounds;
}

int countPixels (const juce::Image& image, juce::Colour colour)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getARGB() == colour.getARGB() ? 1 : 0;

    return count;
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // The true argument includes whitespace, so trailing spaces widen the result.
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}
} // namespace bf::test
