#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

namespace bf
{
/** Stores the settings file's options on the shared settings object. The user file is
    <per-user application-data folder>/Brightfen/Quindle.settings, written 3 s after a change.

    The folder is given to the framework as an absolute path, which the framework takes as it
    stands for both of the files it opens; the all-users fallback therefore resolves to the same
    file as the user file. The program only ever reads that fallback and never asks for the
    common settings to be saved, so the file is written through the user settings alone. */
void applySettingsOptions (juce::ApplicationProperties& properties);

/** The options applySettingsOptions stores. */
juce::PropertiesFile::Options getSettingsOptions();

/** Where the user settings file lives. */
juce::File getSettingsFile();

/** Keys of the settings file. */
extern const char* const guiMainPanelWidthKey;  // "GUIMainPanelWidth"
extern const char* const guiMainPanelHeightKey; // "GUIMainPanelHeight"

/** The editor width stored in the user settings (the options must have been applied), or 500 when
    the user file lacks the key. A stored text that is not a number gives 0. */
int getGUIMainPanelWidth (juce::ApplicationProperties& properties);

/** The editor height, as getGUIMainPanelWidth, or 600 when the user file lacks the key. */
int getGUIMainPanelHeight (juce::ApplicationProperties& properties);

/** The folder the MIDI browser opens in: lastBrowsed when its path is not empty and something
    exists there, otherwise the factory MIDI folder. */
juce::File getBrowseStartFolder (const juce::File& lastBrowsed, const juce::File& factoryFolder);
} // namespace bf
