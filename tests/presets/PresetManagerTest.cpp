/*
 * Checks PresetManager through a real QuindleAudioProcessor: each case drives listing, naming,
 * saving and loading, then compares the files in the presets folder and the manager's reports with
 * the processor's own getStateInformation block. The fixture hands every test an empty presets
 * folder, and table-driven tests clear it again per case so no case sees another's files. Helpers
 * in the anonymous namespaces build on-disk conditions the manager must cope with: a process-wide
 * file size limit for failing writes, and links, pipes, sockets and oversized sparse files at a
 * preset's path. A concurrent test reads host state on another thread while presets are saved and
 * loaded.
 */
#include "core/presets/PresetManager.h"
#include "SpecialFiles.h"
#include "TestEnvironment.h"
#include "Watchdog.h"
#include "core/state/DataFolders.h"
#include "core/state/StateBlock.h"
#include "platform/ScopedEnvironmentVariable.h"
#include "plugin/QuindleAudioProcessor.h"
#include "state/HostStateFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <sys/resource.h>

namespace bf
{
namespace
{
/** A processor with its manager, over an empty presets folder. */
class PresetManagerTest : public ::testing::Test
{
protected:
    // The folder is removed and recreated before the processor exists, so the manager's first scan
    // sees no files from earlier runs. The manager is the processor's own shared instance, and the
    // assertion ends the test at once if the processor has none.
    void SetUp() override
    {
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();
        processor = std::make_unique<QuindleAudioProcessor>();
        manager = processor->presetManager;
        ASSERT_NE (manager, nullptr);
    }

    // The fixture's share of the manager is dropped before the processor is destroyed, so the
    // manager does not outlive the processor through this pointer; the folder goes last, once
    // nothing can write into it.
    void TearDown() override
    {
        manager.reset();
        processor.reset();
        getPresetsFolder().deleteRecursively();
    }

    /** A preset file with the given content (by default: a real state block). */
    juce::File makePresetFile (const juce::String& fileName)
    {
        // The file holds the processor's current state block, so it loads as a valid preset. The
        // name is used verbatim, extension included, so callers can also make files the manager
        // must not list.
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        auto file = getPresetsFolder().getChildFile (fileName);
        file.replaceWithData (block.getData(), block.getSize());
        return file;
    }

    // Reads the list as the manager holds it, with extensions, in the manager's order; it does not
    // refresh, so files made since the last scan appear only after refreshPresetList or a save.
    juce::StringArray listedNames()
    {
        juce::StringArray names;
        for (const auto& file : manager->getPresetFiles())
            names.add (file.getFileName());
        return names;
    }

