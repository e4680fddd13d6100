#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** `quindle_host drag --target <drop-target program> [--vst3 <bundle>] [--vst2 <library>]`:
    drags files out of the plug-in window onto a window of another process, the way a user drags
    a slice into a host's track: xdotool presses on a tile of the open window, moves out of it
    onto the drop target (quindle_drop_target) and lets go. The target must receive exactly one
    path, naming a MIDI file that holds the current slice (Slice tile) or the loaded song (Source
    tile); an instance without a file starts no drag. With two instances open, each Slice tile
    hands out its own slice, and closing one instance leaves the other's files in place. Needs a
    display (scripts/with-x-display.sh); 0 when every check passed. */
int runDragCommand (const juce::StringArray& args);

} // namespace bf::host
