/*
 * Checks where the program keeps its per-user and shared data and its settings file. A fixture
 * points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh empty folders, so every path can be compared
 * with a known root. The folder getters must only compute paths: only createFolders makes folders,
 * and it can be run again to restore deleted ones. A derived fixture then opens
 * ApplicationProperties with the program's options. Its tests check defaults, a save and reload, a
 * value that is not a number, key case, and the choice of folder for a file browser.
 */
#include "TestEnvironment.h"
#include "core/state/DataFolders.h"
#include "core/state/SettingsFile.h"
#include "platform/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using bf::test::ScopedEnvironmentVariable;

/** Points the per-user and all-users folders at fresh, empty folders for one test. */
class StateFolders : public testing::Test
{
protected:
    // The folders are made before the variables are set, so each variable names a folder that
    // already exists and is empty.
    void SetUp() override
    {
        config = bf::test::makeFreshFolder ("config");
        data = bf::test::makeFreshFolder ("data");
        configVariable = std::make_unique<ScopedEnvironmentVariable> ("XDG_CONFIG_HOME",
                                                                      config.getFullPathName().toRawUTF8());
        dataVariable =
            std::make_unique<ScopedEnvironmentVariable> ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8());
    }

    void TearDown() override
    {
        // Destroying the scoped variables here ends their effect before the next test's SetUp sets
        // them again.
        configVariable.reset();
        dataVariable.reset();
    }

    juce::File config, data;
    std::unique_ptr<ScopedEnvironmentVariable> configVariable, dataVariable;
};

TEST_F (StateFolders, PathsAreInTheMappedPlacesAndNothingIsCreated)
{
    // Per-user data goes under the config root as Brightfen/Quindle, with Presets below it. The
    // MIDI folders go under the data root.
    EXPECT_EQ (bf::getUserDataFolder().getFullPathName(), config.getFullPathName() + "/Brightfen/Quindle");
    EXPECT_EQ (bf::getPresetsFolder().getFullPathName(),
               config.getFullPathName() + "/Brightfen/Quindle/Presets");
    EXPECT_EQ (bf::getMidiFolder().getFullPathName(), data.getFullPathName() + "/Brightfen/Quindle/MIDI");
    EXPECT_EQ (bf::getFactoryMidiFolder().getFullPathName(),
               data.getFullPathName() + "/Brightfen/Quindle/MIDI/Factory MIDI");
    EXPECT_EQ (bf::getUserMidiFolder().getFullPathName(),
               data.getFullPathName() + "/Brightfen/Quindle/MIDI/User MIDI");

    // Both roots still have no children, so computing the paths created nothing.
    EXPECT_EQ (config.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (data.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (StateFolders, CreateFoldersMakesAllFiveAndRestoresADeletedOne)
{
    bf::createFolders();

    for (const auto& folder : { bf::getUserDataFolder(),
                                bf::getPresetsFolder(),
                                bf::getMidiFolder(),
                                bf::getFactoryMidiFolder(),
                                bf::getUserMidiFolder() })
        EXPECT_TRUE (folder.isDirectory()) << folder.getFullPathName();

    // Two of the five folders are removed, and a second createFolders must bring them back, so the
    // call can be repeated.
    ASSERT_TRUE (bf::getPresetsFolder().deleteRecursively());
    ASSERT_TRUE (bf::getUserMidiFolder().deleteRecursively());
    bf::createFolders();
    EXPECT_TRUE (bf::getPresetsFolder().isDirectory());
    EXPECT_TRUE (bf::getUserMidiFolder().isDirectory());
}

TEST_F (StateFolders, ResolvedAfreshOnEveryCall)
{
    const auto before = bf::getPresetsFolder();
    const auto otherConfig = bf::test::makeFreshFolder ("otherConfig");
    ScopedEnvironmentVariable moved ("XDG_CONFIG_HOME", otherConfig.getFullPathName().toRawUTF8());

    // The getter reads the variable again on each call, so the path moves with it; a cached path
    // would still equal before.
    EXPECT_NE (bf::getPresetsFolder(), before);
    EXPECT_TRUE (bf::getPresetsFolder().isAChildOf (otherConfig));
}

TEST_F (StateFolders, AFolderThatCannotBeMadeIsLeftOut)
{
    // A file where the per-user "Brightfen" folder belongs: the user folders cannot exist, the
    // MIDI folders still can, and the paths are still returned.
    ASSERT_TRUE (config.getChildFile ("Brightfen").replaceWithText ("in the way"));
    bf::createFolders();
    EXPECT_FALSE (bf::getPresetsFolder().isDirectory());
    EXPECT_TRUE (bf::getUserMidiFolder().isDirectory());
    // The path is returned even though the folder could not be made.
    EXPECT_TRUE (bf::getPresetsFolder().isAChildOf (config));
}

class StateSettings : public StateFolders
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the settings options are applied while the variables
        // already point at the test folders.
        StateFolders::SetUp();
        properties = std::make_unique<juce::ApplicationProperties>();
        bf::applySettingsOptions (*properties);
    }

    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the settings files are closed before the
        // variables are reset.
        properties.reset();
        StateFolders::TearDown();
    }

    std::unique_ptr<juce::ApplicationProperties> properties;
};

