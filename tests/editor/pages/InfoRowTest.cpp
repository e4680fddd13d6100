// The settings rows: the row's layout at the widths the pages give it, enabling and disabling its
// control, the size of the info bubble's content for texts of measured widths, the info button's
// picture, and a real click (another X client) on the button opening a bubble on the desktop that
// the plug-in's look-and-feel draws.

#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/pages/InfoLabelComponent.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace bf::test
{
namespace
{
/** A control with a child of its own, so that clicks on the child can be checked too. */
struct TwoPartControl : juce::Component
{
    TwoPartControl() { addAndMakeVisible (inner); }
    void resized() override { inner.setBounds (getLocalBounds().reduced (2)); }
    juce::TextButton inner{ "inner" };
};

juce::CallOutBox* findCallOutBox()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
            return box;

    return nullptr;
}

void dismissCallOutBoxes()
{
    while (auto* box = findCallOutBox())
    {
        box->dismiss();
        waitUntil ([box] { return findCallOutBox() != box; });
    }
}

/** The smallest rectangle holding every pixel that is not fully transparent. */
juce::Rectangle<int> drawnBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                bounds =
                    bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}
} // namespace

//==============================================================================
struct RowLayoutCase
{
    int width;
    int height;
    float ratio;
    juce::Rectangle<int> label;
    juce::Rectangle<int> control;
};

