// Progress bars and tooltips drawn by the look-and-feel in the plug-in's colours, rendered into
// images.

#include "LookTestSupport.h"

#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bf::test
{
namespace
{
const juce::Colour foreground (0xffd2dae2), background (0xff1e272e);

struct ProgressCase
{
    const char* name;
    double progress;
    int filledUpTo; // columns left of this are the foreground, from it on the background

    friend void PrintTo (const ProgressCase& c, std::ostream* out) { *out << c.name; }
};

class LinearProgressBar : public testing::TestWithParam<ProgressCase>
{
};

// A 200 x 20 bar: a pill in the background colour with the share done in the foreground colour.
TEST_P (LinearProgressBar, FillsTheShareDone)
{
    const auto& c = GetParam();
    PluginLook look;
    double progress = c.progress;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (look.get());
    bar.setPercentageDisplay (false);
    bar.setSize (200, 20);

    const auto image = renderWith (
        200, 20, [&] (juce::Graphics& g) { look->drawProgressBar (g, bar, 200, 20, c.progress, {}); });

    for (const auto x : { 20, 60, 100, 140, 180 })
        EXPECT_EQ (image.getPixelAt (x, 10), x < c.filledUpTo ? foreground : background) << x;

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    bar.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          LinearProgressBar,
                          testing::Values (ProgressCase{ "none", 0.0, 0 },
                                           ProgressCase{ "half", 0.5, 100 },
                                           ProgressCase{ "threeQuarters", 0.75, 150 },
                                           ProgressCase{ "all", 1.0, 200 }),
                          [] (const testing::TestParamInfo<ProgressCase>& param)
                          { return std::string (param.param.name); });

// Unknown progress: stripes of the foreground over the background, nothing outside the pill.
TEST (LinearProgressBar, UnknownProgressShowsStripes)
{
    PluginLook look;
    double progress = -1.0;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (look.get());
    bar.setSize (200, 20);

    const auto image =
        renderWith (200, 20, [&] (juce::Graphics& g) { look->drawProgressBar (g, bar, 200, 20, -1.0, {}); });
    int light = 0, dark = 0;

    for (int x = 20; x < 180; ++x)
    {
        const auto pixel = image.getPixelAt (x, 10);
        light += pixel.getRed() > 0x80 ? 1 : 0;
        dark += pixel == background ? 1 : 0;
    }

    EXPECT_GT (light, 20);
    EXPECT_GT (dark, 20);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    bar.setLookAndFeel (nullptr);
}

// A square bar is a ring in the background colour with an arc of the foreground.
TEST (CircularProgressBar, IsARingWithAnArc)
{
    PluginLook look;
    double progress = -1.0;
    juce::ProgressBar bar (progress);
    bar.setLookAndFeel (look.get());
    bar.setSize (60, 60);

    const auto image =
        renderWith (60, 60, [&] (juce::Graphics& g) { look->drawProgressBar (g, bar, 60, 60, -1.0, {}); });
    EXPECT_GT (countPixels (image, background) + countPixels (image, foreground), 50);
    EXPECT_GT (countPixels (image, foreground), 0);
    EXPECT_EQ (image.getPixelAt (30, 30).getAlpha(), 0);
    bar.setLookAndFeel (nullptr);
}

//==============================================================================
// A tooltip is a rounded box (corner 5) in 0xffd2dae2 with its text in bold, 13 high, in 0xfffefefe.
TEST (Tooltip, IsARoundedBoxWithBrightText)
{
    PluginLook look;
    const auto image =
        renderWith (120, 30, [&] (juce::Graphics& g) { look->drawTooltip (g, "Slice", 120, 30); });

    EXPECT_EQ (image.getPixelAt (5, 15), foreground);
    EXPECT_EQ (image.getPixelAt (60, 2), foreground);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (119, 29).getAlpha(), 0);

    // The text: the pixels differing from the box, centred, at most 13 high and brighter than it.
    juce::Image textOnly (juce::Image::ARGB, 120, 30, true);
    int brighter = 0;

    for (int y = 3; y < 27; ++y)
    {
        for (int x = 3; x < 117; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel == foreground)
                continue;

            textOnly.setPixelAt (x, y, juce::Colours::white);
            brighter += pixel.getRed() > foreground.getRed() ? 1 : 0;
        }
    }

    const auto ink = inkBounds (textOnly);
    EXPECT_GT (brighter, 0);
    EXPECT_LE (ink.getHeight(), 13);
    EXPECT_GE (ink.getHeight(), 8);
    EXPECT_NEAR (ink.getCentreX(), 60, 2);
    EXPECT_NEAR (ink.getCentreY(), 15, 2);

    const auto bold = juce::Font (13.0f, juce::Font::bold);
    EXPECT_NEAR (static_cast<float> (ink.getWidth()), textWidth (bold, "Slice"), 2.0f);
}
} // namespace
} // namespace bf::test