    // Owned by the fixture; destroyed in TearDown after the manager pointer is released.
    std::unique_ptr<QuindleAudioProcessor> processor;
    // Shared with the processor.
    std::shared_ptr<PresetManager> manager;
};
} // namespace

TEST_F (PresetManagerTest, StartsWithTheStateNameAndNothingLoaded)
{
    // A fresh manager reports "Untitled", no loaded preset and an empty list; out-of-range
    // indices, including -1, give an empty name rather than failing.
    EXPECT_EQ (manager->getCurrentPresetName(), "Untitled");
    EXPECT_FALSE (manager->isPresetLoaded());
    EXPECT_TRUE (manager->getPresetFiles().isEmpty());
    EXPECT_EQ (manager->getPresetName (0), "");
    EXPECT_EQ (manager->getPresetName (-1), "");
}

// The extension is matched without regard to case, so "Loud.QDL" is listed, while a .txt file and
// a folder named with the extension are not.
TEST_F (PresetManagerTest, ListIsSortedByUpperCasedCharacterCodes)
{
    for (const char* name : { "Pad.qdl",
                              "Pad 2.qdl",
                              "Pad2.qdl",
                              "Pad_2.qdl",
                              "10.qdl",
                              "9.qdl",
                              "b.qdl",
                              "_c.qdl",
                              "Loud.QDL",
                              ".qdl" })
        makePresetFile (name);

    // Not presets: another extension, and a folder with the extension.
    makePresetFile ("notes.txt");
    getPresetsFolder().getChildFile ("folder.qdl").createDirectory();

    // Order follows upper-cased character codes, not numbers: "10" precedes "9" because '1' (49) <
    // '9' (57); "b" becomes 'B' (66) and precedes "Loud"; among the Pad names, space (32) < '.'
    // (46) < '2' (50) < '_' (95); "_c" comes last because '_' (95) sorts after 'P' (80).
    manager->refreshPresetList();
    EXPECT_EQ (listedNames(),
               juce::StringArray (".qdl",
                                  "10.qdl",
                                  "9.qdl",
                                  "b.qdl",
                                  "Loud.QDL",
                                  "Pad 2.qdl",
                                  "Pad.qdl",
                                  "Pad2.qdl",
                                  "Pad_2.qdl",
                                  "_c.qdl"));

    // The extension is stripped for display, except for a file named only ".qdl", which keeps its
    // whole name; index 10 equals the list size and so is out of range.
    EXPECT_EQ (manager->getPresetName (0), ".qdl");
    EXPECT_EQ (manager->getPresetName (4), "Loud");
    EXPECT_EQ (manager->getPresetName (5), "Pad 2");
    EXPECT_EQ (manager->getPresetName (10), "");
}

TEST_F (PresetManagerTest, PresetNameOfAFile)
{
    // Only the last extension goes: "a.b.qdl" gives "a.b"; a name made only of the extension is
    // kept whole, and a file without one is returned unchanged.
    EXPECT_EQ (PresetManager::getPresetNameOfFile (juce::File ("/p/Pad.qdl")), "Pad");
    EXPECT_EQ (PresetManager::getPresetNameOfFile (juce::File ("/p/a.b.qdl")), "a.b");
    EXPECT_EQ (PresetManager::getPresetNameOfFile (juce::File ("/p/.qdl")), ".qdl");
    EXPECT_EQ (PresetManager::getPresetNameOfFile (juce::File ("/p/noext")), "noext");
}

// One uniqueness case: the current name set on the manager, the files present before asking, and
// the name getUniquePresetName must return.
struct UniqueCase
{
    const char* current;
    std::vector<const char*> existing;
    const char* expected;
};

TEST_F (PresetManagerTest, UniqueNames)
{
    // A free name is kept; a taken one gets "(2)", or the next free count. An existing numeric
    // suffix is counted up ("Pad(7)" to "Pad(8)"), even past the int range; a non-numeric one such
    // as "(x)" gets "(2)" appended. Dotted, path-like and "~" names fall back to "Untitled", while
    // an empty name taken as ".qdl" becomes "(2)".
    const UniqueCase cases[] = {
        { "Pad", {}, "Pad" },
        { "Pad", { "Pad.qdl" }, "Pad(2)" },
        { "Pad", { "Pad.qdl", "Pad(2).qdl" }, "Pad(3)" },
        { "Pad(7)", { "Pad(7).qdl" }, "Pad(8)" },
        { "Pad(7)", {}, "Pad(7)" },
        { "Pad (x)", { "Pad (x).qdl" }, "Pad (x)(2)" },
        { "Pad(2147483647)", { "Pad(2147483647).qdl" }, "Pad(2147483648)" },
        { "Song.v2", {}, "Untitled" },
        { "", { ".qdl" }, "(2)" },
        { "../Escape", {}, "Untitled" },
        { "/abs/path", {}, "Untitled" },
        { "~", {}, "Untitled" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.current);
        // Each case starts from an empty folder, so files made for an earlier case cannot push the
        // count up.
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();
        for (auto* name : c.existing)
            makePresetFile (name);

        // getUniquePresetName works from the current name only, so it is set first.
        manager->setCurrentPresetName (c.current);
        EXPECT_EQ (manager->getUniquePresetName(), c.expected);
    }
}

TEST_F (PresetManagerTest, SavedPresetHoldsExactlyTheHostStateBlock)
{
    processor->state.sliceSize->setValue (8.0f);
    // Saving sets the name in both manager and processor state and marks the preset as loaded.
    manager->savePreset ("Pad");

    const auto file = getPresetsFolder().getChildFile ("Pad.qdl");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (manager->isPresetLoaded());
    EXPECT_EQ (manager->getCurrentPresetName(), "Pad");
    EXPECT_EQ (processor->state.presetName, "Pad");

    // The block is taken after the save and matches the file byte for byte, which shows the new
    // name was already in the state when the file was written.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    EXPECT_EQ (test::contentOf (file), block);

    // The block parses as XML whose presetName attribute carries the saved name.
    const auto xml = StateBlock::read (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Pad");
    EXPECT_EQ (listedNames(), juce::StringArray ("Pad.qdl"));
}

TEST_F (PresetManagerTest, SavingOverAPresetReplacesIt)
{
    // The old file is 60000 bytes, far longer than a state block, so any bytes left past the new
    // block's end would break the equality below.
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Pad.qdl").replaceWithText (
        juce::String::repeatedString ("old", 20000)));
    manager->refreshPresetList();

    processor->state.sliceSize->setValue (2.0f);
    manager->savePreset ("Pad");

    juce::MemoryBlock block;
    processor->getStateInformation (block);
    EXPECT_EQ (test::contentOf (getPresetsFolder().getChildFile ("Pad.qdl")), block);
    EXPECT_EQ (listedNames(), juce::StringArray ("Pad.qdl"));
}

