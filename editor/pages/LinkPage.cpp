/*
 * Base for the about and contact pages. The constructor makes the close button and the title, and
 * subclasses call addLink for each link. resized centres every link on its own height.
 * buttonClicked hides the page on close, or for a link calls the linkClicked hook and then opens
 * the address. The destructor detaches the page from each button it listens to.
 */
#include "editor/pages/LinkPage.h"

#include "editor/look/IconButton.h"
#include "editor/look/IconPaths.h"
#include "editor/pages/LinkButton.h"
#include "editor/pages/PageFrame.h"

namespace bf
{
LinkPage::LinkPage (const juce::String& titleText, int linkWidthToUse, int linkHeightToUse)
    : linkWidth (linkWidthToUse)
    , linkHeight (linkHeightToUse)
{
    closeButton = createIconButton (createCloseIconPath());
    addAndMakeVisible (*closeButton);
    closeButton->addListener (this);

    title.setText (titleText, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (title);
}

LinkPage::~LinkPage()
{
    closeButton->removeListener (this);

    for (auto& link : linkButtons)
        link.button->removeListener (this);
}

juce::Button& LinkPage::addLink (const juce::String& name,
                                 const juce::Path& icon,
                                 const juce::URL& address,
                                 int centreY)
{
    // Each button lives behind a unique_ptr, so the reference returned stays valid when the vector
    // grows.
    linkButtons.push_back ({ createLinkButton (name, icon), address, centreY });
    auto& button = *linkButtons.back().button;
    addAndMakeVisible (button);
    button.addListener (this);

    // The close button stays above everything the page adds.
    closeButton->toFront (true);
    return button;
}

void LinkPage::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    closeButton->setBounds (PageFrame::closeButtonBounds (width, height));
    title.setBounds (PageFrame::titleBounds (width, height));

    for (auto& link : linkButtons)
        link.button->setBounds (
            width / 2 - linkWidth / 2, link.centreY - linkHeight / 2, linkWidth, linkHeight);
}

void LinkPage::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
    {
        setVisible (false);
        return;
    }

    for (auto& link : linkButtons)
    {
        if (button == link.button.get())
        {
            linkClicked (*button);
            openWebLink (link.address);
        }
    }
}
} // namespace bf
