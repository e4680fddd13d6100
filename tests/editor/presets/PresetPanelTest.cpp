// The preset bar on a real processor and a real presets folder in the test's home: its layout, the
// list it shows, the name it mirrors, its buttons and dialogs, what it does with names a user types,
// and "Manage" with a recording stand-in for the desktop's xdg-open. The user's clicks and typing
// come from outside the program through xdotool, on a stand-in editor window on the virtual display.

#include "PresetTestSupport.h"

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"
#include "engine/ProcessorRig.h"

#include "core/presets/PresetManager.h"
#include "core/state/DataFolders.h"
#include "editor/presets/PresetPanel.h"
#include "platform/FileManager.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace bf::test
{
namespace
{
/** Empties the presets folder before the processor scans it. */
struct FreshPresetsFolder
{
    FreshPresetsFolder()
    {
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();
    }
};

/** Counts the change messages of a broadcaster. */
struct ChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

juce::StringArray itemTexts (juce::ComboBox& box)
{
    juce::StringArray texts;

    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));

    return texts;
}

juce::Array<int> itemIds (juce::ComboBox& box)
{
    juce::Array<int> ids;

    for (int i = 0; i < box.getNumItems(); ++i)
        ids.add (box.getItemId (i));

    return ids;
}

/** The names of the files in the presets folder, sorted. */
juce::StringArray presetFolderContents()
{
    juce::StringArray names;

    for (const auto& entry :
         juce::RangedDirectoryIterator (getPresetsFolder(), false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    names.sort (false);
    return names;
}

/** Every file ending in ".qdl" anywhere in the sandbox but directly in the presets folder. */
juce::StringArray strayPresetFiles()
{
    juce::StringArray stray;

    for (const auto& entry :
         juce::RangedDirectoryIterator (getSandboxFolder(), true, "*", juce::File::findFilesAndDirectories))
    {
        const auto file = entry.getFile();

        if (file.getFileName().endsWithIgnoreCase (".qdl") && file.getParentDirectory() != getPresetsFolder())
            stray.add (file.getFullPathName());
    }

    return stray;
}

juce::MemoryBlock stateBlock (QuindleProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

//==============================================================================
/** A real processor, its preset bar in a stand-in editor of 500 x 600 at the bar's place. */
class PresetPanelTest : public testing::Test
{
protected:
    PresetPanelTest()
    {
        panel = std::make_unique<PresetPanel> (processor());
        editor.addAndMakeVisible (*panel);
        panel->setBounds (5, 22, 490, 22);
        panel->addChangeListener (&changes);
    }

    ~PresetPanelTest() override
    {
        window.reset();
        panel->removeChangeListener (&changes);
        panel.reset();
    }

    QuindleProcessor& processor() { return rig.getProcessor(); }
    PresetManager& manager() { return *processor().presetManager; }
    float transpose() { return processor().state.transposeSemitones->getValue(); }
    void setTranspose (float value)
    {
        ProcessorRig::setParameter (*processor().state.transposeSemitones, value);
    }

    /** A preset saved through the manager with the transposition given. */
    void savePresetWithTranspose (const juce::String& name, float value)
    {
        setTranspose (value);
        manager().savePreset (name);
    }

    /** Waits for the combo box to show the text (the 30 ms timer). */
    bool boxShows (const juce::String& text)
    {
        return waitUntil ([this, text] { return panel->getPresetBox().getText() == text; });
    }

    void openWindow()
    {
        window = std::make_unique<ScopedDesktopWindow> (editor, juce::Point<int> (100, 100));
        ASSERT_TRUE (window->isReady());
    }

    /** A real click on the middle of a component of the panel. */
    bool click (juce::Component& component)
    {
        return clickAt (component, component.getLocalBounds().getCentre());
    }

    ScopedPluginLookAndFeel look;
    FreshPresetsFolder folder;
    ProcessorRig rig{ 512 };
    EditorStandIn editor;
    std::unique_ptr<PresetPanel> panel;
    ChangeCounter changes;
    std::unique_ptr<ScopedDesktopWindow> window;
};

//==============================================================================
struct PanelLayoutCase
{
    const char* name;
    int width, height;
    int buttonWidth;
    juce::Rectangle<int> box;
};

TEST_F (PresetPanelTest, LaysOutFiveButtonsAndTheBoxAndPutsTheDialogsOverTheParent)
{
    // The buttons are W * 0.125 wide, truncated; the box starts 5 pixels after the fifth.
    const std::vector<PanelLayoutCase> cases = {
        { "editor 500 x 600", 490, 22, 61, { 310, 0, 180, 22 } },
        { "editor 700 x 800", 690, 30, 86, { 435, 0, 255, 30 } },
        { "odd width", 333, 20, 41, { 210, 0, 123, 20 } },
    };

    for (const auto& c : cases)
    {
        panel->setSize (c.width, c.height);
        int x = 0;

        for (auto* button : { &panel->getNewButton(),
                              &panel->getSaveButton(),
                              &panel->getSaveAsButton(),
                              &panel->getManageButton(),
                              &panel->getReloadButton() })
        {
            EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (x, 0, c.buttonWidth, c.height))
                << c.name << ": " << button->getButtonText();
            x += c.buttonWidth;
        }

        EXPECT_EQ (panel->getPresetBox().getBounds(), c.box) << c.name;
    }

    const juce::StringArray texts{ "New", "Save", "Save As", "Manage", "Reload" };
    juce::StringArray shown;

    for (auto* button : childrenOfType<juce::TextButton> (*panel))
        shown.add (button->getButtonText());

    EXPECT_EQ (shown, texts);

    // The dialogs are the parent's children, over its whole area, hidden, above the bar.
    editor.setSize (700, 800);
    panel->setBounds (5, 30, 690, 30);

    for (auto* dialog : { &panel->getSaveAsDialog(), &panel->getOverwriteDialog() })
    {
        EXPECT_EQ (dialog->getParentComponent(), &editor);
        EXPECT_EQ (dialog->getBounds(), juce::Rectangle<int> (0, 0, 700, 800));
        EXPECT_FALSE (dialog->isVisible());
        EXPECT_GT (editor.getIndexOfChildComponent (dialog), editor.getIndexOfChildComponent (panel.get()));
    }

    const auto dialogs = childrenOfType<AlertComponent> (editor);
    EXPECT_EQ (dialogs.size(), 2u) << "laying out again adds nothing";

    // Deleting the panel takes its dialogs out of the editor.
    panel->removeChangeListener (&changes);
    panel.reset();
    EXPECT_TRUE (childrenOfType<AlertComponent> (editor).empty());
    panel = std::make_unique<PresetPanel> (processor());
}

TEST_F (PresetPanelTest, ListsThePresetFilesInFileOrderWithTheirNames)
{
    for (auto name : { "Pad.qdl",
                       "Pad 2.qdl",
                       "Pad2.qdl",
                       "Pad_2.qdl",
                       "a.b.qdl",
                       ".qdl",
                       "9.qdl",
                       "10.qdl",
                       "b.qdl",
                       "_c.qdl",
                       "UPPER.QDL",
                       "notes.txt",
                       "Pad.qdl.bak" })
        ASSERT_TRUE (getPresetsFolder().getChildFile (name).replaceWithText ("x"));

    ASSERT_TRUE (getPresetsFolder().getChildFile ("Folder.qdl").createDirectory());

    EXPECT_EQ (panel->getPresetBox().getNumItems(), 0) << "the list is filled at the first click, not before";

    panel->refreshPresetList();

    // Upper-cased character codes: '.' < digits < letters < '_'; a blank < '.' < '2' < '_'.
    const juce::StringArray expected{ ".qdl", "10",   "9",     "a.b",   "b", "Pad 2",
                                      "Pad",  "Pad2", "Pad_2", "UPPER", "_c" };
    EXPECT_EQ (itemTexts (panel->getPresetBox()), expected);

    juce::Array<int> expectedIds;

    for (int i = 1; i <= expected.size(); ++i)
        expectedIds.add (i);

    EXPECT_EQ (itemIds (panel->getPresetBox()), expectedIds);
    EXPECT_EQ (panel->getPresetBox().getText(), "Untitled") << "the box is never left blank by a rescan";
}

TEST_F (PresetPanelTest, AClickAnywhereOnTheBarRescansTheFolder)
{
    openWindow();
    savePresetWithTranspose ("First", 1.0f);

    // A file added outside the plug-in shows up at the next click on the bar: on the gap between
    // the buttons and the box, and on the box itself (before its list opens).
    ASSERT_TRUE (clickAt (*panel, { 307, 11 }));
    EXPECT_EQ (itemTexts (panel->getPresetBox()), juce::StringArray{ "First" });

    ASSERT_TRUE (getPresetsFolder().getChildFile ("Added.qdl").replaceWithText ("x"));
    ASSERT_TRUE (click (panel->getPresetBox()));
    EXPECT_EQ (itemTexts (panel->getPresetBox()), (juce::StringArray{ "Added", "First" }));
    ASSERT_TRUE (waitUntil ([] { return findOpenPopupMenu() != nullptr; }));
    ASSERT_TRUE (runXdotool ({ "key", "Escape" }));
    EXPECT_TRUE (waitUntil ([] { return findOpenPopupMenu() == nullptr; }));
}

//==============================================================================
struct NameCase
{
    const char* name;
    juce::String stateName;
    juce::String shown;
};

TEST_F (PresetPanelTest, TheBoxShowsTheStatesPresetNameOrUntitled)
{
    savePresetWithTranspose ("Pad", 0.0f);

    const std::vector<NameCase> cases = {
        { "an existing preset", "Pad", "Pad" },
        { "no such file", "Gone", "Untitled" },
        { "letters in another case name another file", "pad", "Untitled" },
        { "a wildcard is a plain character", "P*", "Untitled" },
        { "a name that cannot be a file", "a/b", "Untitled" },
        { "empty", "", "Untitled" },
        { "back to the preset", "Pad", "Pad" },
    };

    for (const auto& c : cases)
    {
        // Each case starts from another text in the box, so that only a tick can make it pass.
        const juce::String before = c.shown == "Pad" ? "Gone" : "Pad";
        processor().state.presetName = before;
        ASSERT_TRUE (boxShows (before == "Gone" ? "Untitled" : "Pad")) << c.name;

        processor().state.presetName = c.stateName;
        EXPECT_TRUE (boxShows (c.shown)) << c.name << ": shows " << panel->getPresetBox().getText();
    }

    // A preset of the shown name that is deleted is replaced by "Untitled" once the name changes.
    processor().state.presetName = "Gone";
    ASSERT_TRUE (boxShows ("Untitled"));
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Gone.qdl").replaceWithText ("x"));
    processor().state.presetName = "Gone";
    EXPECT_TRUE (boxShows ("Gone")) << "a file that appears is found at the next tick";
}

/** Counts the times the folder itself is opened for reading (a scan of its entries) from now on. */
class FolderOpenCounter
{
public:
    explicit FolderOpenCounter (const juce::File& folder)
        : fd (inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd >= 0)
            watch = inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_OPEN);
    }

    ~FolderOpenCounter()
    {
        if (fd >= 0)
            close (fd);
    }

    bool isWatching() const { return fd >= 0 && watch >= 0; }

    /** The openings of the folder since the last call; the kernel merges an opening into the one
        before it while that is still unread, so a run of scans may count as one. */
    int takeCount()
    {
        int count = 0;
        alignas (inotify_event) char buffer[4096];

        for (;;)
        {
            const auto length = read (fd, buffer, sizeof (buffer));

            if (length <= 0)
                return count;

            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (buffer + at);

                // The folder itself (no name) opened as a directory: its entries are being read.
                if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) != 0 && event->len == 0)
                    ++count;

                at += static_cast<ssize_t> (sizeof (inotify_event) + event->len);
            }
        }
    }

