#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The plug-in's nine colours, in the order of juce::LookAndFeel_V4::ColourScheme, from the
    palette: the window background, the widget background for widgets and menus, a fully
    transparent outline, the foreground for text, the default fill, the highlighted text, and the
    foreground again for the highlighted fill and the menu text. */
juce::LookAndFeel_V4::ColourScheme getPluginColourScheme();
} // namespace bf
