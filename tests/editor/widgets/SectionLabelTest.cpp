// The section label: its settings, and its text on a real render through the plug-in's
// look-and-feel: whitesmoke at 70 % opacity, at the look-and-feel's text size (not the label's own
// 8-pixel font), placed by the justification given.

#include "editor/views/ViewTestSupport.h"

#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/widgets/SectionLabel.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
/** The bounds of the pixels that carry any ink, and the highest alpha among them; every inked
    pixel must have the colour's red, green and blue (within rounding of faint pixels). */
struct Ink
{
    juce::Rectangle<int> bounds;
    int maxAlpha = 0;
    int wrongColourPixels = 0;
};

Ink inkOf (const juce::Image& image, juce::Colour colour)
{
    Ink ink;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    bool found = false;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = data.getPixelColour (x, y);

            if (pixel.getAlpha() == 0)
                continue;

            const juce::Rectangle<int> one (x, y, 1, 1);
            ink.bounds = found ? ink.bounds.getUnion (one) : one;
            found = true;
            ink.maxAlpha = juce::jmax (ink.maxAlpha, (int) pixel.getAlpha());

            // The image stores premultiplied values, so red, green and blue read back from a pixel
            // of alpha a are off by a few times 255 / a (the renderer rounds the colour and the
            // coverage separately); judge the clear pixels with that margin.
            const auto margin = 3 * 255 / juce::jmax (1, (int) pixel.getAlpha()) + 1;

            if (pixel.getAlpha() >= 0x80
                && (std::abs (pixel.getRed() - colour.getRed()) > margin
                    || std::abs (pixel.getGreen() - colour.getGreen()) > margin
                    || std::abs (pixel.getBlue() - colour.getBlue()) > margin))
                ++ink.wrongColourPixels;
        }
    }

    return ink;
}

TEST (SectionLabelTest, IsAPlainLabelWithAnEightPixelFontAndWhitesmokeText)
{
    SectionLabel label ("Tracks", juce::Justification::centredLeft);

    EXPECT_TRUE (label.getName().isEmpty());
    EXPECT_EQ (label.getText(), "Tracks");
    EXPECT_EQ (label.getFont().getHeight(), 8.0f);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xb3f5f5f5));
    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
}

TEST (SectionLabelTest, DrawsItsTextAtTheLookAndFeelsSizeWhereItsJustificationSays)
{
    LookAndFeel_BF lookAndFeel;
    lookAndFeel.setColourScheme (getPluginColourScheme());

    struct Case
    {
        const char* text;
        juce::Justification justification;
        int width, height;
    };

    const Case cases[] = {
        { "Tracks", juce::Justification::centredLeft, 300, 20 },
        { "Channels", juce::Justification::centredLeft, 500, 20 },
        { "Bank #", juce::Justification::centred, 100, 20 },
        { "Transpose", juce::Justification::centred, 140, 20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        SectionLabel label (c.text, c.justification);
        label.setLookAndFeel (&lookAndFeel);
        label.setSize (c.width, c.height);

        const auto ink = inkOf (renderComponent (label), juce::Colour (0xfff5f5f5));
        label.setLookAndFeel (nullptr);

        ASSERT_FALSE (ink.bounds.isEmpty());
        EXPECT_EQ (ink.wrongColourPixels, 0);
        // Alpha 0xb3 at full coverage, never more.
        EXPECT_LE (ink.maxAlpha, 0xb3);
        EXPECT_GE (ink.maxAlpha, 0xa0);
        // Capitals of a 20-pixel font inside an 18-pixel text area; the label's own 8-pixel font
        // would give capitals of about 6.
        EXPECT_GE (ink.bounds.getHeight(), 10);
        EXPECT_NEAR (ink.bounds.getCentreY(), c.height / 2, 3);

        if (c.justification == juce::Justification (juce::Justification::centredLeft))
        {
            // After the label's 5-pixel border.
            EXPECT_GE (ink.bounds.getX(), 5);
            EXPECT_LE (ink.bounds.getX(), 8);
        }
        else
        {
            EXPECT_NEAR (ink.bounds.getCentreX(), c.width / 2, 2);
        }
    }
}
} // namespace
} // namespace bf::test