private:
    int fd = -1;
    int watch = -1;
};

TEST_F (PresetPanelTest, TimerTicksNeverScanThePresetsFolder)
{
    savePresetWithTranspose ("Pad", 0.0f);

    const std::vector<NameCase> cases = {
        { "a preset whose file is missing", "Gone", "Untitled" },
        { "letters in another case", "pad", "Untitled" },
        { "an existing preset", "Pad", "Pad" },
        { "a name that cannot be a file", "a/b", "Untitled" },
    };

    for (const auto& c : cases)
    {
        FolderOpenCounter opens (getPresetsFolder());
        ASSERT_TRUE (opens.isWatching());

        processor().state.presetName = c.stateName;

        // Ticks called directly and ticks of the running timer, for about ten periods.
        for (int i = 0; i < 30; ++i)
            panel->timerCallback();

        ASSERT_TRUE (waitForTimerTicks (PresetPanel::kTimerPeriodMs, 10));

        EXPECT_EQ (panel->getPresetBox().getText(), c.shown) << c.name;
        EXPECT_EQ (opens.takeCount(), 0) << c.name << ": the folder was scanned on timer ticks";
    }

    // A click on the bar still rescans it, so the list that opens shows the folder as it is.
    FolderOpenCounter opens (getPresetsFolder());
    panel->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                                        {},
                                        {},
                                        1.0f,
                                        0.0f,
                                        0.0f,
                                        0.0f,
                                        0.0f,
                                        panel.get(),
                                        panel.get(),
                                        juce::Time::getCurrentTime(),
                                        {},
                                        juce::Time::getCurrentTime(),
                                        1,
                                        false));
    EXPECT_GE (opens.takeCount(), 1);
}

