#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** The folders the plug-ins keep their files in, found the way they find them: below
    $XDG_CONFIG_HOME and $XDG_DATA_HOME, or ~/.config and ~/.local/share when a variable does not
    hold an absolute path. */

/** "Brightfen/Quindle/Presets" in the configuration folder. */
juce::File presetsFolder();

/** "Brightfen/Quindle/MIDI/Factory MIDI" in the data folder: the folder the browser opens first. */
juce::File factoryMidiFolder();

} // namespace bf::host
