#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** "browse": each deliverable's MIDI file browser worked by real pointer input (xdotool) on a
    virtual display: a double click on a MIDI file in the factory MIDI folder loads it, and the
    instance then plays that file's slices for the keys the host holds, where it played nothing
    before. */
int runBrowseCommand (const juce::StringArray& args);

} // namespace bf::host