TEST_F (PresetPanelTest, TheBoxFollowsAPresetLoadedElsewhere)
{
    savePresetWithTranspose ("Pad", 1.0f);
    juce::MemoryBlock padState;
    processor().getStateInformation (padState);
    savePresetWithTranspose ("Lead", 2.0f);
    ASSERT_TRUE (boxShows ("Lead"));

    struct Case
    {
        const char* name;
        std::function<void()> load;
        juce::String shown;
    };

    const std::vector<Case> cases = {
        { "the manager loads a preset", [this] { manager().loadPreset ("Pad"); }, "Pad" },
        { "the manager loads another by its place in the list",
          [this] { manager().loadPresetAt (0); },
          "Lead" },
        { "the host restores a state saved with a preset",
          [this, &padState]
          { processor().setStateInformation (padState.getData(), (int) padState.getSize()); },
          "Pad" },
        { "the manager starts afresh", [this] { manager().resetToDefault(); }, "Untitled" },
    };

    for (const auto& c : cases)
    {
        c.load();
        EXPECT_TRUE (boxShows (c.shown)) << c.name << ": shows " << panel->getPresetBox().getText();
    }

    EXPECT_EQ (changes.count, 0) << "only the panel's own loads are announced by the panel";
}

//==============================================================================
TEST_F (PresetPanelTest, NewResetsTheStateAndSaveThenAsksForAName)
{
    savePresetWithTranspose ("Lead", 7.0f);
    ASSERT_TRUE (manager().isPresetLoaded());

    panel->getNewButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return !manager().isPresetLoaded(); }));

    EXPECT_EQ (transpose(), 0.0f) << "the state is back at its defaults";
    EXPECT_EQ (manager().getCurrentPresetName(), "Untitled");
    EXPECT_EQ (processor().state.presetName, "Untitled");
    EXPECT_EQ (itemTexts (panel->getPresetBox()), juce::StringArray{ "Lead" }) << "the list was rescanned";
    EXPECT_TRUE (boxShows ("Untitled"));

    // Not loaded: "Save" asks for a name and proposes the unique one.
    ASSERT_TRUE (getPresetsFolder().getChildFile ("Untitled.qdl").replaceWithText ("x"));
    panel->getSaveButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());
    EXPECT_EQ (panel->getSaveAsDialog().inputText, "Untitled(2)");
}

