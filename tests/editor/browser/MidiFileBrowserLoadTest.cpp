// Loading through the browser: single click, double click and Return on rows; files that are not
// what their name says, vanish, or are links; the file-name line's click; and a folder of 10,000
// files with awkward names, scanned off the message thread.

#include "BrowserTestSupport.h"

#include "TestEnvironment.h"
#include "core/state/DataFolders.h"
#include "editor/views/ViewTestSupport.h"
#include "engine/TestMidiFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>

namespace bf::test
{
namespace
{
/** A browser shown on a fresh folder that holds the files the test put there. */
struct BrowsedFolder
{
    // The members are built before this body runs (folder, rig, parts, listed in that order). So
    // fill writes into the fresh folder before the state points at it and the browser opens there.
    // listed holds whether that first scan finished within the default wait; tests assert it
    // rather than the constructor failing.
    explicit BrowsedFolder (const std::function<void (const juce::File&)>& fill)
    {
        fill (folder);
        rig.state().lastBrowsedDirectory = folder;
        rig.makeBrowser();
        parts = rig.parts();
        listed = waitForListing (*parts.list, folder);
    }

    // Gives -1 for a name the list does not show.
    int row (const juce::String& name) { return rowOf (*parts.list, folder.getChildFile (name)); }

    juce::File folder = makeFreshFolder ("load-");
    BrowserRig rig;
    BrowserParts parts;
    bool listed = false;
};

// A file from writeMidiFile with its default note reports channel 3 only; with nothing loaded the
// list is empty.
std::vector<int> channelsOf (QuindleProcessor& processor) { return processor.getMidiInfo().getChannels(); }

//==============================================================================
struct GestureCase
{
    // Used as the instance name and in failure output. The gesture acts on a list row, and loads
    // says whether it must load the file.
    const char* name;
    std::function<void (CustomFileListComponent&, int row)> gesture;
    bool loads;

    friend void PrintTo (const GestureCase& c, std::ostream* out) { *out << c.name; }
};

class MidiFileBrowserGesture : public testing::TestWithParam<GestureCase>
{
};

// Each gesture acts on row 1, "b.mid" after "a.mid". The row ends selected in every case, but only
// loading gestures fill the name box, the state's path and the channels. The last browsed folder
// stays the test folder either way.
TEST_P (MidiFileBrowserGesture, OnlyDoubleClickAndReturnLoad)
{
    const auto& c = GetParam();
    BrowsedFolder browsed (
        [] (const juce::File& f)
        {
            writeMidiFile (f.getChildFile ("a.mid"));
            writeMidiFile (f.getChildFile ("b.mid"));
        });
    ASSERT_TRUE (browsed.listed);
    const int row = browsed.row ("b.mid");
    ASSERT_EQ (row, 1);

    c.gesture (*browsed.parts.list, row);

    EXPECT_EQ (browsed.parts.list->getSelectedRow(), row) << "every gesture highlights the row";
    EXPECT_EQ (browsed.parts.nameBox->getText(), c.loads ? "b.mid" : "");
    EXPECT_EQ (browsed.rig.state().midiPath,
               c.loads ? browsed.folder.getChildFile ("b.mid").getFullPathName() : juce::String());
    // {3} is the single channel writeMidiFile uses; an empty list means nothing was loaded.
    EXPECT_EQ (channelsOf (browsed.rig.processor()), c.loads ? std::vector<int>{ 3 } : std::vector<int>{});
    EXPECT_EQ (browsed.rig.state().lastBrowsedDirectory, browsed.folder);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    MidiFileBrowserGesture,
    testing::Values (
        GestureCase{ "singleClick", [] (CustomFileListComponent& l, int r) { clickRow (l, r); }, false },
        GestureCase{ "doubleClick", [] (CustomFileListComponent& l, int r) { doubleClickRow (l, r); }, true },
        GestureCase{ "returnOnHighlightedRow",
                     [] (CustomFileListComponent& l, int r)
                     {
                         // Return acts on the row the click has just highlighted.
                         clickRow (l, r);
                         l.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                     },
                     true }),
    [] (const testing::TestParamInfo<GestureCase>& param) { return std::string (param.param.name); });

//==============================================================================
/** What a double click found on disk, and what the processor holds afterwards. */
struct BadFileCase
{
    // Names the test instance and its printed form.
    const char* name;
    /** Puts the listed file "x.mid" (and whatever it needs) into the folder. */
    std::function<void (const juce::File& folder)> create;
    /** Runs after listing, before the double click. */
    std::function<void (const juce::File& folder)> beforeDoubleClick;
    /** The path the state ends with, relative to the folder; empty when the file cannot be read as
        a MIDI file, so that the song loaded before stays. */
    juce::String loadedPath;
    /** Why the file was not read, as the alert says it. */
    MidiFileReadResult result = MidiFileReadResult::read;

