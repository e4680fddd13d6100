#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** A borderless button showing a path, scaled to fit the button with its proportions kept.

    The path is filled with a vertical gradient fixed in the path's own coordinates, the palette's
    foreground at y = 25 shading to its icon shade at y = 50; so an icon in a 24-unit box is one
    solid colour. The button shows the same picture whether the mouse is over it or pressing it. */
std::unique_ptr<juce::DrawableButton> createIconButton (const juce::Path& path);
} // namespace bf
