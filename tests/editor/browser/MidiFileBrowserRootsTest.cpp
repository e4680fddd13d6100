// The browser's named folders: what the drop-down holds and shows for the states a browser can
// start from, what entering folders adds, the display names, the folder written back into the
// state after every kind of move, the go-up button, hidden files and the base class's own roots.

#include "BrowserTestSupport.h"

#include "TestEnvironment.h"
#include "core/state/DataFolders.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace bf::test
{
namespace
{
using Items = std::vector<std::string>;

/** Folders of one test below a fresh folder; the MIDI folders are the sandbox's own. */
struct Folders
{
    // Each Folders object gets a new base folder of its own, so the paths of different tests and
    // cases never meet.
    juce::File base = makeFreshFolder ("browser-");

    // Returns the folder at the relative path under base, creating it and any missing parents;
    // calling it again for the same path gives the same folder, which is how a case's root
    // function names the folder its prepare step made.
    juce::File at (const juce::String& relative) const
    {
        auto folder = base.getChildFile (relative);
        folder.createDirectory();
        return folder;
    }

    /** A MIDI file in the folder, named uniquely so that tests sharing the factory folder never meet. */
    juce::File midiIn (const juce::File& folder) const
    {
        // getNonexistentChildFile answers song.mid or, when that exists, a numbered variant, so
        // repeated calls in one folder give distinct files.
        auto file = folder.getNonexistentChildFile ("song", ".mid", false);
        writeMidiFile (file);
        return file;
    }
};

//==============================================================================
struct StartCase
{
    const char* name;
    std::function<void (BrowserRig&, const Folders&)> prepare;
    // Expected describePathBox output: one entry per item as name=id, with --- for the separator.
    Items items;
    juce::String shown;
    int selectedId;
    // A function rather than a value, because the expected folder's path exists only once the test
    // has made its Folders.
    std::function<juce::File (const Folders&)> root;

    // Lets gtest print the case by its name in failure messages instead of dumping the struct's
    // bytes.
    friend void PrintTo (const StartCase& c, std::ostream* out) { *out << c.name; }
};

// Empty fixture; TEST_P needs a class to bind the StartCase parameter to.
class MidiFileBrowserStart : public testing::TestWithParam<StartCase>
{
};

TEST_P (MidiFileBrowserStart, PathBoxHoldsTheNamedRoots)
{
    const auto& c = GetParam();
    Folders folders;
    BrowserRig rig;
    // prepare runs before makeBrowser, because the loaded file and lastBrowsedDirectory it puts
    // into the state are what the browser starts from.
    c.prepare (rig, folders);

    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();
    // Stops the test here, since every later check dereferences the drop-down.
    ASSERT_NE (parts.pathBox, nullptr);

    EXPECT_EQ (describePathBox (*parts.pathBox), c.items);
    EXPECT_EQ (parts.pathBox->getText(), c.shown);
    EXPECT_EQ (parts.pathBox->getSelectedId(), c.selectedId);
    EXPECT_EQ (browser.getRoot(), c.root (folders));
    EXPECT_EQ (rig.state().lastBrowsedDirectory, c.root (folders)) << "the start folder is written back";

    // The start folder is listed, however fast its scan ends; the asynchronous change of the
    // drop-down's first filling does not move the browser.
    EXPECT_TRUE (waitForListing (*parts.list, c.root (folders)));
    EXPECT_TRUE (deliverPostedMessages (2));
    EXPECT_EQ (browser.getRoot(), c.root (folders));
    EXPECT_EQ (describePathBox (*parts.pathBox), c.items);
}

// An item's id is its position in getRootNames plus one; position 2 is the unnamed separator shown
// as ---, so id 3 never appears and added folders start at 4.
const Items midiRoots{ "Factory MIDI=1", "User MIDI=2", "---" };

// A plain function so that several cases can share it as their root.
juce::File factory (const Folders&) { return getFactoryMidiFolder(); }

// The last argument names each instance after its case, so a failure reads as, for example,
// Table/MidiFileBrowserStart.PathBoxHoldsTheNamedRoots/nothingLoaded.
INSTANTIATE_TEST_SUITE_P (
    Table,
    MidiFileBrowserStart,
    testing::Values (
        StartCase{ "nothingLoaded",
                   [] (BrowserRig&, const Folders&) {},
                   midiRoots,
                   "Factory MIDI",
                   1,
                   factory },
        StartCase{ "factoryFileLoaded",
                   [] (BrowserRig& rig, const Folders& f)
                   { rig.loadFile (f.midiIn (getFactoryMidiFolder())); },
                   midiRoots,
                   "Factory MIDI",
                   1,
                   factory },
        StartCase{ "bachLoadedJazzBrowsed",
                   [] (BrowserRig& rig, const Folders& f)
                   {
                       // The loaded file's folder becomes the root Bach=4, while the browsed
                       // folder Jazz is the one opened and selected, as id 5.
                       rig.loadFile (f.midiIn (f.at ("Bach")));
                       rig.state().lastBrowsedDirectory = f.at ("Jazz");
                   },
                   Items{ "Factory MIDI=1", "User MIDI=2", "---", "Bach=4", "Jazz=5" },
                   "Jazz",
                   5,
                   [] (const Folders& f) { return f.at ("Jazz"); } },
        StartCase{ "bachLoadedNothingBrowsed",
                   [] (BrowserRig& rig, const Folders& f) { rig.loadFile (f.midiIn (f.at ("Bach"))); },
                   Items{ "Factory MIDI=1", "User MIDI=2", "---", "Bach=4" },
                   "Factory MIDI",
                   1,
                   factory },
        StartCase{ "loadedFileDeleted",
                   [] (BrowserRig& rig, const Folders& f)
                   {
                       const auto file = f.midiIn (f.at ("Bach"));
                       rig.loadFile (file);
                       // The file is gone before the browser is made: the expected items show that
                       // its folder is not added, though the Bach folder itself remains.
                       file.deleteFile();
                   },
                   midiRoots,
                   "Factory MIDI",
                   1,
                   factory },
        StartCase{ "browsedFolderDeleted",
                   [] (BrowserRig& rig, const Folders& f)
                   {
                       // The folder is created only to get its path, stored, then removed, so the
                       // browser starts from a folder that does not exist and the expected start
                       // falls back to the factory folder.
                       const auto gone = f.at ("Gone");
                       rig.state().lastBrowsedDirectory = gone;
                       gone.deleteRecursively();
                   },
                   midiRoots,
                   "Factory MIDI",
                   1,
                   factory },
        StartCase{ "userFolderBrowsed",
                   [] (BrowserRig& rig, const Folders&)
                   { rig.state().lastBrowsedDirectory = getUserMidiFolder(); },
                   midiRoots,
                   "User MIDI",
                   2,
                   [] (const Folders&) { return getUserMidiFolder(); } },
        StartCase{ "twoFoldersOfOneName",
                   [] (BrowserRig& rig, const Folders& f)
                   {
                       // Two folders named Songs under different parents: the expected single
                       // Songs=4 item resolves to the browsed b/Songs.
                       rig.loadFile (f.midiIn (f.at ("a/Songs")));
                       rig.state().lastBrowsedDirectory = f.at ("b/Songs");
                   },
                   Items{ "Factory MIDI=1", "User MIDI=2", "---", "Songs=4" },
                   "Songs",
                   4,
                   [] (const Folders& f) { return f.at ("b/Songs"); } },
        StartCase{
            "nonAsciiFolder",
            [] (BrowserRig& rig, const Folders& f) {
                // CharPointer_UTF8 makes JUCE read the bytes as UTF-8, so the folder's name, the
                // item text and the shown text compare as one string.
                rig.state().lastBrowsedDirectory =
                    f.at (juce::CharPointer_UTF8 ("Br\xc3\xa4uche \xe6\x9b\xb2"));
            },
            Items{ "Factory MIDI=1",
                   "User MIDI=2",
                   "---",
                   juce::String (juce::CharPointer_UTF8 ("Br\xc3\xa4uche \xe6\x9b\xb2=4")).toStdString() },
            juce::CharPointer_UTF8 ("Br\xc3\xa4uche \xe6\x9b\xb2"),
            4,
            [] (const Folders& f)
            { return f.at (juce::CharPointer_UTF8 ("Br\xc3\xa4uche \xe6\x9b\xb2")); } }),
    [] (const testing::TestParamInfo<StartCase>& param) { return std::string (param.param.name); });

//==============================================================================
TEST (MidiFileBrowser, EnteringFoldersAddsEachNewFolderOnce)
{
    Folders folders;
    BrowserRig rig;
    rig.loadFile (folders.midiIn (folders.at ("Bach")));
    rig.state().lastBrowsedDirectory = folders.at ("Jazz");
    // Sonatas is made inside the shared factory folder, so the test removes it again at its end.
    const auto sonatas = getFactoryMidiFolder().getChildFile ("Sonatas");
    sonatas.createDirectory();

    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();

    // Entered by a double click on its row in the factory folder.
    browser.setRoot (getFactoryMidiFolder());
    ASSERT_TRUE (waitForListing (*parts.list, getFactoryMidiFolder()));
    // rowOf finds the folder's row in the listing awaited above; the double click enters it.
    ASSERT_TRUE (doubleClickRow (*parts.list, rowOf (*parts.list, sonatas)));

    // Bach and Jazz come from the state set before the browser was made; Sonatas is appended with
    // the next id, 6.
    const Items withSonatas{ "Factory MIDI=1", "User MIDI=2", "---", "Bach=4", "Jazz=5", "Sonatas=6" };
    EXPECT_EQ (browser.getRoot(), sonatas);
    EXPECT_EQ (describePathBox (*parts.pathBox), withSonatas);
    EXPECT_EQ (parts.pathBox->getSelectedId(), 6);

    // Up, and in again: its path is a root now, nothing more is added.
    parts.upButton->triggerClick();
    // The move up completes through posted messages, which are delivered before the root is
    // checked.
    ASSERT_TRUE (deliverPostedMessages (2));
    EXPECT_EQ (browser.getRoot(), getFactoryMidiFolder());
    browser.setRoot (sonatas);
    EXPECT_EQ (describePathBox (*parts.pathBox), withSonatas);
    EXPECT_EQ (parts.pathBox->getSelectedId(), 6);

    // A second folder of the same name gets an item of its own; both names lead to it now.
    const auto otherSonatas = folders.at ("elsewhere/Sonatas");
    browser.setRoot (otherSonatas);
    const Items twice{ "Factory MIDI=1", "User MIDI=2", "---", "Bach=4", "Jazz=5", "Sonatas=6", "Sonatas=7" };
    EXPECT_EQ (describePathBox (*parts.pathBox), twice);
    // indexOf finds the first Sonatas name, the item with id 6; its path is now the second
    // folder's, so the latest folder of a name replaces the earlier one's path.
    EXPECT_EQ (browser.getRootPaths()[browser.getRootNames().indexOf ("Sonatas")],
               otherSonatas.getFullPathName());

    // Picking the first item opens the folder its name points to.
    browser.setRoot (getUserMidiFolder());
    // sendNotificationSync runs the drop-down's change handler before setSelectedId returns, so
    // the root can be checked at once.
    parts.pathBox->setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (browser.getRoot(), otherSonatas);

    // Leaves the shared factory folder as the test found it.
    sonatas.deleteRecursively();
}

TEST (MidiFileBrowser, PathBoxAndFileNameLineCannotBeTypedInto)
{
    BrowserRig rig;
    rig.makeBrowser();
    auto parts = rig.parts();

    EXPECT_FALSE (parts.pathBox->isTextEditable());
    EXPECT_TRUE (parts.nameBox->isReadOnly());
    EXPECT_TRUE (parts.nameBox->isMultiLine());
    EXPECT_EQ (parts.label->getText(), "") << "the label beside the line shows nothing";
    EXPECT_EQ (parts.nameBox->findColour (juce::TextEditor::textColourId), juce::Colour (0xffd2dae2));

    // Keys in the line change nothing and load nothing, Return included.
    rig.makeBrowser().setFilenameText ("shown.mid");
    parts = rig.parts();

    // keyPressed returning false for each key means the line consumes none of them.
    for (const auto& key : { juce::KeyPress ('x'),
                             juce::KeyPress (juce::KeyPress::returnKey),
                             juce::KeyPress (juce::KeyPress::backspaceKey) })
        EXPECT_FALSE (parts.nameBox->keyPressed (key)) << key.getTextDescription();

    EXPECT_EQ (parts.nameBox->getText(), "shown.mid");
    // midiPath stays empty: no load was started by the keys.
    EXPECT_EQ (rig.state().midiPath, juce::String());
}

//==============================================================================
struct DisplayNameCase
{
    const char* name;
    juce::String path;
    juce::String displayName;

    friend void PrintTo (const DisplayNameCase& c, std::ostream* out) { *out << c.name; }
};

// Empty fixture binding the DisplayNameCase parameter.
class MidiFileBrowserDisplayName : public testing::TestWithParam<DisplayNameCase>
{
};

TEST_P (MidiFileBrowserDisplayName, IsTheFolderOwnName)
{
    BrowserRig rig;
    auto& browser = rig.makeBrowser();
    EXPECT_EQ (browser.getRootDisplayName (GetParam().path), GetParam().displayName);
}

// Trailing and doubled separators are dropped before the last part is taken; / stays /, an empty
// path gives an empty name, and a backslash path also yields its last part.
INSTANTIATE_TEST_SUITE_P (
    Table,
    MidiFileBrowserDisplayName,
    testing::Values (DisplayNameCase{ "fileSystemRoot", "/", "/" },
                     DisplayNameCase{ "empty", "", "" },
                     DisplayNameCase{ "folder", "/music/Jazz", "Jazz" },
                     DisplayNameCase{ "trailingSeparator", "/music/Factory MIDI/", "Factory MIDI" },
                     DisplayNameCase{ "doubledSeparators", "/music//Bach//", "Bach" },
                     DisplayNameCase{ "dotInName", "/music/v1.2", "v1.2" },
                     DisplayNameCase{ "nonAscii",
                                      juce::CharPointer_UTF8 ("/m/\xc3\x89tudes \xe2\x99\xab"),
                                      juce::CharPointer_UTF8 ("\xc3\x89tudes \xe2\x99\xab") },
                     DisplayNameCase{ "newlineInName", "/m/two\nlines", "two\nlines" },
                     DisplayNameCase{ "oldWindowsPath", "D:\\music\\Bach", "Bach" }),
    [] (const testing::TestParamInfo<DisplayNameCase>& param) { return std::string (param.param.name); });

TEST (MidiFileBrowser, RootTableKeysIgnoreCaseAndKeepTheirPlace)
{
    Folders folders;
    BrowserRig rig;
    auto& browser = rig.makeBrowser();
    const auto upper = folders.at ("x/JAZZ");
    const auto lower = folders.at ("y/jazz");

    // addRoot answers with the display name of the folder it registered.
    EXPECT_EQ (browser.addRoot (upper.getFullPathName()), "JAZZ");
    // JAZZ and jazz differ only in case: the second call answers with its own name but adds no
    // item.
    EXPECT_EQ (browser.addRoot (lower.getFullPathName()), "jazz");

    const juce::StringArray names{ "Factory MIDI", "User MIDI", "", "JAZZ" };
    // The names keep the first spelling at position 3.
    EXPECT_EQ (browser.getRootNames(), names);
    // The path at that position is the later folder's, so the later addRoot replaced it.
    EXPECT_EQ (browser.getRootPaths()[3], lower.getFullPathName());
    // A third spelling finds the same entry.
    EXPECT_EQ (browser.getRootPath ("Jazz"), lower.getFullPathName());
    // An unknown name falls back to the state's factory MIDI folder.
    EXPECT_EQ (browser.getRootPath ("no such root"), rig.state().factoryMidiFolder.getFullPathName());
}

//==============================================================================
struct MoveCase
{
    const char* name;
    /** Moves the browser to the folder the case is about; returns that folder. */
    std::function<juce::File (MidiFileBrowser&, BrowserParts&, const Folders&)> move;

    friend void PrintTo (const MoveCase& c, std::ostream* out) { *out << c.name; }
};

// Empty fixture binding the MoveCase parameter.
class MidiFileBrowserMove : public testing::TestWithParam<MoveCase>
{
};

TEST_P (MidiFileBrowserMove, WritesTheFolderIntoTheState)
{
    Folders folders;
    BrowserRig rig;
    // The loaded file lies in Loaded, the folder a click on the file-name line returns to.
    const auto loaded = folders.midiIn (folders.at ("Loaded"));
    rig.loadFile (loaded);
    // Start gets a sub-folder so its listing has a folder row to enter.
    folders.at ("Start/Inner");
    rig.state().lastBrowsedDirectory = folders.at ("Start");
    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();
    // Rows exist only after the scan, and the double-click and Return cases need them.
    ASSERT_TRUE (waitForListing (*parts.list, folders.at ("Start")));

    // A move to a new folder, then the same move again after the state was pointed elsewhere:
    // the folder is written also when it did not change.
    const auto target = GetParam().move (browser, parts, folders);
    EXPECT_EQ (browser.getRoot(), target);
    EXPECT_EQ (rig.state().lastBrowsedDirectory, target);

    // Points the state away so that the write made by the next move can be seen.
    rig.state().lastBrowsedDirectory = folders.at ("Elsewhere");
    // getRoot already equals target (checked above), so both arms give target: a setRoot to the
    // folder that is already open.
    browser.setRoot (target.getParentDirectory() == target ? target : browser.getRoot());
    EXPECT_EQ (rig.state().lastBrowsedDirectory, target);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    MidiFileBrowserMove,
    testing::Values (MoveCase{ "doubleClickFolder",
                               [] (MidiFileBrowser&, BrowserParts& p, const Folders& f)
                               {
                                   const auto inner = f.at ("Start/Inner");
                                   // A failing EXPECT here is recorded, but the lambda still
                                   // returns inner so the outer checks run.
                                   EXPECT_TRUE (doubleClickRow (*p.list, rowOf (*p.list, inner)));
                                   return inner;
                               } },
                     MoveCase{ "returnOnFolder",
                               [] (MidiFileBrowser&, BrowserParts& p, const Folders& f)
                               {
                                   const auto inner = f.at ("Start/Inner");
                                   // selectRow highlights the row; Return on the list enters the
                                   // highlighted folder and must report the key as taken.
                                   p.list->selectRow (rowOf (*p.list, inner));
                                   EXPECT_TRUE (
                                       p.list->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
                                   return inner;
                               } },
                     MoveCase{ "pickRoot",
                               [] (MidiFileBrowser&, BrowserParts& p, const Folders&)
                               {
                                   // Id 2 is User MIDI (see midiRoots); the synchronous
                                   // notification moves the browser before this returns.
                                   p.pathBox->setSelectedId (2, juce::sendNotificationSync);
                                   return getUserMidiFolder();
                               } },
                     MoveCase{ "goUp",
                               [] (MidiFileBrowser&, BrowserParts& p, const Folders& f)
                               {
                                   // Start's parent is base, the folder going up must reach.
                                   p.upButton->triggerClick();
                                   deliverPostedMessages (2);
                                   return f.base;
                               } },
                     MoveCase{ "clickFileNameLine",
                               [] (MidiFileBrowser& b, BrowserParts& p, const Folders& f)
                               {
                                   // The browser's own mouseDown is given an event placed on the
                                   // name line; that click returns to the loaded file's folder.
                                   b.mouseDown (mouseEventOn (*p.nameBox));
                                   return f.at ("Loaded");
                               } }),
    [] (const testing::TestParamInfo<MoveCase>& param) { return std::string (param.param.name); });

//==============================================================================
TEST (MidiFileBrowser, GoUpIsDisabledOnlyAtTheFileSystemRoot)
{
    Folders folders;
    BrowserRig rig;
    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();

    // Only the file system root is its own parent, so it alone has nowhere to go up to; the fresh,
    // factory and /tmp folders each have a parent.
    const std::vector<std::pair<juce::File, bool>> cases{ { juce::File ("/"), false },
                                                          { folders.base, true },
                                                          { getFactoryMidiFolder(), true },
                                                          { juce::File ("/tmp"), true } };

    for (const auto& [folder, enabled] : cases)
    {
        browser.setRoot (folder);
        EXPECT_EQ (parts.upButton->isEnabled(), enabled) << folder.getFullPathName();
    }

    browser.setRoot (juce::File ("/"));
    // At the root the drop-down shows /, the root's own display name.
    EXPECT_EQ (parts.pathBox->getText(), "/");
    // goUp is called directly, past the disabled button.
    browser.goUp();
    EXPECT_EQ (browser.getRoot(), juce::File ("/")) << "going up from the root stays there";
}

TEST (MidiFileBrowser, CtrlHTogglesHiddenFiles)
{
    Folders folders;
    const auto folder = folders.at ("Hidden");
    writeMidiFile (folder.getChildFile ("shown.mid"));
    writeMidiFile (folder.getChildFile (".hidden.mid"));
    BrowserRig rig;
    rig.state().lastBrowsedDirectory = folder;
    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();
    auto& list = *parts.list;

    // Waits for the current scan of the folder, then reports whether .hidden.mid has a row; rowOf
    // answers -1 when there is none.
    const auto hiddenListed = [&]
    {
        EXPECT_TRUE (waitForListing (list, folder));
        return rowOf (list, folder.getChildFile (".hidden.mid")) >= 0;
    };

    // Hidden files are left out at the start.
    EXPECT_FALSE (hiddenListed());
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress ('h'))) << "without Ctrl the key is not taken";
    // Ctrl with h is taken and turns hidden files on.
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress ('h', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE (hiddenListed());
    // Ctrl with a capital H is taken as well and turns them off again.
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress ('H', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE (hiddenListed());
    // The visible file stays listed whatever the toggle.
    EXPECT_GE (rowOf (list, folder.getChildFile ("shown.mid")), 0);
}

//==============================================================================
/** The base class with a root table that registers nothing, to see its own behaviour. */
class PlainBrowser final : public CustomFileBrowserComponent
{
public:
    using CustomFileBrowserComponent::CustomFileBrowserComponent;

    // Records each path it is asked to register and answers with the path itself as the display
    // name, so the new item shows the full path.
    juce::String addRoot (const juce::String& path) override
    {
        added.add (path);
        return path;
    }

    // Empty for every name, so no name leads anywhere through this table.
    juce::String getRootPath (const juce::String&) override { return {}; }

    juce::StringArray added;
};

TEST (CustomFileBrowserComponent, DefaultRootsAreRootHomeAndDesktop)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    PlainBrowser browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          home,
                          nullptr,
                          nullptr);

    juce::StringArray names, paths;
    // getRoots fills both arrays in the same order, names beside their paths.
    browser.getRoots (names, paths);
    EXPECT_EQ (names, juce::StringArray ({ "/", "Home folder", "Desktop" }));
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    juce::StringArray expectedPaths;
    expectedPaths.add ("/");
    expectedPaths.add (home.getFullPathName());
    expectedPaths.add (desktop.getFullPathName());
    EXPECT_EQ (paths, expectedPaths);

    auto parts = findParts (browser);
    // The three default roots take ids 1 to 3.
    EXPECT_EQ (describePathBox (*parts.pathBox), Items ({ "/=1", "Home folder=2", "Desktop=3" }));
    EXPECT_EQ (parts.pathBox->getText(), home.getFullPathName()) << "the base shows the full path";
    EXPECT_EQ (parts.label->getText(), "file:");
    EXPECT_EQ (browser.getActionVerb(), "Open");
    EXPECT_TRUE (browser.added.isEmpty()) << "a root of the default list is not registered";

    // A folder that is no root is registered and listed under what addRoot answered.
    const auto folder = makeFreshFolder ("plain-");
    // The fresh folder is no default root, so addRoot is called once with its full path, and the
    // expected item for it carries id 5.
    browser.setRoot (folder);
    EXPECT_EQ (browser.added, juce::StringArray (folder.getFullPathName()));
    EXPECT_EQ (
        describePathBox (*parts.pathBox),
        Items ({ "/=1", "Home folder=2", "Desktop=3", (folder.getFullPathName() + "=5").toStdString() }));

    // The file system root is a default root: nothing is registered for it.
    browser.setRoot (juce::File ("/"));
    // Still one: setting the root to / registered nothing.
    EXPECT_EQ (browser.added.size(), 1);
}

TEST (CustomFileBrowserComponent, StartingAtAFileShowsItsFolderAndName)
{
    const auto folder = makeFreshFolder ("plain-");
    const auto file = folder.getChildFile ("start.mid");
    writeMidiFile (file);

    PlainBrowser browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::filenameBoxIsReadOnly,
                          file,
                          nullptr,
                          nullptr);

    // The start is a file, so the browser opens its parent folder and puts the file's name into
    // the line.
    EXPECT_EQ (browser.getRoot(), folder);
    EXPECT_EQ (findParts (browser).nameBox->getText(), "start.mid");
    // getSelectedFile(0) joins that folder and the line's name back into the start file.
    EXPECT_EQ (browser.getSelectedFile (0), file);
}

} // namespace
} // namespace bf::test
