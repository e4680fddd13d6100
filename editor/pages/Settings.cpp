/*
 * Builds the settings page: a title, a close button and a viewport that scrolls the settings
 * content, laid over a frame that PageFrame draws. The close button only hides the page, so it can
 * be shown again with its state kept.
 */
#include "editor/pages/Settings.h"

#include "editor/look/IconButton.h"
#include "editor/look/IconPaths.h"
#include "editor/pages/PageFrame.h"

namespace bf
{
Settings::Settings (QuindleProcessor& processor)
    : content (processor)
{
    closeButton = createIconButton (createCloseIconPath());
    addAndMakeVisible (*closeButton);
    closeButton->addListener (this);

    // False because the content is a member of this page, so the viewport must not delete it.
    viewport.setViewedComponent (&content, false);
    addAndMakeVisible (viewport);

    title.setText ("SETTINGS", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (title);

    closeButton->toFront (true);
    setSize (450, 515);
}

Settings::~Settings() { closeButton->removeListener (this); }

void Settings::paint (juce::Graphics& g)
{
    PageFrame::paint (g, getLocalBounds(), { PageFrame::settingsPanelHeight (getHeight()), true, true });
}

void Settings::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    closeButton->setBounds (PageFrame::closeButtonBounds (width, height));
    // The content is as tall as its children stacked one row each: twelve children at 33 pixels
    // give 396.
    content.setBounds (0,
                       0,
                       width - viewport.getScrollBarThickness() - 40,
                       content.getNumChildComponents() * content.getRowHeight());
    viewport.setBounds (
        15, 50, juce::jmax (0, width - 30), juce::jmax (0, PageFrame::settingsPanelHeight (height) - 80));
    title.setBounds (PageFrame::titleBounds (width, height));
}

void Settings::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
        setVisible (false);
}
} // namespace bf
