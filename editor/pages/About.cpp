/*
 * Builds the about page on LinkPage: a version line across the top, three link buttons stacked
 * down the centre, and a logo with the product name drawn below the frame's panel. The constructor
 * adds the parts. resized lets LinkPage place the close button, title and links before it places
 * the version line. paint draws the frame first, so the logo and name sit over it.
 */
#include "editor/pages/About.h"

#include "core/state/PluginConstants.h"
#include "editor/look/IconPaths.h"
#include "editor/look/JuraTypeface.h"
#include "editor/look/Palette.h"
#include "editor/pages/PageFrame.h"

namespace bf
{
namespace
{
const juce::Colour kVersionColour (palette::versionText);
const juce::Colour kLogoColour (palette::logo);
constexpr int kLinkWidth = 150;
constexpr int kLinkHeight = 50;
constexpr int kVersionLineHeight = 150;
} // namespace

About::About (QuindleProcessor&, const WebLinks& links)
    : LinkPage ("ABOUT", kLinkWidth, kLinkHeight)
{
    versionLine.setColour (juce::Label::textColourId, kVersionColour);
    versionLine.setText (kPluginName + " version - " + kPluginVersionText, juce::dontSendNotification);
    versionLine.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (versionLine);

    // From the top: the manual, the videos, the site.
    siteButton = &addLink ("Visit " + links.siteDomain, createWebsiteIconPath(), links.site, 275);
    videosButton = &addLink ("Watch Quick YouTube Tutorials", createVideoIconPath(), links.videos, 200);
    manualButton = &addLink ("User Manual", createManualIconPath(), links.manual, 125);
}

// For a 600-pixel page the logo box is (280, 350, 40, 40).
juce::Rectangle<int> About::logoBounds (int pageWidth) { return { pageWidth / 2 - 20, 350, 40, 40 }; }

juce::Rectangle<int> About::productNameBounds (int pageWidth) { return { pageWidth / 2 - 50, 380, 100, 40 }; }

void About::paint (juce::Graphics& g)
{
    // No outline and no second line; the panel is the fixed 400 pixels tall.
    PageFrame::paint (g, getLocalBounds(), { PageFrame::kFixedPanelHeight, false, false });

    const auto logo = createLogoPath();
    g.setColour (kLogoColour);
    g.strokePath (logo,
                  juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                  juce::RectanglePlacement (juce::RectanglePlacement::centred)
                      .getTransformToFit (logo.getBounds(), logoBounds (getWidth()).toFloat()));

    // The name is not clipped to the panel: its box reaches 10 pixels below the panel's edge.
    g.setFont (juce::Font (getJuraTypeface()));
    g.drawText (kPluginName, productNameBounds (getWidth()), juce::Justification::centred, true);
}

void About::resized()
{
    LinkPage::resized();
    versionLine.setBounds (0, 0, getWidth(), kVersionLineHeight);
}
} // namespace bf