TEST_F (PresetManagerTest, DottedOrEmptyNamesSaveUnderAUniqueName)
{
    makePresetFile ("Pad.qdl");
    manager->refreshPresetList();
    // Dotted or empty asked names are replaced by the unique form of the current name: "Pad" is
    // taken, so the first save writes "Pad(2)" and makes it current.
    manager->setCurrentPresetName ("Pad");

    manager->savePreset ("my.preset");
    EXPECT_TRUE (getPresetsFolder().getChildFile ("Pad(2).qdl").existsAsFile());
    EXPECT_EQ (manager->getCurrentPresetName(), "Pad(2)");

    // Current is now "Pad(2)", which exists, so the empty name counts its suffix up to "Pad(3)".
    manager->savePreset ("");
    EXPECT_TRUE (getPresetsFolder().getChildFile ("Pad(3).qdl").existsAsFile());

    // A dotted current name falls back to "Untitled", replacing an earlier preset of that name.
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Untitled.qdl").replaceWithText ("old"));
    // A dotted current name resolves to "Untitled", and the existing "Untitled.qdl" is overwritten
    // with the state block, not given a "(2)".
    manager->setCurrentPresetName ("v1.0");
    manager->savePreset ("x.y");
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    EXPECT_EQ (test::contentOf (getPresetsFolder().getChildFile ("Untitled.qdl")), block);
    EXPECT_EQ (manager->getCurrentPresetName(), "Untitled");
}

TEST_F (PresetManagerTest, NamesThatWouldLeaveThePresetsFolderAreNeverUsedAsPaths)
{
    const auto dataFolder = getUserDataFolder();
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto tmp = juce::File ("/tmp");
    // A recursive snapshot of everything beside the user data folder; after the loop, any new
    // entry outside "Quindle/Presets/" counts as a write that escaped.
    const auto outsideBefore = test::entriesOf (dataFolder.getParentDirectory(), true);

    for (const char* name : { "../Escape",
                              "../../Escape",
                              "/tmp/quindle-abs-preset",
                              "sub/dir",
                              "back\\slash",
                              "~",
                              "~/home-preset",
                              "~root",
                              "line\nbreak" })
    {
        SCOPED_TRACE (name);
        // Each name is refused as a preset name and never reported as existing, so it never
        // becomes a path.
        EXPECT_FALSE (PresetManager::isUsablePresetName (name));
        EXPECT_FALSE (manager->presetExists (name));

        // Each save falls back to the unique form of the current name: the first writes "Safe",
        // later ones "Safe(2)" and up, which is why only the first four characters are compared.
        manager->setCurrentPresetName ("Safe");
        manager->savePreset (name);
        EXPECT_EQ (manager->getCurrentPresetName().substring (0, 4), "Safe");

        // Loading by such a name finds nothing and reads nothing.
        manager->loadPreset (name);
        // Loading an unlisted name reads nothing, yet the requested name becomes current.
        EXPECT_EQ (manager->getCurrentPresetName(), name);
    }

    EXPECT_FALSE (tmp.getChildFile ("quindle-abs-preset.qdl").exists());
    EXPECT_FALSE (home.getChildFile ("home-preset.qdl").exists());

    // Everything that was written lies inside the presets folder, under the fallback names.
    auto outsideAfter = test::entriesOf (dataFolder.getParentDirectory(), true);
    juce::StringArray unexpected;
    for (const auto& path : outsideAfter)
        if (!outsideBefore.contains (path) && !path.startsWith ("Quindle/Presets/"))
            unexpected.add (path);
    EXPECT_TRUE (unexpected.isEmpty()) << unexpected.joinIntoString (", ");
    // The first fallback save wrote this file inside the presets folder.
    EXPECT_TRUE (getPresetsFolder().getChildFile ("Safe.qdl").existsAsFile());
}

TEST_F (PresetManagerTest, LoadingRestoresTheStateAndTheName)
{
    processor->state.sliceSize->setValue (8.0f);
    processor->state.transposeSemitones->setValue (5.0f);
    manager->savePreset ("Pad");

    // resetToDefault puts sliceSize back to 4, the name back to "Untitled" and clears the loaded
    // flag.
    manager->resetToDefault();
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 4.0f);
    EXPECT_EQ (manager->getCurrentPresetName(), "Untitled");
    EXPECT_FALSE (manager->isPresetLoaded());

    manager->loadPreset ("Pad");
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 8.0f);
    EXPECT_FLOAT_EQ (processor->state.transposeSemitones->getValue(), 5.0f);
    EXPECT_EQ (processor->state.presetName, "Pad");
    EXPECT_EQ (manager->getCurrentPresetName(), "Pad");
    EXPECT_TRUE (manager->isPresetLoaded());

    manager->resetToDefault();
    // Index 0 is "Pad", the only listed preset, so loading by index restores the same state.
    manager->loadPresetAt (0);
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 8.0f);
    EXPECT_TRUE (manager->isPresetLoaded());
}

