#pragma once

#include "tests/host/AudioThread.h"
#include "tests/host/PluginWindow.h"

#include <functional>

namespace bf::host
{

/** The plug-in window as build.sh shows it to the user: the plug-in file (a relative path from the
    working folder) loaded, an instance holding the demo song, key 3 held by an audio thread, the
    window open on the display. Runs `shoot` with the window and its audio thread once the screen
    shows the window. Problems go to the error output headed by the command's name. Gives what
    `shoot` gives; false when the window could not be shown. */
bool withDemoWindow (const juce::String& command,
                     const juce::String& pluginPath,
                     const std::function<bool (PluginWindow&, AudioThread&)>& shoot);

/** Reads the window back from the X server into a PNG file and names the file (and the window's
    size) on the standard output; false, with the reason on the error output, when it cannot. */
bool shootWindow (const juce::String& command, PluginWindow& window, const juce::File& file);

} // namespace bf::host