TEST_F (PresetPanelTest, SaveAfterALoadAsksToOverwriteAndSavesOverThatPreset)
{
    savePresetWithTranspose ("Keys", 3.0f);
    const auto file = getPresetsFolder().getChildFile ("Keys.qdl");
    const auto before = file.loadFileAsString();

    setTranspose (5.0f);
    panel->getSaveButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getOverwriteDialog().isVisible(); }));
    EXPECT_FALSE (panel->getSaveAsDialog().isVisible());

    // Cancel leaves the file alone.
    panel->getOverwriteDialog().cancel();
    EXPECT_EQ (file.loadFileAsString(), before);

    panel->getSaveButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getOverwriteDialog().isVisible(); }));
    panel->getOverwriteDialog().confirm();

    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());
    juce::MemoryBlock saved;
    ASSERT_TRUE (file.loadFileAsData (saved));
    EXPECT_EQ (saved, stateBlock (processor())) << "the preset holds the state as it is now";

    setTranspose (0.0f);
    manager().loadPreset ("Keys");
    EXPECT_EQ (transpose(), 5.0f);
}

TEST_F (PresetPanelTest, SaveAsWithAnExistingNameAsksFirst)
{
    savePresetWithTranspose ("Bass", 2.0f);
    const auto file = getPresetsFolder().getChildFile ("Bass.qdl");
    const auto before = file.loadFileAsString();
    manager().resetToDefault();
    setTranspose (9.0f);

    // A new name is saved at once.
    panel->getSaveAsButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    EXPECT_EQ (panel->getSaveAsDialog().inputText, "Untitled");
    panel->getSaveAsDialog().setInputText ("Fresh");
    panel->getSaveAsDialog().confirm();
    EXPECT_TRUE (getPresetsFolder().getChildFile ("Fresh.qdl").existsAsFile());
    EXPECT_EQ (itemTexts (panel->getPresetBox()), (juce::StringArray{ "Bass", "Fresh" }));
    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());

    // An existing name leads to the question; the current name changes before the answer.
    panel->getSaveAsButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    panel->getSaveAsDialog().setInputText ("Bass");
    panel->getSaveAsDialog().confirm();
    EXPECT_FALSE (panel->getSaveAsDialog().isVisible());
    EXPECT_TRUE (panel->getOverwriteDialog().isVisible());
    EXPECT_EQ (manager().getCurrentPresetName(), "Bass");

    panel->getOverwriteDialog().cancel();
    EXPECT_EQ (file.loadFileAsString(), before) << "cancelling leaves the file untouched";
    EXPECT_EQ (manager().getCurrentPresetName(), "Bass");

    // Confirmed, the file holds the current state.
    panel->getSaveAsButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    panel->getSaveAsDialog().setInputText ("Bass");
    panel->getSaveAsDialog().confirm();
    panel->getOverwriteDialog().confirm();
    juce::MemoryBlock saved;
    ASSERT_TRUE (file.loadFileAsData (saved));
    EXPECT_EQ (saved, stateBlock (processor()));

    // Cancelling the name dialog saves nothing.
    const auto contents = presetFolderContents();
    panel->getSaveAsButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    panel->getSaveAsDialog().setInputText ("Never");
    panel->getSaveAsDialog().cancel();
    EXPECT_EQ (presetFolderContents(), contents);
    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());
}