TEST_F (PresetManagerTest, LoadingComparesNamesWithTheirLetterCase)
{
    manager->savePreset ("Pad");
    manager->resetToDefault();
    processor->state.sliceSize->setValue (16.0f);

    // "pad" does not match the listed "Pad", so no state is restored (sliceSize stays 16), but the
    // asked name still becomes current in both manager and state, and the flag stays off.
    manager->loadPreset ("pad");
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 16.0f);
    EXPECT_EQ (manager->getCurrentPresetName(), "pad");
    EXPECT_EQ (processor->state.presetName, "pad");
    EXPECT_FALSE (manager->isPresetLoaded());
}

TEST_F (PresetManagerTest, APresetDeletedSinceTheScanLoadsNothing)
{
    // resetToDefault sets the name to "Untitled", so "Current" is set again after it.
    manager->savePreset ("Gone");
    manager->setCurrentPresetName ("Current");
    manager->resetToDefault();
    manager->setCurrentPresetName ("Current");
    processor->state.sliceSize->setValue (16.0f);
    // The file goes behind the manager's back; "Gone" remains in its list from the save.
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Gone.qdl").deleteFile());

    // A listed name whose file is gone changes neither name, state nor flag, unlike an unlisted
    // name, which still becomes current.
    manager->loadPreset ("Gone");
    EXPECT_EQ (manager->getCurrentPresetName(), "Current");
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 16.0f);
    EXPECT_FALSE (manager->isPresetLoaded());

    // Out-of-range indices in either direction leave everything as it was.
    manager->loadPresetAt (5);
    manager->loadPresetAt (-1);
    EXPECT_EQ (manager->getCurrentPresetName(), "Current");
    EXPECT_FALSE (manager->isPresetLoaded());
}

TEST_F (PresetManagerTest, ExistenceIsTheFileOfExactlyThatName)
{
    makePresetFile ("Pad.qdl");
    makePresetFile ("a*b.qdl");
    // A folder with the preset extension must not count as a preset.
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Folder.qdl").createDirectory());

    // Existence is an exact, case-sensitive match: wildcard characters are taken literally ("a*b"
    // exists, "P*" does not), trailing spaces are not trimmed, prefixes do not match, and a folder
    // never counts.
    const struct
    {
        const char* name;
        bool exists;
    } cases[] = { { "Pad", true },  { "pad", false }, { "PAD", false }, { "P*", false },    { "*", false },
                  { "P?d", false }, { "?ad", false }, { "Pa", false },  { "Pad ", false },  { "Lead", false },
                  { "a*b", true },  { "a?b", false }, { "a*", false },  { "Folder", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (manager->presetExists (c.name), c.exists);
    }
}

TEST_F (PresetManagerTest, SavingUnderANameThatDiffersOnlyInLetterCaseKeepsBothFiles)
{
    processor->state.sliceSize->setValue (8.0f);
    manager->savePreset ("Pad");
    processor->state.sliceSize->setValue (16.0f);

    // What the preset bar asks before it saves: no overwrite question for "pad".
    ASSERT_FALSE (manager->presetExists ("pad"));
    manager->savePreset ("pad");

    // Both files, listed once each (they compare equal in the list's order, so either may be first).
    const auto names = listedNames();
    EXPECT_EQ (names.size(), 2);
    EXPECT_TRUE (names.contains ("Pad.qdl", false)) << names.joinIntoString (", ");
    EXPECT_TRUE (names.contains ("pad.qdl", false)) << names.joinIntoString (", ");
    EXPECT_TRUE (manager->presetExists ("Pad"));
    EXPECT_TRUE (manager->presetExists ("pad"));

    // Each file holds its own state: "Pad" holds 8, "pad" holds 16.
    manager->loadPreset ("Pad");
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 8.0f);
    manager->loadPreset ("pad");
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 16.0f);
}

// prepare runs after the successful "Before" save and sets up what makes the next save fail.
struct RefusedSaveCase
{
    const char* what;
    juce::String name;
    std::function<void()> prepare;
};

