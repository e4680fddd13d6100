#include "PluginColourScheme.h"

namespace bf
{
juce::LookAndFeel_V4::ColourScheme getPluginColourScheme()
{
    return { 0xff2c3a47,   // windowBackground
             0xff1e272e,   // widgetBackground
             0xff1e272e,   // menuBackground
             0x00000000u,  // outline
             0xffd2dae2,   // defaultText
             0xffd8d8d8,   // defaultFill
             0xfffefefe,   // highlightedText
             0xffd2dae2,   // highlightedFill
             0xffd2dae2 }; // menuText
}
} // namespace bf
