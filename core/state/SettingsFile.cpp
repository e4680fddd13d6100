#include "core/state/SettingsFile.h"

#include "core/state/NumberText.h"
#include "platform/Platform.h"

namespace bf
{
const char* const guiMainPanelWidthKey = "GUIMainPanelWidth";
const char* const guiMainPanelHeightKey = "GUIMainPanelHeight";

namespace
{
int getStoredSize (juce::ApplicationProperties& properties, const char* key, int valueWhenAbsent)
{
    auto* settings = properties.getUserSettings();

    if (settings == nullptr)
        return valueWhenAbsent;

    // The value may come from the fallback file, but only the user file decides whether the key
    // is there; a stored text that is not a number reads as 0.
    const int value = wrappingIntFromText (settings->getValue (key, "0"));
    return settings->containsKey (key) ? value : valueWhenAbsent;
}
} // namespace

juce::PropertiesFile::Options getSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Quindle";
    options.filenameSuffix = ".settings";
    // Absolute, so that the framework does not place the file below the home folder as it does on
    // Linux for a relative folder name.
    options.folderName = platform::getUserAppDataFolder().getChildFile ("Brightfen").getFullPathName();
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

void applySettingsOptions (juce::ApplicationProperties& properties)
{
    properties.setStorageParameters (getSettingsOptions());
}

juce::File getSettingsFile() { return getSettingsOptions().getDefaultFile(); }

int getGUIMainPanelWidth (juce::ApplicationProperties& properties)
{
    return getStoredSize (properties, guiMainPanelWidthKey, 500);
}

int getGUIMainPanelHeight (juce::ApplicationProperties& properties)
{
    return getStoredSize (properties, guiMainPanelHeightKey, 600);
}

juce::File getBrowseStartFolder (const juce::File& lastBrowsed, const juce::File& factoryFolder)
{
    if (lastBrowsed.getFullPathName().isNotEmpty() && platform::fileExists (lastBrowsed))
        return lastBrowsed;

    return factoryFolder;
}
} // namespace bf
