#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The plug-in's nine colours, in the order of juce::LookAndFeel_V4::ColourScheme: window
    background 0xff2c3a47, widget and menu background 0xff1e272e, a fully transparent outline,
    text 0xffd2dae2, fill 0xffd8d8d8, highlighted text 0xfffefefe, highlighted fill 0xffd2dae2 and
    menu text 0xffd2dae2. */
juce::LookAndFeel_V4::ColourScheme getPluginColourScheme();
} // namespace bf
