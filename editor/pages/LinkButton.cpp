/*
 * Builds link buttons whose icon is dim in the normal state and in the full foreground colour
 * while hovered. Also opens web links in the default browser, skipping empty addresses.
 */
#include "editor/pages/LinkButton.h"

#include "editor/look/Palette.h"

namespace bf
{
std::unique_ptr<juce::DrawableButton> createLinkButton (const juce::String& name, const juce::Path& icon)
{
    const juce::Colour iconColour (palette::foreground);

    juce::DrawablePath normal;
    normal.setPath (icon);
    normal.setFill (juce::Colour (palette::dimForeground));

    juce::DrawablePath over;
    over.setPath (icon);
    over.setFill (iconColour);

    auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageAboveTextLabel);
    // The second image is the one shown while the mouse is over the button.
    button->setImages (&normal, &over);
    return button;
}
} // namespace bf

namespace bf
{
void openWebLink (const juce::URL& address)
{
    if (!address.isEmpty())
        address.launchInDefaultBrowser();
}
} // namespace bf
