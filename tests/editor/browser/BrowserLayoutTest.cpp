// Where the browser puts its children at the sizes the window gives it (and at sizes too small
// for them), and how its go-up button looks when enabled and disabled.

#include "BrowserTestSupport.h"

#include "TestEnvironment.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
// One row of the layout table: the browser's size and the bounds expected for each child.
struct LayoutCase
{
    const char* name;
    int width, height;
    juce::Rectangle<int> pathBox, upButton, nameBox, list;

    // Makes gtest name each case by its name in messages.
    friend void PrintTo (const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class BrowserLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (BrowserLayout, ChildrenSitInTheirRows)
{
    // The expected bounds come from the table. In smallestWindow, the up button starts at 269 = 20
    // + 243 + 6 and ends at 313 = 333 - 20. The line's y is 123 = 150 - 5 - 22, and the list ends
    // 10 above it at 113.
    const auto& c = GetParam();
    BrowserRig rig;
    rig.makeBrowser (c.width, c.height);
    // Holds the browser's children, found in the browser that the rig built.
    auto parts = rig.parts();

    EXPECT_EQ (parts.pathBox->getBounds(), c.pathBox);
    EXPECT_EQ (parts.upButton->getBounds(), c.upButton);
    EXPECT_EQ (parts.nameBox->getBounds(), c.nameBox);
    EXPECT_EQ (parts.list->getBounds(), c.list);

    // The label sits left of the line at its height, showing nothing.
    EXPECT_EQ (parts.label->getBottom(), parts.nameBox->getBottom());
    EXPECT_LE (parts.label->getRight(), parts.nameBox->getX());

    // The same layout through the static function, for a bare component.
    juce::Component bare;
    // Only the list is checked here; a null preview is passed, so the list alone fills the middle.
    bare.setSize (c.width, c.height);
    juce::ComboBox box;
    juce::TextEditor line;
    juce::TextButton button;
    juce::Component list;
    CustomFileBrowserComponent::layoutFileBrowser (bare, &list, nullptr, &box, &line, &button);
    EXPECT_EQ (list.getBounds(), c.list);
}

// The editor's file row gives 333 x 150 at 500 x 600 and 466 x 200 at 700 x 800.
INSTANTIATE_TEST_SUITE_P (Table,
                          BrowserLayout,
                          testing::Values (LayoutCase{ "smallestWindow",
                                                       333,
                                                       150,
                                                       { 20, 5, 243, 22 },
                                                       { 269, 5, 44, 22 },
                                                       { 20, 123, 293, 22 },
                                                       { 20, 37, 293, 76 } },
                                           LayoutCase{ "largestWindow",
                                                       466,
                                                       200,
                                                       { 20, 5, 376, 22 },
                                                       { 402, 5, 44, 22 },
                                                       { 20, 173, 426, 22 },
                                                       { 20, 37, 426, 126 } },
                                           LayoutCase{ "tooLowForTheList",
                                                       200,
                                                       50,
                                                       { 20, 5, 110, 22 },
                                                       { 136, 5, 44, 22 },
                                                       { 20, 27, 160, 18 },
                                                       { 20, 37, 160, 0 } },
                                           LayoutCase{ "nothingFits",
                                                       30,
                                                       8,
                                                       { 20, 5, 0, 0 },
                                                       { -24, 5, 44, 0 },
                                                       { 20, 5, 0, 0 },
                                                       { 20, 15, 0, 0 } }),
                          [] (const testing::TestParamInfo<LayoutCase>& param)
                          { return std::string (param.param.name); });

// The preview's width, 142, is a third of 426, the list width without a preview at this size. The
// list keeps the other 284 = 304 - 20. The preview starts at y 27 and ends at 173, where the list
// runs from 37 to 163.
TEST (BrowserLayout, APreviewTakesTheRightThirdOfTheMiddle)
{
    juce::Component browser, list, preview;
    browser.setSize (466, 200);
    CustomFileBrowserComponent::layoutFileBrowser (browser, &list, &preview, nullptr, nullptr, nullptr);
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (304, 27, 142, 146));
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (20, 37, 284, 126));
}

//==============================================================================
juce::Rectangle<int> boundsOfInk (const juce::Image& image, juce::Colour colour)
{
    // The ink's bounds are those of every pixel of exactly this colour.
    return boundsOfColour (image, colour);
}

TEST (BrowserGoUpButton, AnUpwardArrowInTheLineColourOnlyWhenEnabled)
{
    LookAndFeel_BF lookAndFeel;
    // The scheme is set before the button is drawn; the test relies on it for the arrow's colour.
    lookAndFeel.setColourScheme (getPluginColourScheme());
    auto button = CustomFileBrowserComponent::createGoUpButton();
    button->setLookAndFeel (&lookAndFeel);
    button->setSize (44, 22);
    EXPECT_EQ (button->getName(), "up");

    // The colour is compared exactly, so the arrow's edge pixels, drawn in other shades, are not
    // counted.
    const juce::Colour arrow (0xffd2dae2);
    const auto ink = boundsOfInk (renderComponent (*button), arrow);
    ASSERT_FALSE (ink.isEmpty());
    // The arrow's centre is within a pixel of the middle of the 44-wide button.
    EXPECT_NEAR (ink.getCentreX(), 22, 1) << ink.toString();
    EXPECT_GT (ink.getHeight(), ink.getWidth() / 2) << "an arrow standing up";

    // The top rows of the arrow are narrower than its head's base: it points up.
    const auto image = renderComponent (*button);
    // Counts the pixels of the arrow's colour in one row of the render.
    const auto widthAt = [&] (int y)
    {
        int count = 0;

        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) == arrow ? 1 : 0;

        return count;
    };
    // The row just below the top is compared with the row just above the middle of the ink.
    EXPECT_LT (widthAt (ink.getY() + 1), widthAt (ink.getY() + ink.getHeight() / 2 - 1));

    button->setEnabled (false);
    // A dimmed arrow has no pixel of exactly the enabled colour, so the ink is empty.
    EXPECT_TRUE (boundsOfInk (renderComponent (*button), arrow).isEmpty()) << "a disabled button is dimmed";
    // Detaches the look-and-feel from the button before the test ends.
    button->setLookAndFeel (nullptr);
}

} // namespace
} // namespace bf::test
