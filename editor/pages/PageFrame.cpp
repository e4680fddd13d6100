/*
 * Draws the shared page frame and gives the title and close-button rectangles, all worked out from
 * the page size. paint fills, in order, the dimming, the panel, the optional outline, the title
 * separator at y 50 and the optional line above the settings panel's bottom.
 */
#include "editor/pages/PageFrame.h"

#include "editor/look/Palette.h"

namespace bf::PageFrame
{
namespace
{
const juce::Colour kPanelColour (palette::windowBackground);
constexpr float kSettingsPanelFraction = 0.8f;
constexpr int kPanelInset = 10;
constexpr int kTitleLineY = 50;
constexpr int kHeaderSize = 60;
} // namespace

int settingsPanelHeight (int pageHeight)
{
    // A 500-pixel page gives 400; 499 gives 399.2, truncated to 399.
    return static_cast<int> (static_cast<float> (pageHeight) * kSettingsPanelFraction);
}

void paint (juce::Graphics& g, juce::Rectangle<int> pageBounds, const Style& style)
{
    const auto width = pageBounds.getWidth();
    const auto height = pageBounds.getHeight();
    const auto lineWidth = width - 2 * kPanelInset;

    g.setColour (juce::Colour (palette::dimming));
    g.fillRect (pageBounds);

    g.setColour (kPanelColour);
    g.fillRect (kPanelInset, kPanelInset, lineWidth, style.panelHeight);

    if (style.outline)
    {
        g.setColour (juce::Colour (palette::frameLine));
        g.drawRect (0, 0, width, height, 1);
    }

    g.setColour (juce::Colour (palette::separatorLine));
    g.fillRect (kPanelInset, kTitleLineY, lineWidth, 1);

    if (style.lineAbovePanelBottom)
        g.fillRect (kPanelInset, settingsPanelHeight (height) - 30, lineWidth, 1);
}

juce::Rectangle<int> closeButtonBounds (int pageWidth, int pageHeight)
{
    const auto side = juce::jmin (pageWidth, kHeaderSize);
    // For 600 × 500: (560, 20, 20, 20); a 50-pixel-wide page gets (20, 20, 10, 20).
    return { pageWidth - side + 20,
             20,
             juce::jmax (0, side - 40),
             juce::jmax (0, juce::jmin (pageHeight, kHeaderSize) - 40) };
}

juce::Rectangle<int> titleBounds (int pageWidth, int pageHeight)
{
    // For 600 × 500: (5, 5, 590, 50).
    return {
        5, 5, juce::jmax (0, pageWidth - 10), juce::jmax (0, juce::jmin (pageHeight, kHeaderSize) - 10)
    };
}
} // namespace bf::PageFrame
