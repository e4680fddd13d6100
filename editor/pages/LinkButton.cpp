#include "editor/pages/LinkButton.h"

namespace bf
{
std::unique_ptr<juce::DrawableButton> createLinkButton (const juce::String& name, const juce::Path& icon)
{
    const juce::Colour iconColour (0xffd2dae2);

    juce::DrawablePath normal;
    normal.setPath (icon);
    normal.setFill (iconColour.withAlpha (static_cast<juce::uint8> (0x7f)));

    juce::DrawablePath over;
    over.setPath (icon);
    over.setFill (iconColour);

    auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageAboveTextLabel);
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
