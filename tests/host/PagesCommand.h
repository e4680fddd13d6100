#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** "pages": the settings, contact and about pages of each plug-in window, worked by real pointer
    input (xdotool) on a virtual display while a key plays: each icon button of the top bar shows
    its page over the whole window and the page's close button hides it (pixels read back from the
    X server), and "Internal Sound" switched off on the settings page silences the audio while
    the slice's MIDI still comes out. */
int runPagesCommand (const juce::StringArray& args);

} // namespace bf::host