struct SaveAsNameCase
{
    const char* typed;
    bool asks;
    juce::StringArray filesAfter;
};

TEST_F (PresetPanelTest, SaveAsAsksOnlyForTheFileOfExactlyThatName)
{
    const std::vector<SaveAsNameCase> cases = {
        { "Pad", true, { "Pad.qdl" } },
        { "pad", false, { "Pad.qdl", "pad.qdl" } },
        { "PAD", false, { "Pad.qdl", "PAD.qdl" } },
        { "*", false, { "*.qdl", "Pad.qdl" } },
        { "P?d", false, { "P?d.qdl", "Pad.qdl" } },
        { "P*", false, { "P*.qdl", "Pad.qdl" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();
        savePresetWithTranspose ("Pad", 3.0f);
        const auto padBefore = getPresetsFolder().getChildFile ("Pad.qdl").loadFileAsString();
        manager().resetToDefault();
        setTranspose (7.0f);

        panel->getSaveAsButton().triggerClick();
        ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
        panel->getSaveAsDialog().setInputText (c.typed);
        panel->getSaveAsDialog().confirm();

        EXPECT_EQ (panel->getOverwriteDialog().isVisible(), c.asks);

        if (c.asks)
            panel->getOverwriteDialog().cancel();

        auto files = presetFolderContents();
        files.sort (false);
        auto expected = c.filesAfter;
        expected.sort (false);
        EXPECT_EQ (files, expected);
        EXPECT_EQ (getPresetsFolder().getChildFile ("Pad.qdl").loadFileAsString(), padBefore)
            << "the preset of another name stays as it was";

        if (!c.asks)
        {
            juce::MemoryBlock saved;
            ASSERT_TRUE (
                getPresetsFolder().getChildFile (juce::String (c.typed) + ".qdl").loadFileAsData (saved));
            EXPECT_EQ (saved, stateBlock (processor()));
        }
    }
}

TEST_F (PresetPanelTest, ReloadAndPickingLoadAndMakeTheEditorRefresh)
{
    savePresetWithTranspose ("A", 4.0f);
    savePresetWithTranspose ("B", 8.0f);
    panel->refreshPresetList();
    ASSERT_TRUE (boxShows ("B"));

    // Reload loads the preset named in the box again.
    setTranspose (1.0f);
    panel->getReloadButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return changes.count == 1; }));
    EXPECT_EQ (transpose(), 8.0f);

    // Picking another entry loads it.
    ASSERT_TRUE (boxShows ("B"));
    panel->getPresetBox().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (transpose(), 4.0f);
    EXPECT_EQ (manager().getCurrentPresetName(), "A");
    ASSERT_TRUE (waitUntil ([this] { return changes.count == 2; }));

    // Picking the entry already selected reports nothing and loads nothing.
    ASSERT_TRUE (boxShows ("A"));
    setTranspose (1.0f);
    panel->getPresetBox().setSelectedId (1, juce::sendNotificationSync);
    ASSERT_TRUE (deliverPostedMessages (2));
    EXPECT_EQ (transpose(), 1.0f);
    EXPECT_EQ (changes.count, 2);

    // A preset whose file has gone changes only the name; the box falls back to "Untitled".
    panel->refreshPresetList();
    ASSERT_TRUE (getPresetsFolder().getChildFile ("B.qdl").deleteFile());
    panel->getPresetBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (transpose(), 1.0f);
    EXPECT_EQ (manager().getCurrentPresetName(), "B");
    EXPECT_TRUE (boxShows ("Untitled"));
}

