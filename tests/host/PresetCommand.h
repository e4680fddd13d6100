#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** "presets": the preset bar of each plug-in window, worked by real pointer and keyboard input
    (xdotool) on a virtual display: a preset saved under a name typed into the window's dialog,
    saved over after the window asks, picked from the list after the window was closed and
    opened again, and still the plug-in's state after the host state is restored into a new
    instance. The plug-in's state is read from the host state the format hands out. */
int runPresetCommand (const juce::StringArray& args);

} // namespace bf::host
