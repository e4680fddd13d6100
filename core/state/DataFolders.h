#pragma once

#include <juce_core/juce_core.h>

namespace bf
{
/** "Brightfen/Quindle/" in the per-user application-data folder: parent of the presets folder. */
juce::File getUserDataFolder();

/** "Presets/" inside the user data folder. */
juce::File getPresetsFolder();

/** "Brightfen/Quindle/MIDI/" in the all-users application-data folder: parent of the MIDI folders. */
juce::File getMidiFolder();

/** "Factory MIDI/" inside the MIDI folder; the plug-in never writes into it. */
juce::File getFactoryMidiFolder();

/** "User MIDI/" inside the MIDI folder. */
juce::File getUserMidiFolder();

/** Creates (with missing parents) the user data, MIDI, factory MIDI, user MIDI and presets folders,
    in that order; a folder that cannot be created is left out silently. */
void createFolders();
} // namespace bf