TEST_F (StateSettings, FileLivesBesideThePerUserData)
{
    // The settings file sits in config/Brightfen, beside the Quindle data folder rather than
    // inside it.
    const auto expected = config.getChildFile ("Brightfen/Quindle.settings");
    EXPECT_EQ (bf::getSettingsFile(), expected);
    ASSERT_NE (properties->getUserSettings(), nullptr);
    EXPECT_EQ (properties->getUserSettings()->getFile(), expected);

    // The framework opens its all-users fallback from the same absolute folder: the same file,
    // which the program only reads; nothing is placed below the home or system folders.
    EXPECT_EQ (properties->getCommonSettings (false)->getFile(), expected);
}

TEST_F (StateSettings, DefaultsWhenNoFileExists)
{
    // With no file on disk, the size defaults to 500 by 600.
    EXPECT_EQ (bf::getGUIMainPanelWidth (*properties), 500);
    EXPECT_EQ (bf::getGUIMainPanelHeight (*properties), 600);

    properties.reset(); // closing without changes writes nothing
    EXPECT_FALSE (bf::getSettingsFile().exists());
}

TEST_F (StateSettings, StoredSizeIsWrittenAndReadBack)
{
    auto* settings = properties->getUserSettings();
    settings->setValue (bf::guiMainPanelWidthKey, 640);
    settings->setValue (bf::guiMainPanelHeightKey, 720);
    EXPECT_EQ (bf::getGUIMainPanelWidth (*properties), 640);
    EXPECT_EQ (bf::getGUIMainPanelHeight (*properties), 720);

    // saveIfNeeded must report a write, and closeFiles runs before parseXML so that the parser
    // reads what is on disk.
    ASSERT_TRUE (properties->saveIfNeeded());
    properties->closeFiles();

    const auto xml = juce::parseXML (bf::getSettingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));

    // Another settings object (another instance or a later session) reads the stored size.
    juce::ApplicationProperties next;
    bf::applySettingsOptions (next);
    // A separate ApplicationProperties, set up the same way, reads back 640 by 720 from the file.
    EXPECT_EQ (bf::getGUIMainPanelWidth (next), 640);
    EXPECT_EQ (bf::getGUIMainPanelHeight (next), 720);
}

TEST_F (StateSettings, NonNumericWidthReadsZero)
{
    ASSERT_TRUE (bf::getSettingsFile().create().wasOk());
    ASSERT_TRUE (bf::getSettingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                        "<PROPERTIES>\n"
                                                        "  <VALUE name=\"GUIMainPanelWidth\" val=\"wide\"/>\n"
                                                        "</PROPERTIES>\n"));

    // A value that is not a number reads as 0 rather than the default 500. The height key is
    // absent, so it still reads 600.
    EXPECT_EQ (bf::getGUIMainPanelWidth (*properties), 0);
    EXPECT_EQ (bf::getGUIMainPanelHeight (*properties), 600);
}

TEST_F (StateSettings, KeyNamesAreCaseSensitive)
{
    properties->getUserSettings()->setValue ("guimainpanelwidth", 800);
    // A key that differs only in case is a separate entry, so the width still reads the default
    // 500.
    EXPECT_EQ (bf::getGUIMainPanelWidth (*properties), 500);
}

TEST_F (StateSettings, TheFallbackNeverOverwritesTheUserFile)
{
    // Open both files, change the user one, save and close everything: the file must hold the
    // user's value afterwards (the fallback object, opened on the same file, has nothing to write).
    properties->getUserSettings()->setValue (bf::guiMainPanelWidthKey, 1000);
    ASSERT_TRUE (properties->saveIfNeeded());
    // Destroying the properties closes both files. The reload below shows the stored 1000 survived
    // that close.
    properties.reset();

    juce::ApplicationProperties next;
    bf::applySettingsOptions (next);
    EXPECT_EQ (bf::getGUIMainPanelWidth (next), 1000);
}

TEST_F (StateSettings, BrowseStartFolder)
{
    bf::createFolders();
    const auto factory = bf::getFactoryMidiFolder();
    const auto browsed = bf::test::makeFreshFolder ("browsed");

    // The browsed folder is used while it exists. An empty File, or a folder that has been
    // deleted, falls back to the factory MIDI folder.
    EXPECT_EQ (bf::getBrowseStartFolder (browsed, factory), browsed);
    EXPECT_EQ (bf::getBrowseStartFolder (juce::File(), factory), factory);

    ASSERT_TRUE (browsed.deleteRecursively());
    EXPECT_EQ (bf::getBrowseStartFolder (browsed, factory), factory);
}
} // namespace