TEST_F (PresetPanelTest, APickIsLoadedEvenWhenATimerTickComesBeforeItsChangeMessage)
{
    savePresetWithTranspose ("A", 4.0f);
    savePresetWithTranspose ("B", 8.0f);
    panel->refreshPresetList();
    ASSERT_TRUE (boxShows ("B"));

    // The list tells of a pick by a message of its own; a tick of the 30 ms timer may come first,
    // while the state still names the preset shown before.
    panel->getPresetBox().setSelectedId (1, juce::sendNotificationAsync);
    panel->timerCallback();
    EXPECT_EQ (panel->getPresetBox().getText(), "A") << "the tick leaves the pick alone";

    ASSERT_TRUE (waitUntil ([this] { return changes.count == 1; }));
    EXPECT_EQ (transpose(), 4.0f);
    EXPECT_EQ (manager().getCurrentPresetName(), "A");
    EXPECT_TRUE (boxShows ("A"));

    // Once loaded, the box follows the state again.
    processor().state.presetName = "B";
    EXPECT_TRUE (boxShows ("B"));
}

//==============================================================================
struct TypedNameCase
{
    const char* name;
    juce::String typed;
    juce::String savedAs;
};

TEST_F (PresetPanelTest, TypedNamesThatCannotBeFileNamesAreSavedUnderAUniqueName)
{
    // The text goes into the name field as a paste would put it there. Each unusable name is saved
    // as "Untitled" (the unique name while the current name is "Untitled"), inside the presets
    // folder and nowhere else. The one-line field turns line breaks into blanks before the panel
    // sees them.
    const std::vector<TypedNameCase> cases = {
        { "slash", "a/b", "Untitled" },
        { "parent folder", "../escape", "Untitled" },
        { "absolute path", "/tmp/abs", "Untitled" },
        { "backslash", "x\\y", "Untitled" },
        { "tab", "tab\tname", "Untitled" },
        { "control character", juce::String::charToString (0x01) + "ctl", "Untitled" },
        { "delete character", juce::String::charToString (0x7f), "Untitled" },
        { "home folder", "~foo", "Untitled" },
        { "home folder path", "~/foo", "Untitled" },
        { "empty", "", "Untitled" },
        { "dot", ".", "Untitled" },
        { "two dots", "..", "Untitled" },
        { "dotted", "a.b", "Untitled" },
        { "newline", "new\nline", "new line" },
        { "carriage return", "cr\rname", "cr name" },
    };

    for (const auto& c : cases)
    {
        getPresetsFolder().deleteRecursively();
        getPresetsFolder().createDirectory();
        manager().resetToDefault();

        panel->getSaveAsButton().triggerClick();
        ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); })) << c.name;
        auto& field = *childrenOfType<juce::TextEditor> (panel->getSaveAsDialog()).at (0);
        field.selectAll();
        field.insertTextAtCaret (c.typed);
        panel->getSaveAsDialog().confirm();

        EXPECT_EQ (presetFolderContents(), juce::StringArray{ c.savedAs + ".qdl" }) << c.name;
        EXPECT_EQ (manager().getCurrentPresetName(), c.savedAs) << c.name;
        EXPECT_TRUE (strayPresetFiles().isEmpty())
            << c.name << ": " << strayPresetFiles().joinIntoString (", ");
        EXPECT_FALSE (panel->getSaveAsDialog().isVisible()) << c.name;
        EXPECT_FALSE (panel->getOverwriteDialog().isVisible()) << c.name;
    }
}

TEST_F (PresetPanelTest, ANameTheFileSystemRefusesSavesNothing)
{
    // Longer than a file name may be: the file cannot be made. The save fails like any save whose
    // file cannot be written: nothing is written anywhere, the list stays empty, and the bar
    // shows "Untitled", since no preset of that name exists.
    const auto longName = juce::String::repeatedString ("n", 300);

    panel->getSaveAsButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    panel->getSaveAsDialog().setInputText (longName);
    panel->getSaveAsDialog().confirm();

    EXPECT_TRUE (presetFolderContents().isEmpty());
    EXPECT_TRUE (strayPresetFiles().isEmpty());
    EXPECT_EQ (panel->getPresetBox().getNumItems(), 0);
    EXPECT_TRUE (boxShows ("Untitled"));

    // No preset of that name is on disk, so "Save" asks for a name rather than offering to
    // overwrite one.
    panel->getSaveButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());
    panel->getSaveAsDialog().cancel();

    // The bar goes on working: the next name is saved.
    panel->getSaveAsButton().triggerClick();
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isVisible(); }));
    panel->getSaveAsDialog().setInputText ("Short");
    panel->getSaveAsDialog().confirm();
    EXPECT_EQ (presetFolderContents(), juce::StringArray{ "Short.qdl" });
}