    friend void PrintTo (const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

class MidiFileBrowserBadFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P (MidiFileBrowserBadFile, LoadsMidiFilesAndKeepsTheSongForAnythingElse)
{
    const auto& c = GetParam();
    // The case's create step serves as the folder's fill, so x.mid is in place before the first
    // scan.
    BrowsedFolder browsed (c.create);
    ASSERT_TRUE (browsed.listed);
    const int row = browsed.row ("x.mid");
    ASSERT_GE (row, 0) << "the filter lists every file named .mid";

    // A song loaded before (channels 1 and 2): a file that cannot be read leaves it as it was.
    const juce::File song (writeMidiFileToTemp (makeScenarioFile(), "song.mid"));
    // Loaded after listing, so the browser is already open when the song arrives, as it is when a
    // song was loaded earlier.
    browsed.rig.loadFile (song);
    auto& state = browsed.rig.state();
    auto& browser = browsed.rig.browser();
    // The name line shows the song, so a failed load can be checked to leave it showing that name.
    browser.setFilenameText (song.getFileName());
    // Runs after the scan, so the row still lists x.mid even when the file has since changed or
    // gone.
    c.beforeDoubleClick (browsed.folder);
    ASSERT_TRUE (doubleClickRow (*browsed.parts.list, row));
    // Delivers whatever the double click posted before the state is read.
    ASSERT_TRUE (deliverPostedMessages (2));

    // An empty loadedPath marks a case that must not load. For links the expected path is the
    // target, e.g. "real/song.mid", not the link's own name.
    const bool loads = c.loadedPath.isNotEmpty();
    EXPECT_EQ (state.midiPath,
               loads ? browsed.folder.getChildFile (c.loadedPath).getFullPathName() : song.getFullPathName());
    const auto expectedChannels = loads ? std::vector<int>{ 3 } : std::vector<int>{ 1, 2 };
    EXPECT_EQ (channelsOf (browsed.rig.processor()), expectedChannels);
    // The engine is ready in both outcomes: after the new file, or still with the song.
    EXPECT_TRUE (browsed.rig.processor().engine.isReady());

    // The window says so in its own alert, naming the double-clicked file, and the file-name line
    // names the song again.
    auto* alert = browser.getUnreadableFileAlert();
    // The alert is visible exactly when nothing was loaded.
    EXPECT_EQ (alert != nullptr && alert->isVisible(), !loads);

    if (!loads)
    {
        EXPECT_EQ (browsed.parts.nameBox->getText(), "song.mid");
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getTitle(), MidiFileBrowser::kUnreadableFileTitle);
        EXPECT_EQ (
            alert->getMessage(),
            MidiFileBrowser::getUnreadableFileMessage (browsed.folder.getChildFile ("x.mid"), c.result));
    }

    // The failure is reported only through the browser's own alert component: no modal component
    // and no top-level window may appear.
    EXPECT_TRUE (juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0)
        << "no message box";
    EXPECT_EQ (juce::TopLevelWindow::getNumTopLevelWindows(), 0) << "no window of any kind";
}

// The target is stored as given, so a relative target such as "real/song.mid" resolves against the
// link's folder.
void symlink (const juce::String& target, const juce::File& link)
{
    ASSERT_EQ (::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0) << target;
}

// Used by the cases that change nothing between listing and the double click.
void nothing (const juce::File&) {}

INSTANTIATE_TEST_SUITE_P (
    Table,
    MidiFileBrowserBadFile,
    testing::Values (
        BadFileCase{ "valid",
                     [] (const juce::File& f) { writeMidiFile (f.getChildFile ("x.mid")); },
                     nothing,
                     "x.mid" },
        BadFileCase{ "textWithMidiName",
                     [] (const juce::File& f)
                     { f.getChildFile ("x.mid").replaceWithText ("not a MIDI file\n"); },
                     nothing,
                     "",
                     MidiFileReadResult::notMidi },
        BadFileCase{ "empty",
                     [] (const juce::File& f) { f.getChildFile ("x.mid").create(); },
                     nothing,
                     "",
                     MidiFileReadResult::notMidi },
        BadFileCase{ "headerOnly",
                     [] (const juce::File& f)
                     {
                         // A file that stops after its header must still count as notMidi.
                         const juce::uint8 header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 9, 0, 96 };
                         f.getChildFile ("x.mid").replaceWithData (header, sizeof (header));
                     },
                     nothing,
                     "",
                     MidiFileReadResult::notMidi },
        BadFileCase{ "namedPipe",
                     [] (const juce::File& f) {
                         // A named pipe has a .mid name but is not a regular file; opening it for
                         // reading would wait for a writer, so it must be turned away as
                         // notRegularFile.
                         ASSERT_EQ (::mkfifo (f.getChildFile ("x.mid").getFullPathName().toRawUTF8(), 0600),
                                    0);
                     },
                     nothing,
                     "",
                     MidiFileReadResult::notRegularFile },
        BadFileCase{ "linkToNamedPipe",
                     [] (const juce::File& f)
                     {
                         ASSERT_EQ (::mkfifo (f.getChildFile ("pipe").getFullPathName().toRawUTF8(), 0600),
                                    0);
                         // The link is relative, so the type check has to follow it to the pipe.
                         symlink ("pipe", f.getChildFile ("x.mid"));
                     },
                     nothing,
                     "",
                     MidiFileReadResult::notRegularFile },
        // A file that exists but whose reading fails (also for the super-user, unlike a file
        // without read permission): the process's own memory, unreadable at offset 0.
        BadFileCase{ "linkToUnreadableFile",
                     [] (const juce::File& f) { symlink ("/proc/self/mem", f.getChildFile ("x.mid")); },
                     nothing,
                     "",
                     MidiFileReadResult::unreadable },
        BadFileCase{ "deletedBeforeDoubleClick",
                     [] (const juce::File& f) { writeMidiFile (f.getChildFile ("x.mid")); },
                     [] (const juce::File& f) { f.getChildFile ("x.mid").deleteFile(); },
                     "",
                     MidiFileReadResult::missing },
        BadFileCase{ "replacedByTextBeforeDoubleClick",
                     [] (const juce::File& f) { writeMidiFile (f.getChildFile ("x.mid")); },
                     [] (const juce::File& f) { f.getChildFile ("x.mid").replaceWithText ("MThd gone"); },
                     "",
                     MidiFileReadResult::notMidi },
        BadFileCase{ "linkToMidiFile",
                     [] (const juce::File& f)
                     {
                         // writeMidiFile creates "real" first. This link is absolute, unlike the
                         // one in relativeLink, and in both the state records the target's path.
                         writeMidiFile (f.getChildFile ("real/song.mid"));
                         symlink (f.getChildFile ("real/song.mid").getFullPathName(),
                                  f.getChildFile ("x.mid"));
                     },
                     nothing,
                     "real/song.mid" },
        BadFileCase{ "relativeLink",
                     [] (const juce::File& f)
                     {
                         writeMidiFile (f.getChildFile ("real/song.mid"));
                         symlink ("real/song.mid", f.getChildFile ("x.mid"));
                     },
                     nothing,
                     "real/song.mid" },
        BadFileCase{ "danglingLink",
                     [] (const juce::File& f) {
                         // The target is never created, so the link dangles from the start.
                         symlink (f.getChildFile ("nowhere.mid").getFullPathName(), f.getChildFile ("x.mid"));
                     },
                     nothing,
                     "",
                     MidiFileReadResult::missing },
        BadFileCase{ "linkLoop",
                     [] (const juce::File& f)
                     {
                         // x.mid and y.mid point at each other, so resolving either fails and the
                         // case counts as unreadable.
                         symlink ("y.mid", f.getChildFile ("x.mid"));
                         symlink ("x.mid", f.getChildFile ("y.mid"));
                     },
                     nothing,
                     "",
                     MidiFileReadResult::unreadable },
        BadFileCase{ "linkTargetDeletedBeforeDoubleClick",
                     [] (const juce::File& f)
                     {
                         // The target is deleted after listing (see the line below), so the listed
                         // link then dangles and the read reports missing.
                         writeMidiFile (f.getChildFile ("real/song.mid"));
                         symlink ("real/song.mid", f.getChildFile ("x.mid"));
                     },
                     [] (const juce::File& f) { f.getChildFile ("real/song.mid").deleteFile(); },
                     "",
                     MidiFileReadResult::missing }),
    [] (const testing::TestParamInfo<BadFileCase>& param) { return std::string (param.param.name); });

TEST (MidiFileBrowser, TheAlertSaysWhichFileWasNotLoadedAndWhy)
{
    // The message quotes the file's name only, not its folder, then gives the reason and says the
    // earlier song stays.
    EXPECT_EQ (
        MidiFileBrowser::getUnreadableFileMessage (juce::File ("/music/x.mid"), MidiFileReadResult::notMidi),
        "\"x.mid\" could not be read as a MIDI file: it is no MIDI file, or a part of it is missing. "
        "The song loaded before stays.");

    // A long name is cut short in its quotes.
    const auto longName = juce::String::repeatedString ("a", 60) + ".mid";
    // A name of 60 letters plus ".mid" (64 characters) is shown as its first 39 characters
    // followed by U+2026.
    const auto message = MidiFileBrowser::getUnreadableFileMessage (juce::File ("/music/" + longName),
                                                                    MidiFileReadResult::missing);
    EXPECT_TRUE (message.startsWith ("\"" + juce::String::repeatedString ("a", 39)
                                     + juce::String::charToString (0x2026) + "\" could not"))
        << message;

    // Each reason has its own words.
    juce::StringArray reasons;

    // addIfNotAlreadyThere keeps one copy of each text, so a size of 5 means the five reasons give
    // five different texts.
    for (const auto result : { MidiFileReadResult::missing,
                               MidiFileReadResult::notRegularFile,
                               MidiFileReadResult::tooLarge,
                               MidiFileReadResult::unreadable,
                               MidiFileReadResult::notMidi })
        reasons.addIfNotAlreadyThere (MidiFileBrowser::describeUnreadableFile (result));

    EXPECT_EQ (reasons.size(), 5);
    // tooLarge is the one reason whose wording is fixed here.
    EXPECT_TRUE (reasons.contains ("it is larger than 200 MB"));
}

TEST (MidiFileBrowser, AFileWithoutReadPermissionIsNotLoaded)
{
    // The super-user reads regardless of mode bits, so the failure this test needs would not
    // happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user reads files without read permission";

    BrowsedFolder browsed (
        [] (const juce::File& f)
        {
            writeMidiFile (f.getChildFile ("x.mid"));
            // chmod to 0 removes every permission bit, read included.
            f.getChildFile ("x.mid").setReadOnly (true);
            ::chmod (f.getChildFile ("x.mid").getFullPathName().toRawUTF8(), 0);
        });
    ASSERT_TRUE (browsed.listed);
    ASSERT_TRUE (doubleClickRow (*browsed.parts.list, browsed.row ("x.mid")));
    // Nothing was loaded before, so no tracks and an empty path show that the file was not taken.
    EXPECT_EQ (browsed.rig.state().sourceMidiFile.getNumTracks(), 0);
    EXPECT_EQ (browsed.rig.state().midiPath, juce::String());
    ASSERT_NE (browsed.rig.browser().getUnreadableFileAlert(), nullptr);
    EXPECT_TRUE (browsed.rig.browser().getUnreadableFileAlert()->isVisible());
}

TEST (MidiFileBrowser, TheAlertCoversTheWindowFollowsItsSizeAndGoesWithTheBrowser)
{
    // A parent of 500×600 for the browser, so the alert's place and size can be checked against
    // it.
    juce::Component window;
    window.setSize (500, 600);
    auto browsed = std::make_unique<BrowsedFolder> (
        [] (const juce::File& f) { f.getChildFile ("x.mid").replaceWithText ("no MIDI"); });
    ASSERT_TRUE (browsed->listed);
    window.addAndMakeVisible (browsed->rig.browser());

    ASSERT_TRUE (doubleClickRow (*browsed->parts.list, browsed->row ("x.mid")));
    auto* alert = browsed->rig.browser().getUnreadableFileAlert();
    ASSERT_NE (alert, nullptr);
    // The alert is added to the browser's parent, not to the browser, and covers the parent's
    // whole area.
    EXPECT_EQ (alert->getParentComponent(), &window);
    EXPECT_EQ (alert->getBounds(), window.getLocalBounds());
    EXPECT_EQ (window.getIndexOfChildComponent (alert), window.getNumChildComponents() - 1) << "on top";

    // The alert follows the parent's size, 700×800 here.
    window.setSize (700, 800);
    EXPECT_EQ (alert->getBounds(), window.getLocalBounds());

    // A second failure replaces the alert; the browser takes it with it when it goes.
    alert->confirm();
    EXPECT_FALSE (alert->isVisible());
    ASSERT_TRUE (doubleClickRow (*browsed->parts.list, browsed->row ("x.mid")));
    EXPECT_TRUE (browsed->rig.browser().getUnreadableFileAlert()->isVisible());
    EXPECT_EQ (window.getNumChildComponents(), 2);
    // Destroying BrowsedFolder destroys the browser, which takes its alert out of the parent as
    // well.
    browsed.reset();
    EXPECT_EQ (window.getNumChildComponents(), 0);
    // A resize after the browser is gone must reach no listener it registered.
    window.setSize (500, 600); // no listener left behind
}

TEST (MidiFileBrowser, FolderThatVanishesShowsEmptyAndLoadsNothing)
{
    // writeMidiFile creates "sub", so the folder lists one entry, that folder.
    BrowsedFolder browsed ([] (const juce::File& f) { writeMidiFile (f.getChildFile ("sub/x.mid")); });
    auto& list = *browsed.parts.list;
    const auto sub = browsed.folder.getChildFile ("sub");
    // A double click on a folder's row opens it rather than loading anything.
    ASSERT_TRUE (doubleClickRow (list, browsed.row ("sub")));
    ASSERT_TRUE (waitForListing (list, sub));
    ASSERT_EQ (rowOf (list, sub.getChildFile ("x.mid")), 0);

    // The folder is removed while the list still shows its row.
    sub.deleteRecursively();

    // A double click on the row still shown: the folder is gone, so nothing is sent or loaded.
    ASSERT_TRUE (doubleClickRow (list, 0));
    EXPECT_EQ (browsed.rig.state().midiPath, juce::String());

    // The next rescan (as when the host comes to the front) empties the list; going up still works.
    browsed.rig.browser().refresh();
    ASSERT_TRUE (waitForListing (list, sub));
    EXPECT_EQ (list.getContents().getNumFiles(), 0);
    EXPECT_TRUE (browsed.parts.upButton->isEnabled());
    // The up button still leads to the parent. Delivering the posted messages lets the change of
    // root take effect, and "sub" is absent from the new listing.
    browsed.parts.upButton->triggerClick();
    ASSERT_TRUE (deliverPostedMessages (2));
    EXPECT_EQ (browsed.rig.browser().getRoot(), browsed.folder);
    EXPECT_TRUE (waitForListing (list, browsed.folder));
    EXPECT_EQ (rowOf (list, sub), -1);
}

//==============================================================================
struct NameLineCase
{
    // The file returned is the one the click must reveal; juce::File() means the click changes
    // nothing.
    const char* name;
    /** Loads or not; returns the file whose folder the line's click should open (or none). */
    std::function<juce::File (BrowserRig&, const juce::File& folder)> prepare;

