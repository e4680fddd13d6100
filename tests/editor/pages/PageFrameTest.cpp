// The frame that every page draws over the editor, and the places of its title and close button:
// renders of the frame compared pixel for pixel with the rectangles it must consist of, at the
// editor's smallest and largest sizes and one in between.

#include "editor/pages/PageFrame.h"
#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
const juce::Colour dim (0x7f000000);
const juce::Colour panel (0xff2c3a47);
const juce::Colour outline (0x3ff5f5f5);
const juce::Colour line (0x1ef5f5f5);

/** The fills a frame of the given size and style must consist of, in drawing order. */
std::vector<ExpectedFill> frameFills (int w, int h, const PageFrame::Style& style)
{
    std::vector<ExpectedFill> fills{ { { 0, 0, w, h }, dim },
                                     { { 10, 10, w - 20, style.panelHeight }, panel } };

    if (style.outline)
    {
        fills.push_back ({ { 0, 0, w, 1 }, outline });
        fills.push_back ({ { 0, h - 1, w, 1 }, outline });
        fills.push_back ({ { 0, 1, 1, h - 2 }, outline });
        fills.push_back ({ { w - 1, 1, 1, h - 2 }, outline });
    }

    fills.push_back ({ { 10, 50, w - 20, 1 }, line });

    if (style.lineAbovePanelBottom)
        fills.push_back ({ { 10, static_cast<int> (static_cast<float> (h) * 0.8f) - 30, w - 20, 1 }, line });

    return fills;
}
} // namespace

TEST (PageFrame, PaintsDimmingPanelOutlineAndLines)
{
    struct Case
    {
        const char* page;
        PageFrame::Style style;
    };

    const Case pages[] = {
        { "settings", { 0, true, true } }, // panel height filled in per size
        { "contact", { PageFrame::kFixedPanelHeight, true, false } },
        { "about", { PageFrame::kFixedPanelHeight, false, false } },
    };

    for (const auto size :
         { juce::Point<int> (500, 600), juce::Point<int> (613, 731), juce::Point<int> (700, 800) })
    {
        for (auto c : pages)
        {
            SCOPED_TRACE (juce::String (c.page) + " at " + size.toString());

            if (c.style.lineAbovePanelBottom)
                c.style.panelHeight = PageFrame::settingsPanelHeight (size.y);

            juce::Image image (juce::Image::ARGB, size.x, size.y, true);
            {
                juce::Graphics g (image);
                PageFrame::paint (g, image.getBounds(), c.style);
            }

            EXPECT_EQ (describeDifferences (
                           image, renderFills (size.x, size.y, frameFills (size.x, size.y, c.style))),
                       "");
        }
    }
}

TEST (PageFrame, SettingsPanelIsFourFifthsOfTheHeightTruncated)
{
    const std::pair<int, int> cases[] = { { 600, 480 }, { 800, 640 }, { 731, 584 }, { 1, 0 }, { 0, 0 } };

    for (const auto& [height, panelHeight] : cases)
        EXPECT_EQ (PageFrame::settingsPanelHeight (height), panelHeight) << height;
}

TEST (PageFrame, CloseButtonAndTitleSitInTheTopBand)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> close, title;
    };

    const Case cases[] = {
        { 500, 600, { 460, 20, 20, 20 }, { 5, 5, 490, 50 } },
        { 700, 800, { 660, 20, 20, 20 }, { 5, 5, 690, 50 } },
        { 613, 731, { 573, 20, 20, 20 }, { 5, 5, 603, 50 } },
        // Pages smaller than the 60-pixel band shrink the button, then give it no size.
        { 50, 45, { 20, 20, 10, 5 }, { 5, 5, 40, 35 } },
        { 30, 30, { 20, 20, 0, 0 }, { 5, 5, 20, 20 } },
        { 4, 4, { 20, 20, 0, 0 }, { 5, 5, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (PageFrame::closeButtonBounds (c.w, c.h), c.close) << c.w << " x " << c.h;
        EXPECT_EQ (PageFrame::titleBounds (c.w, c.h), c.title) << c.w << " x " << c.h;
    }
}
} // namespace bf::test