TEST_F (PresetManagerTest, ASaveTheFileSystemRefusesLeavesNothingLoaded)
{
    // A 300-character file name, and a non-empty folder already at "Taken.qdl", both make the
    // write fail.
    const std::vector<RefusedSaveCase> cases = {
        { "a name longer than a file name may be", juce::String::repeatedString ("n", 300), [] {} },
        { "a folder of that name holding a file",
          "Taken",
          []
          { ASSERT_TRUE (getPresetsFolder().getChildFile ("Taken.qdl").getChildFile ("inside").create()); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();

        // A preset saved before: the flag is set, as it is after every save that was written.
        manager->savePreset ("Before");
        ASSERT_TRUE (manager->isPresetLoaded());
        c.prepare();

        // The refused save still makes the asked name current in manager and state, but clears the
        // flag and lists nothing new.
        manager->savePreset (c.name);

        EXPECT_FALSE (manager->isPresetLoaded()) << "nothing of that name is on disk to overwrite";
        EXPECT_EQ (manager->getCurrentPresetName(), c.name);
        EXPECT_EQ (processor->state.presetName, c.name);
        EXPECT_FALSE (manager->presetExists (c.name));
        EXPECT_EQ (listedNames(), juce::StringArray ({ "Before.qdl" }));

        // The next save that the file system accepts sets the flag again.
        manager->savePreset ("After");
        EXPECT_TRUE (manager->isPresetLoaded());
    }
}

namespace
{
/** While alive, no file of this process can grow past the given size: a write beyond it fails as
    on a full disk (the signal such a write raises is ignored meanwhile). */
class FileSizeLimit
{
public:
    // Only the soft limit changes; the whole previous limit is kept for restoring. With SIGXFSZ
    // ignored, a write past the limit returns an error instead of ending the process. applied is
    // false when setrlimit refuses, and callers assert on it.
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &saved);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limit = saved;
        limit.rlim_cur = bytes;
        applied = setrlimit (RLIMIT_FSIZE, &limit) == 0;
    }

    // The limit is lifted before the old handler returns, so no write can meet the low limit with
    // the signal's default action back in place.
    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
    }

    // True when setrlimit accepted the lowered limit.
    bool applied = false;

private:
    // The limits in force before construction, restored whole.
    rlimit saved{};
    // The SIGXFSZ handler in force before construction.
    void (*previousHandler) (int) = nullptr;
};

/** The names of everything in the presets folder, hidden files included, sorted. */
juce::StringArray presetsFolderContents()
{
    // Non-recursive, folders and hidden entries included, sorted case-sensitively, so any leftover
    // written beside a preset shows up.
    juce::StringArray names;
    for (const auto& file :
         getPresetsFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());
    names.sort (false);
    return names;
}

struct FailedOverwriteCase
{
    const char* what;
    // Size in bytes of the old preset written before the failing save.
    int oldSize;
    // When true, the limit is half the new block's size, so the write fails part-way; otherwise it
    // is 0 and no byte can be written.
    bool limitIsHalfTheNewBlock;
};
} // namespace