    friend void PrintTo (const NameLineCase& c, std::ostream* out) { *out << c.name; }
};

class MidiFileBrowserNameLine : public testing::TestWithParam<NameLineCase>
{
};

// The press reaches the browser as an event whose component is the name box. When a loaded file
// exists, the root moves to its folder, the name box takes its name and the row is selected once
// the scan lists it. Otherwise root and text stay as they were.
TEST_P (MidiFileBrowserNameLine, ClickShowsTheLoadedFile)
{
    const auto folder = makeFreshFolder ("line-");
    BrowserRig rig;
    const auto expected = GetParam().prepare (rig, folder);
    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();
    browser.setFilenameText ("before");
    const auto rootBefore = browser.getRoot();

    browser.mouseDown (mouseEventOn (*parts.nameBox));

    if (expected == juce::File())
    {
        EXPECT_EQ (browser.getRoot(), rootBefore);
        EXPECT_EQ (parts.nameBox->getText(), "before");
        return;
    }

    EXPECT_EQ (browser.getRoot(), expected.getParentDirectory());
    EXPECT_EQ (parts.nameBox->getText(), expected.getFileName());
    ASSERT_TRUE (waitForListing (*parts.list, expected.getParentDirectory()));
    EXPECT_EQ (parts.list->getSelectedFile (0), expected) << "selected once the scan lists it";

    // A click elsewhere in the browser does nothing of the kind.
    browser.setRoot (folder);
    // The same press on the browser itself leaves the root where it was.
    browser.mouseDown (mouseEventOn (browser));
    EXPECT_EQ (browser.getRoot(), folder);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    MidiFileBrowserNameLine,
    testing::Values (NameLineCase{ "nothingLoaded",
                                   [] (BrowserRig&, const juce::File&) { return juce::File(); } },
                     NameLineCase{ "loaded",
                                   [] (BrowserRig& rig, const juce::File& folder)
                                   {
                                       // A nested path whose folders writeMidiFile creates, so the
                                       // click must open "deep/er".
                                       const auto file = folder.getChildFile ("deep/er/song.mid");
                                       writeMidiFile (file);
                                       rig.loadFile (file);
                                       return file;
                                   } },
                     NameLineCase{ "loadedThenDeleted",
                                   [] (BrowserRig& rig, const juce::File& folder)
                                   {
                                       const auto file = folder.getChildFile ("song.mid");
                                       writeMidiFile (file);
                                       rig.loadFile (file);
                                       // The state still names the file, but with the file gone
                                       // the click has nothing to show.
                                       file.deleteFile();
                                       return juce::File();
                                   } },
                     NameLineCase{ "pathFromAnotherSystem",
                                   [] (BrowserRig& rig, const juce::File&)
                                   {
                                       // A Windows-style path that names no file here, so the
                                       // click must change nothing.
                                       rig.state().midiPath = "D:\\music\\song.mid";
                                       return juce::File();
                                   } }),
    [] (const testing::TestParamInfo<NameLineCase>& param) { return std::string (param.param.name); });

//==============================================================================
/** The processor's filter, noting which threads asked it. */
class RecordingFilter final : public juce::FileFilter
{
public:
    // Holds the processor's filter by reference, so that filter must outlive this one.
    explicit RecordingFilter (const juce::FileFilter& filterToWrap)
        : juce::FileFilter ("recording")
        , inner (filterToWrap)
    {
    }

