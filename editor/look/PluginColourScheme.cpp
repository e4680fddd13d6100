/*
 * Builds the plug-in's juce::LookAndFeel_V4 colour scheme from the palette, one entry per slot in
 * the scheme's order. Widgets and menus share one background, the outline is transparent, and the
 * foreground fills three slots.
 */
#include "PluginColourScheme.h"

#include "Palette.h"

namespace bf
{
juce::LookAndFeel_V4::ColourScheme getPluginColourScheme()
{
    return { palette::windowBackground, // windowBackground
             palette::widgetBackground, // widgetBackground
             palette::widgetBackground, // menuBackground
             palette::transparent,      // outline
             palette::foreground,       // defaultText
             palette::defaultFill,      // defaultFill
             palette::highlightedText,  // highlightedText
             palette::foreground,       // highlightedFill
             palette::foreground };     // menuText
}
} // namespace bf
