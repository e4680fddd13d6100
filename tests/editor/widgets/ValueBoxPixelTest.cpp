// The value boxes on real renders through the plug-in's look-and-feel, at the size the window
// gives them: the caption in whitesmoke over the value in the default text colour, and the step
// buttons as one pill cut into cells: square corners where two cells meet, round ones at the ends.

#include "editor/views/ViewTestSupport.h"

#include "TestEnvironment.h"

#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
/** Bounds of the pixels whose colour is near the one given (any alpha above a faint edge). */
juce::Rectangle<int> inkOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    juce::Rectangle<int> bounds;

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getAlpha() < 0x80 || std::abs (pixel.getRed() - colour.getRed()) > 8
                || std::abs (pixel.getGreen() - colour.getGreen()) > 8
                || std::abs (pixel.getBlue() - colour.getBlue()) > 8)
                continue;

            bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        }
    }

    return bounds;
}

/** Whether the corner pixels of a button are covered: top-left, top-right. */
struct Corners
{
    bool left, right;
};

Corners cornersOf (const juce::Image& image, juce::Rectangle<int> button)
{
    // One pixel in from the top edge (the look-and-feel insets by half a pixel).
    return { image.getPixelAt (button.getX() + 1, button.getY() + 1).getAlpha() == 0xff,
             image.getPixelAt (button.getRight() - 2, button.getY() + 1).getAlpha() == 0xff };
}

class ValueBoxPixelTest : public ::testing::Test
{
protected:
    ValueBoxPixelTest() { lookAndFeel.setColourScheme (getPluginColourScheme()); }

    juce::Image render (juce::Component& box, int width, int height)
    {
        box.setLookAndFeel (&lookAndFeel);
        box.setSize (width, height);
        EXPECT_TRUE (widgetsSettled());
        auto image = renderComponent (box);
        box.setLookAndFeel (nullptr);
        return image;
    }

    QuindleState state{ kPluginName };
    LookAndFeel_BF lookAndFeel;
};

TEST_F (ValueBoxPixelTest, CaptionAboveValueBothCentred)
{
    const juce::Colour captionColour (0xfff5f5f5);
    const juce::Colour valueColour (0xffd2dae2);

    struct Case
    {
        const char* what;
        std::shared_ptr<NonNormalisedParameterFloat> parameter;
        int width, height;
    };

    const Case cases[] = {
        { "bank at 500 x 600", state.sliceBank, 100, 75 },
        { "tempo factor at 700 x 800", state.sliceTempo, 140, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ParameterIncDecBox box (c.parameter);
        const auto image = render (box, c.width, c.height);

        const auto caption = inkOf (image, { 0, 0, c.width, 20 }, captionColour);
        ASSERT_FALSE (caption.isEmpty());
        EXPECT_NEAR (caption.getCentreX(), c.width / 2, 2);

        const auto value = inkOf (image, { 0, 20, c.width, c.height - 40 }, valueColour);
        ASSERT_FALSE (value.isEmpty());
        EXPECT_NEAR (value.getCentreX(), c.width / 2, 2);
        EXPECT_NEAR (value.getCentreY(), 20 + (c.height - 40) / 2, 3);

        // The caption's whitesmoke never appears in the value's area and the other way round.
        EXPECT_TRUE (inkOf (image, { 0, 20, c.width, c.height - 40 }, captionColour).isEmpty());
        EXPECT_TRUE (inkOf (image, { 0, 0, c.width, 20 }, valueColour).isEmpty());
    }
}

TEST_F (ValueBoxPixelTest, StepButtonsAreOnePillCutIntoCells)
{
    ParameterIncDecBox plain (state.sliceSize);
    const auto plainImage = render (plain, 100, 75);

    ParameterIncDecSkipBox skip (state.transposeSemitones, 12.0f);
    const auto skipImage = render (skip, 100, 75);

    struct Case
    {
        const char* what;
        const juce::Image* image;
        juce::Button* button;
        Corners corners; // covered top corners: square where a neighbour joins
    };

    const Case cases[] = {
        { "-", &plainImage, &plain.getDecrementButton(), { false, true } },
        { "+", &plainImage, &plain.getIncrementButton(), { true, false } },
        { "-1", &skipImage, &skip.getDecrementButton(), { false, true } },
        { "-12", &skipImage, &skip.getSkipDecrementButton(), { true, true } },
        { "+12", &skipImage, &skip.getSkipIncrementButton(), { true, true } },
        { "+1", &skipImage, &skip.getIncrementButton(), { true, false } },
    };

    // An unfocused, released button: the widget colour at 0.9 of its brightness.
    const auto fill = juce::Colour (0xff1e272e).withMultipliedBrightness (0.9f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto bounds = c.button->getBounds();
        const auto corners = cornersOf (*c.image, bounds);
        EXPECT_EQ (corners.left, c.corners.left);
        EXPECT_EQ (corners.right, c.corners.right);
        EXPECT_EQ (c.image->getPixelAt (bounds.getCentreX(), bounds.getY() + 2), fill);

        // Its caption, in the light default text colour, inside the cell (a thin stroke like "-"
        // never covers a whole pixel, so look for anything clearly lighter than the button).
        juce::Rectangle<int> text;

        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
                if (c.image->getPixelAt (x, y).getBrightness() > fill.getBrightness() + 0.3f)
                    text =
                        text.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : text.getUnion ({ x, y, 1, 1 });

        ASSERT_FALSE (text.isEmpty());
        EXPECT_NEAR (text.getCentreX(), bounds.getCentreX(), 2);
    }
}

TEST_F (ValueBoxPixelTest, ABoxWithoutIntervalShowsOnlyItsValue)
{
    ParameterIncDecBox box (state.customSampleRate);
    const auto image = render (box, 120, 24);

    const auto value = inkOf (image, image.getBounds(), juce::Colour (0xffd2dae2));
    ASSERT_FALSE (value.isEmpty());
    EXPECT_NEAR (value.getCentreX(), 60, 2);
    EXPECT_TRUE (inkOf (image, image.getBounds(), juce::Colour (0xfff5f5f5)).isEmpty());
    EXPECT_TRUE (inkOf (image, image.getBounds(), juce::Colour (0xff1e272e).withMultipliedBrightness (0.9f))
                     .isEmpty());
}
} // namespace
} // namespace bf::test
