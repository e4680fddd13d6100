#include "editor/pages/About.h"

#include "core/state/PluginConstants.h"
#include "editor/look/IconButton.h"
#include "editor/look/IconPaths.h"
#include "editor/look/JuraTypeface.h"
#include "editor/pages/LinkButton.h"
#include "editor/pages/PageFrame.h"

namespace bf
{
namespace
{
const juce::Colour kVersionColour (0xb3d2dae2);
const juce::Colour kLogoColour (0x4cffffff);
constexpr int kLinkWidth = 150;
constexpr int kLinkHeight = 50;
constexpr int kVersionLineHeight = 150;

juce::Rectangle<int> linkBounds (int pageWidth, int centreY)
{
    return { pageWidth / 2 - kLinkWidth / 2, centreY - kLinkHeight / 2, kLinkWidth, kLinkHeight };
}
} // namespace

About::About (QuindleProcessor&, const WebLinks& links)
    : siteUrl (links.site)
    , videosUrl (links.videos)
    , manualUrl (links.manual)
{
    closeButton = createIconButton (createCloseIconPath());
    addAndMakeVisible (*closeButton);

    title.setText ("ABOUT", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);

    versionLine.setColour (juce::Label::textColourId, kVersionColour);
    versionLine.setText (kPluginName + " version - " + kPluginVersionText, juce::dontSendNotification);
    versionLine.setJustificationType (juce::Justification::centred);

    siteButton = createLinkButton ("Visit " + links.siteDomain, createWebsiteIconPath());
    videosButton = createLinkButton ("Watch Quick YouTube Tutorials", createVideoIconPath());
    manualButton = createLinkButton ("User Manual", createManualIconPath());

    for (auto* child : std::initializer_list<juce::Component*>{
             &title, &versionLine, siteButton.get(), videosButton.get(), manualButton.get() })
        addAndMakeVisible (child);

    for (auto* button : std::initializer_list<juce::Button*>{
             siteButton.get(), videosButton.get(), manualButton.get(), closeButton.get() })
        button->addListener (this);

    closeButton->toFront (true);
}

About::~About()
{
    for (auto* button : std::initializer_list<juce::Button*>{
             siteButton.get(), videosButton.get(), manualButton.get(), closeButton.get() })
        button->removeListener (this);
}

juce::Rectangle<int> About::logoBounds (int pageWidth) { return { pageWidth / 2 - 20, 350, 40, 40 }; }

juce::Rectangle<int> About::productNameBounds (int pageWidth) { return { pageWidth / 2 - 50, 380, 100, 40 }; }

void About::paint (juce::Graphics& g)
{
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
    const auto width = getWidth();
    const auto height = getHeight();

    closeButton->setBounds (PageFrame::closeButtonBounds (width, height));
    title.setBounds (PageFrame::titleBounds (width, height));
    versionLine.setBounds (0, 0, width, kVersionLineHeight);

    manualButton->setBounds (linkBounds (width, 125));
    videosButton->setBounds (linkBounds (width, 200));
    siteButton->setBounds (linkBounds (width, 275));
}

void About::buttonClicked (juce::Button* button)
{
    if (button == siteButton.get())
        openWebLink (siteUrl);
    else if (button == videosButton.get())
        openWebLink (videosUrl);
    else if (button == manualButton.get())
        openWebLink (manualUrl);
    else if (button == closeButton.get())
        setVisible (false);
}
} // namespace bf
