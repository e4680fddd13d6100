// Stock parts of the window drawn through the look-and-feel in the plug-in's colours, rendered
// into images: alert windows (background, text in Jura, pill buttons), combo boxes, scroll bars
// and the bubble of the info buttons.

#include "LookTestSupport.h"

#include "editor/look/JuraTypeface.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
const juce::Colour windowBackground (0xff2c3a47), widgetBackground (0xff1e272e);

// An alert window is filled with the window background (not the widget background), its message
// is set in Jura at 14 in the text colour, and its buttons are the look-and-feel's pills.
TEST (AlertWindowDrawing, HasTheWindowBackgroundAndJuraText)
{
    PluginLook look;
    const juce::String message ("Overwrite the preset");
    juce::AlertWindow alert ({}, message, juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel (look.get());
    alert.addButton ("OK", 1);
    alert.setSize (400, 200);

    const auto image = renderComponent (alert);
    EXPECT_EQ (image.getPixelAt (3, 3), windowBackground);
    EXPECT_EQ (image.getPixelAt (396, 100), windowBackground);

    // The message's ink, above the button row, is as wide as the message in Jura at 14.
    juce::Image textOnly (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    int inTextColour = 0;
    juce::TextButton* button = nullptr;

    for (auto* child : alert.getChildren())
        if (auto* textButton = dynamic_cast<juce::TextButton*> (child))
            button = textButton;

    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "OK");

    // (Clear of the rounded corners.)
    for (int y = 5; y < button->getY() - 2; ++y)
    {
        for (int x = 5; x < image.getWidth() - 5; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel == windowBackground)
                continue;

            textOnly.setPixelAt (x, y, juce::Colours::white);
            inTextColour += pixel.getRed() > 0x80 ? 1 : 0;
        }
    }

    EXPECT_GT (inTextColour, 0);
    EXPECT_NEAR (static_cast<float> (inkBounds (textOnly).getWidth()),
                 textWidth (juce::Font (getJuraTypeface()), message),
                 3.0f);

    // The button: a pill in the widget background (0.9 of its brightness, unfocused).
    const auto buttonImage = renderComponent (*button);
    const auto centreLeft = buttonImage.getPixelAt (button->getHeight() / 2, 3);
    EXPECT_EQ (centreLeft, widgetBackground.withMultipliedBrightness (0.9f));
    EXPECT_EQ (buttonImage.getPixelAt (0, 0).getAlpha(), 0);

    alert.setLookAndFeel (nullptr);
}

TEST (ComboBoxDrawing, IsTheWidgetBackgroundWithoutOutlineAndAnArrowInTheTextColour)
{
    PluginLook look;
    juce::ComboBox box;
    box.setLookAndFeel (look.get());
    box.setSize (200, 30);

    const auto image = renderComponent (box);
    EXPECT_EQ (image.getPixelAt (20, 15), widgetBackground);
    EXPECT_EQ (image.getPixelAt (100, 1), widgetBackground);

    // The arrow at the right, in the text colour: the only light pixels.
    juce::Image light (juce::Image::ARGB, 200, 30, true);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.getPixelAt (x, y).getRed() > 0x80)
                light.setPixelAt (x, y, juce::Colours::white);

    const auto arrow = inkBounds (light);
    EXPECT_FALSE (arrow.isEmpty());
    EXPECT_GT (arrow.getX(), 160);

    box.setLookAndFeel (nullptr);
}

TEST (ScrollBarDrawing, IsARoundedThumbInTheFillOnNothing)
{
    PluginLook look;
    juce::ScrollBar bar (true);
    bar.setLookAndFeel (look.get());
    bar.setAutoHide (false);
    bar.setRangeLimits (0.0, 100.0);
    bar.setCurrentRange (0.0, 50.0);
    bar.setSize (look->getDefaultScrollbarWidth(), 200);

    const auto image = renderComponent (bar);
    const auto thumb = inkBounds (image);
    EXPECT_EQ (image.getPixelAt (4, 50), juce::Colour (0xffd8d8d8));
    EXPECT_EQ (image.getPixelAt (4, 150).getAlpha(), 0);
    EXPECT_EQ (thumb.getX(), 1);
    EXPECT_EQ (thumb.getRight(), 7);
    EXPECT_LE (thumb.getBottom(), 101);

    bar.setLookAndFeel (nullptr);
}

// The bubble of an info button: over a shadow of black at the alpha byte of 0.7 (0xb3), 8 pixels
// soft and 2 pixels down, the outline's path filled with the widget background at 0.8 (0xcc) and
// stroked 2 pixels wide in the scheme's outline colour at 0.8.
TEST (CallOutBoxDrawing, IsTheWidgetBackgroundOverAShadowOfTheOutline)
{
    PluginLook look;
    juce::Component content;
    content.setSize (120, 60);
    juce::CallOutBox box (content, { 200, 200, 10, 10 }, nullptr);
    box.setLookAndFeel (look.get());
    box.setSize (200, 140);

    juce::Path outline;
    outline.addRoundedRectangle (30.0f, 30.0f, 140.0f, 80.0f, 5.0f);
    const auto outlineColour =
        look->getColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::UIColour::outline);

    // The first drawing renders the shadow into the box's cache; a second one draws the bubble on
    // the shadow kept there, the same.
    juce::Image cachedShadow;
    const auto draw = [&] (juce::Graphics& g)
    { look->drawCallOutBoxBackground (box, g, outline, cachedShadow); };
    const auto image = renderWith (box.getWidth(), box.getHeight(), draw);
    EXPECT_EQ (cachedShadow.getBounds(), box.getLocalBounds());
    const auto again = renderWith (box.getWidth(), box.getHeight(), draw);

    const auto shadow =
        renderWith (box.getWidth(),
                    box.getHeight(),
                    [&] (juce::Graphics& g) {
                        juce::DropShadow (juce::Colour (0xb3000000), 8, { 0, 2 }).drawForPath (g, outline);
                    });

    // Inside, clear of the outline's stroke: the fill over the shadow's full black.
    EXPECT_EQ (image.getPixelAt (100, 70),
               composite ({ juce::Colour (0xb3000000), widgetBackground.withAlpha ((juce::uint8) 0xcc) }));
    // On the outline's stroke along the top edge: the outline colour over the fill.
    EXPECT_EQ (image.getPixelAt (100, 30),
               composite ({ shadow.getPixelAt (100, 30),
                            widgetBackground.withAlpha ((juce::uint8) 0xcc),
                            outlineColour.withAlpha ((juce::uint8) 0xcc) }));

    int shadowPixels = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            ASSERT_EQ (again.getPixelAt (x, y), image.getPixelAt (x, y)) << x << ", " << y;

            // Outside the stroke only the shadow shows.
            if (outline.getBounds().expanded (2.0f).contains ((float) x + 0.5f, (float) y + 0.5f))
                continue;

            ASSERT_EQ (image.getPixelAt (x, y), shadow.getPixelAt (x, y)) << x << ", " << y;
            shadowPixels += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        }
    }

    // The shadow reaches below the bubble further than above it.
    EXPECT_GT (shadowPixels, 0);
    EXPECT_GT (image.getPixelAt (100, 118).getAlpha(), image.getPixelAt (100, 22).getAlpha());

    box.setLookAndFeel (nullptr);
}
} // namespace
} // namespace bf::test