TEST_F (PresetManagerTest, AnOverwriteThatCannotBeWrittenLeavesTheOldPresetAsItWas)
{
    const std::vector<FailedOverwriteCase> cases = {
        { "a full disk: not one byte can be written", 100, false },
        { "a disk that fills part-way through the preset", 100, true },
        { "an old preset larger than anything that can still be written", 60000, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();

        const auto file = getPresetsFolder().getChildFile ("Pad.qdl");
        juce::MemoryBlock oldBytes;
        // The old bytes repeat the 11-character pattern "old preset\n", indexed by i % 11, up to
        // oldSize bytes.
        for (int i = 0; i < c.oldSize; ++i)
            oldBytes.append (&"old preset\n"[i % 11], 1);
        ASSERT_TRUE (file.replaceWithData (oldBytes.getData(), oldBytes.getSize()));
        manager->refreshPresetList();
        // Loading sets the flag even though these bytes are not a state block, so the test can see
        // the failed save clear it.
        manager->loadPreset ("Pad");
        ASSERT_TRUE (manager->isPresetLoaded());

        processor->state.sliceSize->setValue (2.0f);
        juce::MemoryBlock newBlock;
        processor->getStateInformation (newBlock);

        {
            // The limit is scoped to the save alone; it applies to the whole process, so it must
            // be lifted before the checks and the retry write anything.
            const FileSizeLimit limit (c.limitIsHalfTheNewBlock ? newBlock.getSize() / 2 : 0);
            ASSERT_TRUE (limit.applied);
            manager->savePreset ("Pad");
        }

        // In the third case the old file is 60000 bytes, more than the limit allows, yet it
        // survives unchanged, with no partial or extra file beside it.
        EXPECT_EQ (test::contentOf (file), oldBytes) << "the old preset is kept byte for byte";
        EXPECT_EQ (presetsFolderContents(), juce::StringArray ("Pad.qdl")) << "nothing begun is left behind";
        EXPECT_EQ (listedNames(), juce::StringArray ("Pad.qdl"));
        EXPECT_FALSE (manager->isPresetLoaded());
        EXPECT_EQ (manager->getCurrentPresetName(), "Pad");

        // Once the disk takes the bytes again, the same save replaces the preset.
        manager->savePreset ("Pad");
        processor->getStateInformation (newBlock);
        EXPECT_EQ (test::contentOf (file), newBlock);
        EXPECT_EQ (presetsFolderContents(), juce::StringArray ("Pad.qdl"));
        EXPECT_TRUE (manager->isPresetLoaded());
    }
}

struct OverwriteCase
{
    const char* what;
    // Puts something at the preset's path before the scan.
    std::function<void (const juce::File& target)> prepare;
};

TEST_F (PresetManagerTest, AnOverwriteLeavesExactlyTheNewPresetFile)
{
    // A sibling of the presets folder, outside it, used as a link target.
    const auto elsewhere = getPresetsFolder().getSiblingFile ("Elsewhere.qdl");
    const std::vector<OverwriteCase> cases = {
        { "a preset shorter than the new one",
          [] (const juce::File& target) { ASSERT_TRUE (target.replaceWithText ("old")); } },
        { "a preset longer than the new one",
          [] (const juce::File& target)
          { ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("old", 20000))); } },
        { "an empty folder of the preset's name",
          [] (const juce::File& target) { ASSERT_TRUE (target.createDirectory()); } },
        { "a link to a file outside the presets folder",
          [elsewhere] (const juce::File& target)
          {
              ASSERT_TRUE (elsewhere.replaceWithText ("not a preset"));
              // Makes target a symbolic link pointing at elsewhere, replacing anything already
              // there.
              ASSERT_TRUE (elsewhere.createSymbolicLink (target, true));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();
        const auto target = getPresetsFolder().getChildFile ("Pad.qdl");
        c.prepare (target);
        manager->refreshPresetList();

        processor->state.sliceSize->setValue (8.0f);
        // Whatever was at the path before (shorter or longer file, empty folder or link), the save
        // leaves one regular file holding exactly the new block.
        manager->savePreset ("Pad");

        juce::MemoryBlock block;
        processor->getStateInformation (block);
        EXPECT_FALSE (target.isSymbolicLink());
        EXPECT_EQ (test::contentOf (target), block);
        EXPECT_EQ (presetsFolderContents(), juce::StringArray ("Pad.qdl"));
        EXPECT_EQ (listedNames(), juce::StringArray ("Pad.qdl"));
        EXPECT_TRUE (manager->isPresetLoaded());
    }

    // Saving over the link replaced the link itself, leaving the file it pointed to untouched.
    EXPECT_EQ (elsewhere.loadFileAsString(), "not a preset");
    elsewhere.deleteFile();
}

TEST_F (PresetManagerTest, AGarbagePresetFileLeavesTheRestoreDefaults)
{
    // The file is listed but does not parse as a state block.
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Broken.qdl").replaceWithText ("not a state block"));
    manager->refreshPresetList();
    processor->state.sliceSize->setValue (16.0f);

    // The state falls back to defaults (sliceSize 4, state name "Untitled"), while the manager
    // reports "Broken" as current and loaded: the two names differ here.
    manager->loadPreset ("Broken");
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 4.0f);
    EXPECT_EQ (processor->state.presetName, "Untitled");
    EXPECT_EQ (manager->getCurrentPresetName(), "Broken");
    EXPECT_TRUE (manager->isPresetLoaded());
}

TEST_F (PresetManagerTest, HostSavesWhileAPresetIsSaved)
{
    // The host asks for the state on a thread of its own while the message thread saves presets.
    std::atomic<bool> done{ false };
    // Counts host reads whose block parsed.
    std::atomic<int> goodBlocks{ 0 };

    // The host thread reads state in a loop until done is set, checking each block parses.
    std::thread host (
        [&]
        {
            while (!done)
            {
                juce::MemoryBlock block;
                processor->getStateInformation (block);
                if (StateBlock::read (block.getData(), (int) block.getSize()) != nullptr)
                    ++goodBlocks;
            }
        });

    for (int i = 0; i < 20; ++i)
    {
        // sliceSize cycles through 1 to 8, so saved and loaded states keep changing while the host
        // reads.
        processor->state.sliceSize->setValue ((float) (1 + i % 8));
        manager->savePreset ("Busy");
        manager->loadPreset ("Busy");
    }

    done = true;
    host.join();
    // At least one host read produced a parsable block while saves and loads ran.
    EXPECT_GT (goodBlocks.load(), 0);
    EXPECT_TRUE (getPresetsFolder().getChildFile ("Busy.qdl").existsAsFile());
}

