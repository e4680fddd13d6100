#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** `quindle_host window [--vst3 <bundle>] [--vst2 <library>] [--cycles N]`: opens each
    deliverable's editor in a real window on the X display, resizes it to both limits (by the
    plug-in's corner resizer, driven by xdotool, and for the VST3 also by the host), reopens it
    at the last size, saves and restores the host state while it is open, and closes and reopens
    it N times (default 200) while an audio thread plays a held key. Prints a line per check;
    0 when every check passed. Needs a display (scripts/with-x-display.sh). */
int runWindowCommand (const juce::StringArray& args);

/** `quindle_host window-shot <plug-in file> <png file>`: the plug-in's window with the demo song
    loaded and a key held, read back from the X server and written as a PNG. */
int runWindowShotCommand (const juce::StringArray& args);

} // namespace bf::host
