#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** A link button of the about and contact pages: the icon above the button's name, the icon in
    the foreground colour at half alpha, fully opaque while the mouse is over it. */
std::unique_ptr<juce::DrawableButton> createLinkButton (const juce::String& name, const juce::Path& icon);
} // namespace bf

namespace bf
{
/** Opens the address in the desktop's default browser; an empty address does nothing. */
void openWebLink (const juce::URL& address);
} // namespace bf