    bool isFileSuitable (const juce::File& file) const override
    {
        note();
        return inner.isFileSuitable (file);
    }

    bool isDirectorySuitable (const juce::File& file) const override
    {
        note();
        return inner.isDirectorySuitable (file);
    }

    // Returns a copy made under the lock, so the caller may read it while the scan still runs.
    std::set<juce::String> threadNames() const
    {
        const std::scoped_lock lock (mutex);
        return names;
    }

    int calls() const { return count.load(); }

private:
    // Runs on whichever thread asks the filter. Any thread that is not a juce::Thread, such as the
    // message thread, is recorded under one name.
    void note() const
    {
        auto* thread = juce::Thread::getCurrentThread();
        const std::scoped_lock lock (mutex);
        names.insert (thread != nullptr ? thread->getThreadName() : juce::String ("message thread"));
        ++count;
    }

    const juce::FileFilter& inner;
    mutable std::mutex mutex;
    mutable std::set<juce::String> names;
    // The counter is atomic; the mutex guards the set of names.
    mutable std::atomic<int> count{ 0 };
};

TEST (MidiFileBrowser, TenThousandFilesAreScannedOnTheBrowserThreadInNaturalOrder)
{
    constexpr int numFiles = 10000;
    const auto folder = makeFreshFolder ("many-");
    const juce::String longName = juce::String::repeatedString ("long", 60); // 240 bytes with ".mid"
    const juce::String odd[] = { juce::CharPointer_UTF8 ("\xe6\x9b\xb2 \xc3\xa9t\xc3\xa9"),
                                 "new\nline",
                                 longName };

    // The names cycle through the three odd prefixes, and the number keeps each name unique.
    for (int i = 0; i < numFiles; ++i)
        folder.getChildFile (odd[i % 3] + " " + juce::String (i) + ".mid").create();

    // The filter is still asked about this file: 10,000 MIDI files plus this one make the 10,001
    // calls checked below.
    folder.getChildFile ("notes.txt").create(); // not listed

    BrowserRig rig;
    RecordingFilter filter (*rig.processor().midiFileFilter);
    rig.state().lastBrowsedDirectory = folder;
    // Built directly with the recording filter in place of the processor's; it is never made
    // visible.
    MidiFileBrowser browser (rig.processor(), &filter);
    browser.setSize (466, 200);
    auto parts = findParts (browser);

    // The listing is waited for for up to 60 seconds.
    ASSERT_TRUE (waitForListing (*parts.list, folder, 60000));
    const auto& contents = parts.list->getContents();
    ASSERT_EQ (contents.getNumFiles(), numFiles);

    // The only thread recorded is the browser's, so no filter call happened on the message thread.
    EXPECT_EQ (filter.threadNames(), std::set<juce::String> ({ "JUCE FileBrowser" }));
    EXPECT_EQ (filter.calls(), numFiles + 1);

    juce::StringArray names;

    for (int i = 0; i < numFiles; ++i)
        names.add (contents.getFile (i).getFileName());

    // Every adjacent pair rises strictly under compareNatural, which shows the natural order and
    // that no name is listed twice.
    for (int i = 1; i < numFiles; ++i)
        ASSERT_LT (names[i - 1].compareNatural (names[i]), 0) << i;

    // Natural order: "x 9" before "x 10".
    EXPECT_LT (names.indexOf (odd[0] + " 9.mid"), names.indexOf (odd[0] + " 12.mid"));
    // The long name and the one holding a newline are listed intact.
    EXPECT_GE (names.indexOf (longName + " 9998.mid"), 0);
    EXPECT_GE (names.indexOf ("new\nline 9997.mid"), 0);
}

} // namespace
} // namespace bf::test