TEST_F (PresetPanelTest, WithoutAPresetManagerNothingHappens)
{
    savePresetWithTranspose ("Kept", 6.0f);
    const auto manager = processor().presetManager;
    processor().presetManager.reset();

    panel->refreshPresetList();
    EXPECT_EQ (panel->getPresetBox().getNumItems(), 0);

    for (auto* button : { &panel->getNewButton(),
                          &panel->getSaveButton(),
                          &panel->getSaveAsButton(),
                          &panel->getReloadButton() })
        button->triggerClick();

    ASSERT_TRUE (deliverPostedMessages (2));
    ASSERT_TRUE (waitForTimerTicks (PresetPanel::kTimerPeriodMs, 3));
    EXPECT_EQ (transpose(), 6.0f) << "no reset, no load";
    EXPECT_FALSE (panel->getSaveAsDialog().isVisible());
    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());
    EXPECT_EQ (panel->getPresetBox().getText(), "") << "the timer leaves the box alone";
    EXPECT_EQ (changes.count, 0);

    processor().presetManager = manager;
}

//==============================================================================
TEST_F (PresetPanelTest, ManageShowsThePresetsFolderInTheFileManager)
{
    openWindow();
    RecordingXdgOpen xdgOpen;

    ASSERT_TRUE (click (panel->getManageButton()));
    ASSERT_TRUE (waitUntil ([&xdgOpen] { return xdgOpen.hasRun(); }));
    EXPECT_EQ (xdgOpen.recordedArguments(), juce::StringArray{ getPresetsFolder().getFullPathName() });
}

TEST_F (PresetPanelTest, ManageHandsAnAwkwardFolderNameOnAsItIs)
{
    // A home whose name a shell would read as commands and quotes reaches xdg-open untouched.
    const auto awkward = getSandboxFolder().getChildFile ("it's \"$HOME\" `false` ; x");
    ASSERT_TRUE (awkward.createDirectory());
    ScopedEnvironmentVariable config ("XDG_CONFIG_HOME", awkward.getFullPathName().toRawUTF8());
    ASSERT_TRUE (getPresetsFolder().createDirectory());
    ASSERT_TRUE (getPresetsFolder().getFullPathName().startsWith (awkward.getFullPathName()));

    RecordingXdgOpen xdgOpen;
    panel->getManageButton().triggerClick();
    ASSERT_TRUE (waitUntil ([&xdgOpen] { return xdgOpen.hasRun(); }));
    EXPECT_EQ (xdgOpen.recordedArguments(), juce::StringArray{ getPresetsFolder().getFullPathName() });
}

TEST_F (PresetPanelTest, ManageWithoutAFileManagerDoesNothing)
{
    // The stand-in exists, but PATH no longer leads to it (nor to any other xdg-open).
    RecordingXdgOpen xdgOpen;
    const auto emptyFolder = makeFreshFolder ("no-xdg-open");
    ScopedEnvironmentVariable path ("PATH", emptyFolder.getFullPathName().toRawUTF8());

    EXPECT_EQ (platform::findFileManagerLauncher(), juce::File());
    EXPECT_FALSE (platform::revealInFileManager (getPresetsFolder()));

    panel->getManageButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_FALSE (xdgOpen.hasRun());
    EXPECT_FALSE (panel->getSaveAsDialog().isVisible());
    EXPECT_FALSE (panel->getOverwriteDialog().isVisible());
}

//==============================================================================
TEST_F (PresetPanelTest, AUserSavesUnderATypedNameAndPicksItFromTheList)
{
    openWindow();
    savePresetWithTranspose ("Existing", 2.0f);
    manager().resetToDefault();
    setTranspose (11.0f);

    // "Save As", a name typed into the dialog, Return.
    ASSERT_TRUE (click (panel->getSaveAsButton()));
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isShowing(); }));
    ASSERT_TRUE (typeText (editor, "Groove One"));
    ASSERT_TRUE (pressKeys (editor, { "Return" }));
    ASSERT_TRUE (
        waitUntil ([] { return getPresetsFolder().getChildFile ("Groove One.qdl").existsAsFile(); }));
    EXPECT_FALSE (panel->getSaveAsDialog().isVisible());
    EXPECT_TRUE (boxShows ("Groove One"));

    // "Save As" with the existing name: asked first; "confirm" clicked overwrites it.
    ASSERT_TRUE (click (panel->getSaveAsButton()));
    ASSERT_TRUE (waitUntil ([this] { return panel->getSaveAsDialog().isShowing(); }));
    ASSERT_TRUE (typeText (editor, "Existing"));
    ASSERT_TRUE (pressKeys (editor, { "Return" }));
    ASSERT_TRUE (waitUntil ([this] { return panel->getOverwriteDialog().isShowing(); }));
    auto* confirm = childrenOfType<juce::TextButton> (panel->getOverwriteDialog()).at (0);
    ASSERT_EQ (confirm->getButtonText(), "confirm");
    ASSERT_TRUE (click (*confirm));
    ASSERT_TRUE (waitUntil ([this] { return !panel->getOverwriteDialog().isVisible(); }));

    // Picked from the drop-down, a preset is loaded: first the one saved under the typed name,
    // then the overwritten one, which now holds the same settings.
    for (auto name : { "Groove One", "Existing" })
    {
        setTranspose (0.0f);
        const auto changesBefore = changes.count;
        ASSERT_TRUE (click (panel->getPresetBox())) << name;
        ASSERT_TRUE (waitUntil ([] { return findOpenPopupMenu() != nullptr; })) << name;
        ASSERT_TRUE (clickPopupMenuItem (name)) << name;
        ASSERT_TRUE (waitUntil ([this] { return transpose() == 11.0f; })) << name;
        EXPECT_EQ (manager().getCurrentPresetName(), name);
        EXPECT_TRUE (waitUntil ([this, changesBefore] { return changes.count == changesBefore + 1; }))
            << name;
        EXPECT_TRUE (boxShows (name));
    }
}

