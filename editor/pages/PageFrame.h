#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The frame that the settings, about and contact pages draw over the whole editor, and the
    places of their title and close button. */
namespace PageFrame
{
/** The panel height of the about and contact pages. */
constexpr int kFixedPanelHeight = 400;

/** The settings page's panel height: 0.8 of the page's height, truncated. */
int settingsPanelHeight (int pageHeight);

/** What a page's frame consists of, below its children. */
struct Style
{
    int panelHeight = kFixedPanelHeight;
    bool outline = true;
    /** A second line 30 pixels above the panel's lower edge (the settings page's). */
    bool lineAbovePanelBottom = false;
};

/** The page dimmed with half-transparent black, the panel in the window colour from (10, 10), the
    page's 1-pixel outline in faint whitesmoke, and a fainter line under the title. */
void paint (juce::Graphics&, juce::Rectangle<int> pageBounds, const Style&);

/** The close button: a 20 × 20 square 20 pixels from the top and right edges (less on a page
    smaller than 60 pixels). */
juce::Rectangle<int> closeButtonBounds (int pageWidth, int pageHeight);

/** The title: the top band of 60 pixels less 5 on every side. */
juce::Rectangle<int> titleBounds (int pageWidth, int pageHeight);
} // namespace PageFrame
} // namespace bf