TEST (InfoRow, LaysOutButtonLabelAndControlByWidthAndRatio)
{
    const RowLayoutCase cases[] = {
        { 600, 27, 0.35f, { 100, 0, 300, 27 }, { 400, 0, 70, 27 } },
        { 600, 27, 1.0f, { 100, 0, 300, 27 }, { 400, 0, 200, 27 } },
        // The settings page's rows at the editor's smallest and largest widths.
        { 446, 27, 0.35f, { 74, 0, 223, 27 }, { 297, 0, 51, 27 } },
        { 446, 27, 1.0f, { 74, 0, 223, 27 }, { 297, 0, 148, 27 } },
        { 646, 27, 0.35f, { 107, 0, 323, 27 }, { 430, 0, 75, 27 } },
        // Narrower than 120 pixels: the label starts under the info button.
        { 100, 20, 1.0f, { 16, 0, 50, 20 }, { 66, 0, 33, 20 } },
        { 7, 5, 1.0f, { 1, 0, 3, 5 }, { 4, 0, 2, 5 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + ", ratio "
                      + juce::String (c.ratio));
        auto control = std::make_shared<juce::TextButton> ("On");
        InfoLabelComponent row ("Custom Tempo", "This will override the tempo of the host", control, c.ratio);
        row.setSize (c.width, c.height);

        EXPECT_EQ (row.getInfoButton().getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
        EXPECT_EQ (row.getLabel().getBounds(), c.label);
        EXPECT_EQ (control->getBounds(), c.control);
        EXPECT_EQ (control->getParentComponent(), &row);
        EXPECT_EQ (row.getLabel().getText(), "Custom Tempo");
    }
}

TEST (InfoRow, DisabledControlIsGreyedAndTakesNoClicksUntilEnabledAgain)
{
    auto control = std::make_shared<TwoPartControl>();
    InfoLabelComponent row ("BPM", "The tempo to sync the playback to", control, 1.0f);
    row.setSize (600, 27);
    row.setVisible (true);
    const auto insideInner = control->inner.getBounds().getCentre() + control->getPosition();

    ASSERT_EQ (row.getComponentAt (insideInner), &control->inner);

    row.setControlEnabled (false);
    EXPECT_FALSE (row.getLabel().isEnabled());
    EXPECT_FALSE (control->isEnabled());
    EXPECT_FALSE (control->inner.isEnabled());
    EXPECT_TRUE (row.getInfoButton().isEnabled());
    EXPECT_NE (row.getComponentAt (insideInner), &control->inner);
    EXPECT_NE (row.getComponentAt (insideInner), control.get());

    row.setControlEnabled (true);
    EXPECT_TRUE (row.getLabel().isEnabled());
    EXPECT_TRUE (control->inner.isEnabled());
    EXPECT_EQ (row.getComponentAt (insideInner), &control->inner);
}

//==============================================================================
struct BubbleCase
{
    int textWidth; // -1: no text at all
    int width;
    int height;
};

TEST (InfoRow, BubbleContentIsAsWideAsTheTextUpTo300AndOneLineTaller)
{
    const BubbleCase cases[] = {
        { -1, 0, 24 },    { 40, 40, 38 },   { 250, 250, 38 }, { 300, 300, 38 }, { 301, 300, 38 },
        { 599, 300, 38 }, { 600, 300, 52 }, { 650, 300, 52 }, { 900, 300, 66 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("text width " + juce::String (c.textWidth));
        const auto text = c.textWidth < 0 ? juce::String() : textOfWidth (c.textWidth);
        ASSERT_TRUE (c.textWidth < 0 || text.isNotEmpty()) << "no text of that width found";

        InfoLabelComponent row ("Row", text, std::make_shared<juce::TextButton>(), 0.35f);
        EXPECT_EQ (row.getInfoButton().getInfoWindowBounds(), juce::Rectangle<int> (c.width, c.height));
        EXPECT_EQ (row.getInfoButton().getInfoText(), text);
    }
}

TEST (InfoRow, InfoButtonIsHalfTransparentWhiteUntilTheMouseIsOverIt)
{
    InfoLabelComponent row ("Row", "Info", std::make_shared<juce::TextButton>(), 0.35f);
    auto& button = row.getInfoButton();
    button.setSize (20, 20);

    const auto normal = renderComponent (button);
    button.setState (juce::Button::buttonOver);
    const auto over = renderComponent (button);
    button.setState (juce::Button::buttonDown);
    const auto down = renderComponent (button);

    EXPECT_EQ (highestAlpha (normal), 0x80);
    EXPECT_EQ (highestAlpha (over), 0xff);
    EXPECT_EQ (highestAlpha (down), 0xff);
    // The icon fills the button less 2 pixels on every side, its proportions kept.
    const auto drawn = drawnBounds (over);
    EXPECT_TRUE (over.getBounds().reduced (2).contains (drawn)) << drawn.toString();
    EXPECT_GE (juce::jmax (drawn.getWidth(), drawn.getHeight()), 15) << drawn.toString();
}

TEST (InfoRow, ClickOpensABubbleWithTheTextDrawnByTheLookAndFeel)
{
    LookAndFeel_BF lookAndFeel;
    lookAndFeel.setColourScheme (getPluginColourScheme());
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);

    const auto text = textOfWidth (250);
    ASSERT_TRUE (text.isNotEmpty());

    {
        InfoLabelComponent row ("Custom Tempo", text, std::make_shared<juce::TextButton> ("On"), 0.35f);
        row.setSize (446, 27);
        ScopedDesktopWindow window (row, { 300, 300 });
        ASSERT_TRUE (window.isReady());
        ASSERT_EQ (findCallOutBox(), nullptr);

        ASSERT_TRUE (clickOn (row.getInfoButton()));
        ASSERT_TRUE (waitUntil ([] { return findCallOutBox() != nullptr; }));

        auto* box = findCallOutBox();
        ASSERT_EQ (box->getNumChildComponents(), 1);
        auto* content = dynamic_cast<InfoButton::InfoWindow*> (box->getChildComponent (0));
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getText(), text);
        EXPECT_EQ (content->getWidth(), 250);
        EXPECT_EQ (content->getHeight(), 38);
        // Drawn by a look-and-feel of the plug-in's own with the plug-in's colours.
        auto* bubbleLook = dynamic_cast<LookAndFeel_BF*> (&box->getLookAndFeel());
        ASSERT_NE (bubbleLook, nullptr);
        EXPECT_TRUE (bubbleLook->getColourScheme() == getPluginColourScheme());

        // The bubble points at the button: it lies just above or below it on the screen.
        const auto buttonArea = row.getInfoButton().getScreenBounds();
        EXPECT_TRUE (box->getScreenBounds().getHorizontalRange().contains (buttonArea.getCentreX()));

        dismissCallOutBoxes();
    }

    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

/** Which look-and-feel the desktop holds as its default while a bubble opens: the plug-in's
    (while the window that provided it is open), none (the framework's own, once that window has
    closed), or another one (another plug-in's window in the same host). */
struct DesktopDefaultCase
{
    const char* name;
    std::function<std::unique_ptr<juce::LookAndFeel>()> make; // empty: the framework's default

    friend void PrintTo (const DesktopDefaultCase& c, std::ostream* out) { *out << c.name; }
};

class InfoBubble : public testing::TestWithParam<DesktopDefaultCase>
{
};

TEST_P (InfoBubble, IsFilledInThePluginsWidgetBackgroundWhateverTheDesktopsDefault)
{
    const auto desktopLook = GetParam().make != nullptr ? GetParam().make() : nullptr;
    juce::Desktop::getInstance().setDefaultLookAndFeel (desktopLook.get());

    {
        // Spaces measure but draw nothing, so the bubble's middle shows only its own fill.
        InfoLabelComponent row (
            "Row", juce::String::repeatedString (" ", 60), std::make_shared<juce::TextButton>(), 1.0f);
        row.setSize (446, 27);
        ScopedDesktopWindow window (row, { 300, 300 });
        ASSERT_TRUE (window.isReady());
        ASSERT_TRUE (clickOn (row.getInfoButton()));
        ASSERT_TRUE (waitUntil ([] { return findCallOutBox() != nullptr; }));

        auto* box = findCallOutBox();
        ASSERT_TRUE (deliverPostedMessages (2));
        const auto image = box->createComponentSnapshot (box->getLocalBounds(), true, 1.0f);
        const auto middle = image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);

        // The fill, 0xff1e272e at 0.8, over the shadow's black at 0.7.
        const auto expected = renderFills (1,
                                           1,
                                           { { { 0, 0, 1, 1 }, juce::Colours::black.withAlpha (0.7f) },
                                             { { 0, 0, 1, 1 }, juce::Colour (0xff1e272e).withAlpha (0.8f) } })
                                  .getPixelAt (0, 0);
        EXPECT_NEAR (middle.getRed(), expected.getRed(), 2) << middle.toDisplayString (true);
        EXPECT_NEAR (middle.getGreen(), expected.getGreen(), 2) << middle.toDisplayString (true);
        EXPECT_NEAR (middle.getBlue(), expected.getBlue(), 2) << middle.toDisplayString (true);
        EXPECT_NEAR (middle.getAlpha(), expected.getAlpha(), 2) << middle.toDisplayString (true);

        dismissCallOutBoxes();
    }

    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    InfoBubble,
    testing::Values (DesktopDefaultCase{ "pluginLook",
                                         []
                                         {
                                             auto look = std::make_unique<LookAndFeel_BF>();
                                             look->setColourScheme (getPluginColourScheme());
                                             return std::unique_ptr<juce::LookAndFeel> (std::move (look));
                                         } },
                     DesktopDefaultCase{ "frameworkDefault", {} },
                     DesktopDefaultCase{ "anotherLook",
                                         []
                                         {
                                             return std::unique_ptr<juce::LookAndFeel> (
                                                 std::make_unique<juce::LookAndFeel_V4> (
                                                     juce::LookAndFeel_V4::getLightColourScheme()));
                                         } }),
    [] (const testing::TestParamInfo<DesktopDefaultCase>& param) { return std::string (param.param.name); });
} // namespace bf::test