//==============================================================================
TEST (FileManagerLauncher, IsTheFirstExecutableXdgOpenOnAnAbsolutePathEntry)
{
    const auto root = makeFreshFolder ("launcher");
    const auto notExecutable = root.getChildFile ("plain");
    const auto isFolder = root.getChildFile ("folder");
    const auto relative = root.getChildFile ("relative");
    const auto first = root.getChildFile ("first");
    const auto second = root.getChildFile ("second");

    for (const auto& dir : { notExecutable, isFolder, relative, first, second })
        ASSERT_TRUE (dir.createDirectory());

    ASSERT_TRUE (notExecutable.getChildFile ("xdg-open").replaceWithText ("#!/bin/sh\n"));
    ASSERT_TRUE (isFolder.getChildFile ("xdg-open").createDirectory());

    for (const auto& dir : { relative, first, second })
    {
        ASSERT_TRUE (dir.getChildFile ("xdg-open").replaceWithText ("#!/bin/sh\n"));
        ASSERT_TRUE (dir.getChildFile ("xdg-open").setExecutePermission (true));
    }

    ASSERT_TRUE (root.setAsCurrentWorkingDirectory());

    struct Case
    {
        const char* name;
        juce::String path;
        juce::File expected;
    };

    const std::vector<Case> cases = {
        { "first of two",
          first.getFullPathName() + ":" + second.getFullPathName(),
          first.getChildFile ("xdg-open") },
        { "not executable, then a folder, skipped",
          notExecutable.getFullPathName() + ":" + isFolder.getFullPathName() + ":" + second.getFullPathName(),
          second.getChildFile ("xdg-open") },
        { "relative entries and empty entries skipped",
          "relative::" + second.getFullPathName(),
          second.getChildFile ("xdg-open") },
        { "nothing found", notExecutable.getFullPathName(), juce::File() },
        { "empty", "", juce::File() },
    };

    for (const auto& c : cases)
    {
        ScopedEnvironmentVariable path ("PATH", c.path.toRawUTF8());
        EXPECT_EQ (platform::findFileManagerLauncher(), c.expected) << c.name;
    }
}

TEST (FileManagerLauncher, ShowsTheFolderOrTheFolderAFileLiesIn)
{
    RecordingXdgOpen xdgOpen;
    const auto root = makeFreshFolder ("reveal");
    const auto file = root.getChildFile ("file.txt");
    ASSERT_TRUE (file.replaceWithText ("x"));

    struct Case
    {
        const char* name;
        juce::File target;
        bool started;
        juce::String shown;
    };

    const std::vector<Case> cases = {
        { "a folder", root, true, root.getFullPathName() },
        { "a file", file, true, root.getFullPathName() },
        { "a missing child of a folder", root.getChildFile ("missing"), true, root.getFullPathName() },
        { "nothing there at all", root.getChildFile ("missing/deeper"), false, "" },
        { "no file", juce::File(), false, "" },
    };

    for (const auto& c : cases)
    {
        xdgOpen.recordFile.deleteFile();
        EXPECT_EQ (platform::revealInFileManager (c.target), c.started) << c.name;

        if (c.started)
        {
            ASSERT_TRUE (waitUntil ([&xdgOpen] { return xdgOpen.hasRun(); })) << c.name;
            EXPECT_EQ (xdgOpen.recordedArguments(), juce::StringArray{ c.shown }) << c.name;
        }
        else
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            EXPECT_FALSE (xdgOpen.hasRun()) << c.name;
        }
    }
}

} // namespace bf::test