//==============================================================================
namespace
{
struct HostilePresetCase
{
    const char* what;
    /** Makes the entry at the preset's path (the file is listed first, as a regular file). */
    std::function<bool (const juce::File&)> make;
    // The result loadPreset must return for that entry.
    PresetManager::LoadResult expected;
};
} // namespace

TEST_F (PresetManagerTest, APresetThatIsNotARegularFileOfABoundedSizeIsRefusedUnreadAndChangesNothing)
{
    // Deletes the listed file and puts a symbolic link to target at its path; false if either step
    // fails.
    const auto linkTo = [] (const char* target)
    {
        return [target] (const juce::File& f)
        { return f.deleteFile() && juce::File (target).createSymbolicLink (f, true); };
    };
    // Deletes the listed file, then runs make at the same path.
    const auto replacedBy = [] (std::function<bool (const juce::File&)> make)
    { return [make] (const juce::File& f) { return f.deleteFile() && make (f); }; };

    // Links to endless devices, a pipe, a sparse file one byte over kMaxPresetFileBytes, a folder
    // and a vanished file: all must be refused without reading.
    const std::vector<HostilePresetCase> cases = {
        { "a link to /dev/zero", linkTo ("/dev/zero"), PresetManager::LoadResult::notRegularFile },
        { "a link to /dev/urandom", linkTo ("/dev/urandom"), PresetManager::LoadResult::notRegularFile },
        { "a named pipe", replacedBy (test::makeFifo), PresetManager::LoadResult::notRegularFile },
        { "a sparse file one byte over the bound",
          replacedBy ([] (const juce::File& f)
                      { return test::makeSparseFile (f, PresetManager::kMaxPresetFileBytes + 1); }),
          PresetManager::LoadResult::tooLarge },
        { "a folder put there after the scan",
          replacedBy ([] (const juce::File& f) { return f.createDirectory().wasOk(); }),
          PresetManager::LoadResult::notRegularFile },
        { "a file deleted after the scan",
          [] (const juce::File& f) { return f.deleteFile(); },
          PresetManager::LoadResult::missing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();

        // The state as the user has it: a saved preset, then an edit.
        processor->state.sliceSize->setValue (16.0f);
        // The save sets name "Kept" and the flag; the edit after it goes into the before block, so
        // even a restore of the last save would show.
        manager->savePreset ("Kept");
        processor->state.transposeSemitones->setValue (5.0f);
        juce::MemoryBlock before;
        processor->getStateInformation (before);

        // Made and scanned as a regular file first, then replaced, so the checks must happen when
        // the load opens the path.
        const auto file = makePresetFile ("Hostile.qdl");
        manager->refreshPresetList();
        ASSERT_TRUE (c.make (file));

        // If the load blocks, the watchdog's callback releases any FIFO reader waiting on the
        // file; stop() returning true is read as the load having waited.
        test::Watchdog watchdog (10000, [file] { test::releaseFifoReader (file); });
        const auto result = manager->loadPreset ("Hostile");
        EXPECT_FALSE (watchdog.stop()) << "the load waited";

        EXPECT_EQ (result, c.expected);
        juce::MemoryBlock after;
        processor->getStateInformation (after);
        // Byte-for-byte equal state, with name and flag unchanged from the save.
        EXPECT_EQ (after, before) << "the state is as it was";
        EXPECT_EQ (manager->getCurrentPresetName(), "Kept");
        EXPECT_TRUE (manager->isPresetLoaded()) << "from the save before";
        file.deleteRecursively();
    }
}

TEST_F (PresetManagerTest, APresetSocketIsRefusedUnread)
{
    // A socket's path must be short: the presets folder moves to a short folder of its own.
    const auto config = test::makeFreshFolder ("c");
    // Unix socket paths have a short length limit, so the config home, and with it the presets
    // folder, moves to a short fresh folder for this test.
    const test::ScopedEnvironmentVariable xdg ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8());
    getPresetsFolder().createDirectory();

    // Listed as a regular file, then replaced by a socket (the folder scan does not list sockets).
    const auto file = makePresetFile ("S.qdl");
    manager->refreshPresetList();
    // The listed file is replaced by a bound socket at the same path.
    ASSERT_TRUE (file.deleteFile());
    const test::BoundSocket socket (file);

    // The test is skipped, not failed, where no socket can be bound.
    if (!socket.bound)
        GTEST_SKIP() << "no socket can be bound in " << getPresetsFolder().getFullPathName();

    processor->state.sliceSize->setValue (16.0f);

    test::Watchdog watchdog (10000, {});
    EXPECT_EQ (manager->loadPreset ("S"), PresetManager::LoadResult::notRegularFile);
    EXPECT_FALSE (watchdog.stop());
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 16.0f);
}

