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

/** "pages-shot": the window with the demo song loaded and a key held, its settings page and then
    its about page opened by real clicks, each read back from the X server into a PNG file. */
int runPagesShotCommand (const juce::StringArray& args);

} // namespace bf::host
