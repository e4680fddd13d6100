#include "core/state/DataFolders.h"

#include "platform/Platform.h"

namespace bf
{
// Every function resolves its base folder afresh, so a changed environment takes effect at once.

juce::File getUserDataFolder()
{
    return platform::getUserAppDataFolder().getChildFile ("Brightfen/Quindle/");
}

juce::File getPresetsFolder() { return getUserDataFolder().getChildFile ("Presets/"); }

juce::File getMidiFolder()
{
    return platform::getAllUsersAppDataFolder().getChildFile ("Brightfen/Quindle/").getChildFile ("MIDI/");
}

juce::File getFactoryMidiFolder() { return getMidiFolder().getChildFile ("Factory MIDI/"); }

juce::File getUserMidiFolder() { return getMidiFolder().getChildFile ("User MIDI/"); }

void createFolders()
{
    // Results are ignored: a folder that cannot be made simply does not exist.
    (void) getUserDataFolder().createDirectory();
    (void) getMidiFolder().createDirectory();
    (void) getFactoryMidiFolder().createDirectory();
    (void) getUserMidiFolder().createDirectory();
    (void) getPresetsFolder().createDirectory();
}
} // namespace bf