TEST_F (PresetManagerTest, LoadsTellWhatHappened)
{
    manager->savePreset ("Pad");
    // Load results: loaded for a listed preset, by name or index; notListed for a name not in the
    // list; missing for an index past the end.
    EXPECT_EQ (manager->loadPreset ("Pad"), PresetManager::LoadResult::loaded);
    EXPECT_EQ (manager->loadPresetAt (0), PresetManager::LoadResult::loaded);
    EXPECT_EQ (manager->loadPreset ("Other"), PresetManager::LoadResult::notListed);
    EXPECT_EQ (manager->loadPresetAt (7), PresetManager::LoadResult::missing);
}

TEST_F (PresetManagerTest, TheBoundHoldsTheLargestStateThePluginWrites)
{
    // The MIDI text of the largest file the reader takes, every byte written as "255 ", with
    // room for the rest of the state; and no more than a state restore can take.
    EXPECT_GE (PresetManager::kMaxPresetFileBytes, 4 * (juce::int64) kMaxMidiFileBytes + 4 + 9 + 65536);
    EXPECT_LE (PresetManager::kMaxPresetFileBytes, (juce::int64) std::numeric_limits<int>::max());

    // A real preset with a song in it is far below the bound and loads.
    processor->loadMidiFile (
        test::writeFixtureFile (test::makeStateTestFile(), "song.mid").getFullPathName());
    // The preset is saved with sliceSize at its default of 4; the change to 16 afterwards lets the
    // load show it was restored.
    manager->savePreset ("Song");
    processor->state.sliceSize->setValue (16.0f);
    EXPECT_EQ (manager->loadPreset ("Song"), PresetManager::LoadResult::loaded);
    EXPECT_FLOAT_EQ (processor->state.sliceSize->getValue(), 4.0f);
    // The MIDI file's name is restored along with the parameters.
    EXPECT_EQ (processor->state.getMidiFileName(), "song.mid");
}

//==============================================================================
struct SaveReportCase
{
    const char* what;
    juce::String current;
    // The name passed to canSaveUnder and savePreset.
    juce::String asked;
    std::vector<const char*> existing;
    // Whether the save should write a file.
    bool saved;
    // The name used on success; empty when the save fails.
    juce::String savedAs;
};

TEST_F (PresetManagerTest, SavesTellTheNameTheyUsedAndWhyTheyFailed)
{
    // Unusable names fall back to the unique form of the current name: "a/b" with "Pad.qdl"
    // present gives "Pad(2)", "../x" and "v1.3" give "Pad", and an empty name gives "Pad(3)". A
    // dotted name is kept only when it exactly matches an existing preset; "V1.2" falls back, and
    // a dotted current name resolves to "Untitled".
    const std::vector<SaveReportCase> cases = {
        { "a plain name", "Pad", "Lead", {}, true, "Lead" },
        { "a name with a slash", "Pad", "a/b", { "Pad.qdl" }, true, "Pad(2)" },
        { "a name leaving the folder", "Pad", "../x", {}, true, "Pad" },
        { "a new dotted name", "Pad", "v1.3", {}, true, "Pad" },
        { "an empty name", "Pad", "", { "Pad.qdl", "Pad(2).qdl" }, true, "Pad(3)" },
        { "the dotted name of a preset that is there", "v1.2", "v1.2", { "v1.2.qdl" }, true, "v1.2" },
        { "the dotted name of a preset in other letters", "v1.2", "V1.2", { "v1.2.qdl" }, true, "Untitled" },
        { "a name too long for the file system",
          "Pad",
          juce::String::repeatedString ("n", 300),
          {},
          false,
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();

        for (auto* name : c.existing)
            makePresetFile (name);

        manager->refreshPresetList();
        manager->setCurrentPresetName (c.current);
        // canSaveUnder is true when the asked name would be used as given, and also for the
        // over-long name, which fails only at the file system.
        EXPECT_EQ (manager->canSaveUnder (c.asked), c.savedAs == c.asked || !c.saved);

        const auto result = manager->savePreset (c.asked);
        // On failure, the report carries the asked name, not a fallback.
        const auto expectedName = c.saved ? c.savedAs : c.asked;
        EXPECT_EQ (result.saved, c.saved);
        EXPECT_EQ (result.name, expectedName);
        // An error text is given exactly when nothing was saved.
        EXPECT_EQ (result.error.isEmpty(), c.saved) << result.error;
        EXPECT_EQ (getPresetsFolder().getChildFile (expectedName + ".qdl").existsAsFile(), c.saved);

        if (c.saved)
        {
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            EXPECT_EQ (test::contentOf (getPresetsFolder().getChildFile (expectedName + ".qdl")), block);
        }
    }
}

} // namespace bf
