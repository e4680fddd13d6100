// The preset bar in the real plug-in window on a real processor: where it sits, its dialogs over
// the window, the window following the bar's change messages, and a user's session driven from
// outside the program by xdotool: presets saved under typed names, overwritten after the question,
// picked from the drop-down, and all of it still there after the window is closed and opened again
// and after the host state is saved and restored into a new instance.

#include "PresetTestSupport.h"
#include "SpecialFiles.h"
#include "Watchdog.h"

#include "editor/views/ViewTestSupport.h"
#include "editor/window/EditorTestRig.h"
#include "engine/TestMidiFiles.h"

#include "core/presets/PresetManager.h"
#include "core/state/DataFolders.h"
#include "editor/browser/MidiFileBrowser.h"
#include "editor/presets/PresetPanel.h"
#include "editor/views/MidiPlayerView.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
PresetPanel& presetBarOf (juce::Component& editor) { return *childrenOfType<PresetPanel> (editor).at (0); }

juce::TextButton& buttonOf (PresetPanel& bar, const juce::String& text)
{
    for (auto* button : childrenOfType<juce::TextButton> (bar))
        if (button->getButtonText() == text)
            return *button;

    throw std::runtime_error ("no such button");
}

juce::TextButton& confirmButtonOf (AlertComponent& dialog)
{
    for (auto* button : childrenOfType<juce::TextButton> (dialog))
        if (button->getButtonText() == "confirm")
            return *button;

    throw std::runtime_error ("no confirm button");
}

juce::StringArray itemTexts (PresetPanel& bar)
{
    juce::StringArray texts;

    for (int i = 0; i < bar.getPresetBox().getNumItems(); ++i)
        texts.add (bar.getPresetBox().getItemText (i));

    return texts;
}

float transposeOf (QuindleProcessor& processor) { return processor.state.transposeSemitones->getValue(); }

void emptyPresetsFolder()
{
    getPresetsFolder().deleteRecursively();
    getPresetsFolder().createDirectory();
}

bool click (juce::Component& component)
{
    return clickAt (component, component.getLocalBounds().getCentre());
}

/** The combo box of the bar shows the text (its 30 ms timer). */
bool barShows (PresetPanel& bar, const juce::String& text)
{
    return waitUntil ([&bar, text] { return bar.getPresetBox().getText() == text; });
}

/** A real click on the bar's combo box, then on the entry of the list that opens. A list left
    open by a pick that failed is closed, so that the failure is the test's report and not the
    framework's complaint about a look-and-feel still in use. */
bool pickFromList (PresetPanel& bar, const juce::String& name)
{
    const auto picked =
        click (bar.getPresetBox()) && waitUntil ([] { return findOpenPopupMenu() != nullptr; }, 10000)
        && clickPopupMenuItem (name) && waitUntil ([] { return findOpenPopupMenu() == nullptr; }, 10000);

    if (!picked)
    {
        juce::PopupMenu::dismissAllActiveMenus();
        waitUntil ([] { return findOpenPopupMenu() == nullptr; }, 10000);
    }

    return picked;
}

/** A real click on "Save As", the name typed into the dialog, then Return. */
bool saveAsTyped (juce::Component& editor, PresetPanel& bar, const juce::String& name)
{
    return click (buttonOf (bar, "Save As"))
           && waitUntil ([&bar] { return bar.getSaveAsDialog().isShowing(); }) && typeText (editor, name)
           && pressKeys (editor, { "Return" })
           && waitUntil ([&bar] { return !bar.getSaveAsDialog().isVisible(); });
}

/** Empties the presets folder when made: the first base of BarWindow, so that the folder is empty
    before the instance reads it. */
struct EmptiedPresetsFolder
{
    EmptiedPresetsFolder() { emptyPresetsFolder(); }
};

/** A new instance over an empty presets folder, its window on the desktop at (100, 100); a test
    asserts onScreen.isReady() before it drives the window. The references are to this window's
    parts, so it is not for tests that reopen the window. */
struct BarWindow : private EmptiedPresetsFolder, public EditorRig
{
    QuindleAudioProcessor& processor{ getProcessor() };
    QuindleAudioProcessorEditor& editor{ getEditor() };
    PresetPanel& bar{ presetBarOf (editor) };
    ScopedDesktopWindow onScreen{ editor, { 100, 100 } };

    /** A preset saved by the processor after the transposition is set; true once the bar shows
        its name. */
    bool savePresetShown (const juce::String& name, float transpose)
    {
        ProcessorRig::setParameter (*processor.state.transposeSemitones, transpose);
        processor.presetManager->savePreset (name);
        return barShows (bar, name);
    }
};
} // namespace

//==============================================================================
struct BarPlaceCase
{
    int width, height;
    juce::Rectangle<int> bar;
};

TEST (PresetBarInWindow, SitsInThePresetStripWithItsDialogsOverTheWholeWindow)
{
    emptyPresetsFolder();
    EditorRig window;
    auto& editor = window.getEditor();
    auto& bar = presetBarOf (editor);

    // The strip under the top bar, inset by 5 on both sides.
    for (const auto& c :
         { BarPlaceCase{ 500, 600, { 5, 22, 490, 22 } }, BarPlaceCase{ 700, 800, { 5, 30, 690, 30 } } })
    {
        editor.setSize (c.width, c.height);
        EXPECT_EQ (bar.getBounds(), c.bar);
        EXPECT_TRUE (bar.isVisible());

        for (auto* dialog : { &bar.getSaveAsDialog(), &bar.getOverwriteDialog() })
        {
            EXPECT_EQ (dialog->getParentComponent(), &editor);
            EXPECT_EQ (dialog->getBounds(), editor.getLocalBounds());
            EXPECT_FALSE (dialog->isVisible());
        }
    }

    // Added at the first layout, the dialogs lie above the bar, the slice view and every other part
    // of the window made before it.
    const auto firstDialog = juce::jmin (editor.getIndexOfChildComponent (&bar.getSaveAsDialog()),
                                         editor.getIndexOfChildComponent (&bar.getOverwriteDialog()));

    for (auto* child : editor.getChildren())
    {
        if (dynamic_cast<AlertComponent*> (child) == nullptr
            && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
        {
            EXPECT_LT (editor.getIndexOfChildComponent (child), firstDialog) << typeid (*child).name();
        }
    }

    EXPECT_EQ (childrenOfType<AlertComponent> (editor).size(), 2u);
}

TEST (PresetBarInWindow, TheWindowFollowsTheBarsChangeMessages)
{
    BarWindow window;
    ASSERT_TRUE (window.onScreen.isReady());
    auto& view = *childrenOfType<MidiPlayerView> (window.editor).at (0);
    auto& repaints = RepaintCounter::attachTo (view);

    // Only the window listens to the bar: its answer repaints the slice view.
    ASSERT_TRUE (deliverPostedMessages (2));
    repaints.reset();
    window.bar.sendChangeMessage();
    EXPECT_TRUE (waitUntil ([&repaints] { return repaints.getCount() > 0; }));

    // A reload from the bar (a preset of the loaded file) ends the same way.
    window.rig.load (makeScenarioFile());
    window.getProcessor().presetManager->savePreset ("Scenario");
    window.bar.refreshPresetList();
    ASSERT_TRUE (barShows (window.bar, "Scenario"));
    ASSERT_TRUE (deliverPostedMessages (2));
    repaints.reset();
    buttonOf (window.bar, "Reload").triggerClick();
    EXPECT_TRUE (waitUntil ([&repaints] { return repaints.getCount() > 0; }));
}

TEST (PresetBarInWindow, AUsersPresetsSurviveTheWindowAndTheHostState)
{
    emptyPresetsFolder();
    juce::MemoryBlock hostState;

    {
        EditorRig window;
        auto& processor = window.getProcessor();
        window.rig.load (makeScenarioFile());
        const auto fileName = processor.state.getMidiFileName();

        {
            auto& editor = window.getEditor();
            auto& bar = presetBarOf (editor);
            ScopedDesktopWindow onScreen (editor, { 100, 100 });
            ASSERT_TRUE (onScreen.isReady());

            // Two presets saved under typed names.
            ProcessorRig::setParameter (*processor.state.transposeSemitones, 3.0f);
            ASSERT_TRUE (saveAsTyped (editor, bar, "Night Drive"));
            ProcessorRig::setParameter (*processor.state.transposeSemitones, 7.0f);
            ASSERT_TRUE (saveAsTyped (editor, bar, "Second"));
            EXPECT_TRUE (getPresetsFolder().getChildFile ("Night Drive.qdl").existsAsFile());
            EXPECT_TRUE (getPresetsFolder().getChildFile ("Second.qdl").existsAsFile());
            EXPECT_TRUE (barShows (bar, "Second"));

            // "Save" on a loaded preset asks first; the click on "confirm" saves over it.
            ProcessorRig::setParameter (*processor.state.transposeSemitones, 5.0f);
            ASSERT_TRUE (click (buttonOf (bar, "Save")));
            ASSERT_TRUE (waitUntil ([&bar] { return bar.getOverwriteDialog().isShowing(); }));
            EXPECT_FALSE (bar.getSaveAsDialog().isVisible());
            ASSERT_TRUE (click (confirmButtonOf (bar.getOverwriteDialog())));
            ASSERT_TRUE (waitUntil ([&bar] { return !bar.getOverwriteDialog().isVisible(); }));

            // Picked from the drop-down.
            ASSERT_TRUE (pickFromList (bar, "Night Drive"));
            EXPECT_TRUE (waitUntil ([&processor] { return transposeOf (processor) == 3.0f; }));
            EXPECT_TRUE (barShows (bar, "Night Drive"));
        }

        // The window closed and opened again: the new bar shows the current preset and lists both.
        window.reopenEditor();
        auto& editor = window.getEditor();
        auto& bar = presetBarOf (editor);
        ScopedDesktopWindow onScreen (editor, { 100, 100 });
        ASSERT_TRUE (onScreen.isReady());
        EXPECT_TRUE (barShows (bar, "Night Drive"));

        ASSERT_TRUE (pickFromList (bar, "Second"));
        EXPECT_TRUE (waitUntil ([&processor] { return transposeOf (processor) == 5.0f; }))
            << "the overwritten preset";
        EXPECT_EQ (processor.state.getMidiFileName(), fileName);
        EXPECT_EQ (itemTexts (bar), (juce::StringArray{ "Night Drive", "Second" }));

        processor.getStateInformation (hostState);
    }

    // A new instance restored from the host state, with a window of its own.
    EditorRig restored;
    auto& processor = restored.getProcessor();
    processor.setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));
    EXPECT_EQ (transposeOf (processor), 5.0f);
    EXPECT_EQ (processor.state.presetName, "Second");

    restored.reopenEditor();
    auto& editor = restored.getEditor();
    auto& bar = presetBarOf (editor);
    ScopedDesktopWindow onScreen (editor, { 100, 100 });
    ASSERT_TRUE (onScreen.isReady());
    EXPECT_TRUE (barShows (bar, "Second"));

    ASSERT_TRUE (pickFromList (bar, "Night Drive"));
    EXPECT_TRUE (waitUntil ([&processor] { return transposeOf (processor) == 3.0f; }));
    EXPECT_TRUE (barShows (bar, "Night Drive"));
}

TEST (PresetBarInWindow, APresetPickedInTheBarShowsItsFileInTheWindow)
{
    BarWindow window;
    ASSERT_TRUE (window.onScreen.isReady());
    auto& browser = *childrenOfType<MidiFileBrowser> (window.editor).at (0);

    // A preset of each of two files.
    window.processor.loadMidiFile (writeMidiFileToTemp (makeScenarioFile(), "first.mid"));
    window.processor.presetManager->savePreset ("First");
    window.processor.loadMidiFile (writeMidiFileToTemp (makeScenarioFile(), "second.mid"));
    window.processor.presetManager->savePreset ("Second");
    ASSERT_TRUE (waitUntil ([&browser] { return browser.getFilenameBox().getText() == "second.mid"; }));

    // Picked from the list by the user, each preset brings its file's name into the window.
    for (auto [name, fileName] : { std::pair{ "First", "first.mid" }, std::pair{ "Second", "second.mid" } })
    {
        ASSERT_TRUE (pickFromList (window.bar, name)) << name;
        EXPECT_TRUE (waitUntil ([&browser, fileName = juce::String (fileName)]
                                { return browser.getFilenameBox().getText() == fileName; }))
            << name << ": the window shows " << browser.getFilenameBox().getText();
        EXPECT_EQ (window.processor.state.getMidiFileName(), fileName);
    }
}

TEST (PresetBarInWindow, ManageInTheWindowAsksTheFileManagerForThePresetsFolder)
{
    RecordingXdgOpen xdgOpen;
    BarWindow window;
    ASSERT_TRUE (window.onScreen.isReady());

    ASSERT_TRUE (click (buttonOf (window.bar, "Manage")));
    ASSERT_TRUE (waitUntil ([&xdgOpen] { return xdgOpen.hasRun(); }));
    EXPECT_EQ (xdgOpen.recordedArguments(), juce::StringArray{ getPresetsFolder().getFullPathName() });
    EXPECT_TRUE (window.editor.isShowing());
}

//==============================================================================
namespace
{
/** An instant click, as xdotool gives it: press and release with nothing between them. */
bool instantClick (juce::Component& component)
{
    const auto centre = component.localPointToGlobal (component.getLocalBounds().getCentre());
    return movePointerTo (centre) && runXdotool ({ "click", "1" });
}

/** A preset file written directly, holding the processor's state as it is now. */
void writePresetFile (QuindleProcessor& processor, const juce::String& fileName)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    ASSERT_TRUE (
        getPresetsFolder().getChildFile (fileName).replaceWithData (block.getData(), block.getSize()));
}

/** The names of everything in the presets folder, hidden files included, sorted. */
juce::StringArray presetsFolderNames()
{
    juce::StringArray names;

    for (const auto& file :
         getPresetsFolder().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());

    names.sort (false);
    return names;
}

juce::MemoryBlock bytesOfFile (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

/** The transposition stored in a preset file. */
float transposeIn (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? (float) xml->getDoubleAttribute ("transposeSemitones", -100.0) : -100.0f;
}

/** The bar's notice, once it is showing. */
AlertComponent* shownNotice (PresetPanel& bar)
{
    if (!waitUntil ([&bar]
                    { return bar.getNoticeDialog() != nullptr && bar.getNoticeDialog()->isShowing(); }))
        return nullptr;

    return bar.getNoticeDialog();
}

/** "ok" pressed on the notice with the keyboard, as a user closes it. */
bool closeNotice (juce::Component& editor, PresetPanel& bar)
{
    return pressKeys (editor, { "Return" })
           && waitUntil ([&bar] { return !bar.getNoticeDialog()->isVisible(); });
}
} // namespace

TEST (PresetBarInWindow, ReloadAfterAnInstantClickReloadsTheCurrentPreset)
{
    BarWindow window;
    ASSERT_TRUE (window.onScreen.isReady());
    ASSERT_TRUE (window.savePresetShown ("Pad", 4.0f));

    // Each time the preset is edited, then "Reload" is clicked in an instant: the press rescans
    // the folder and the release follows before any timer tick.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        ProcessorRig::setParameter (*window.processor.state.transposeSemitones, 1.0f);
        ASSERT_TRUE (instantClick (buttonOf (window.bar, "Reload")));

        EXPECT_TRUE (waitUntil ([&window] { return transposeOf (window.processor) == 4.0f; }))
            << "the preset was not reloaded";
        EXPECT_EQ (window.processor.state.presetName, "Pad");
        EXPECT_TRUE (barShows (window.bar, "Pad")) << "the bar shows " << window.bar.getPresetBox().getText();
        EXPECT_TRUE (window.bar.getNoticeDialog() == nullptr || !window.bar.getNoticeDialog()->isVisible());
    }

    // A later "Save" offers to overwrite that preset; nothing else is written.
    ASSERT_TRUE (click (buttonOf (window.bar, "Save")));
    ASSERT_TRUE (waitUntil ([&window] { return window.bar.getOverwriteDialog().isShowing(); }));
    ASSERT_TRUE (click (confirmButtonOf (window.bar.getOverwriteDialog())));
    ASSERT_TRUE (waitUntil ([&window] { return !window.bar.getOverwriteDialog().isVisible(); }));
    EXPECT_EQ (presetsFolderNames(), juce::StringArray ("Pad.qdl"));
}

struct DottedOverwriteCase
{
    const char* what;
    juce::String fileName;
    juce::String presetName;
    /** The file that confirming writes, and what the question says. */
    juce::String writtenFile;
    juce::String question;
};

TEST (PresetBarInWindow, TheOverwriteQuestionOnADottedNameDoesWhatItSays)
{
    const std::vector<DottedOverwriteCase> cases = {
        { "a dotted name saves over its own file",
          "v1.2.qdl",
          "v1.2",
          "v1.2.qdl",
          "Would you like to overwrite this preset?" },
        { "a name that cannot be a file name says so before asking",
          ".qdl",
          ".qdl",
          "Untitled.qdl",
          "\".qdl\" cannot be a preset's file name. Would you like to save it as \"Untitled\"?" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        BarWindow window;
        ASSERT_TRUE (window.onScreen.isReady());

        ProcessorRig::setParameter (*window.processor.state.transposeSemitones, 2.0f);
        writePresetFile (window.processor, c.fileName);
        ASSERT_TRUE (pickFromList (window.bar, c.presetName));
        ASSERT_TRUE (waitUntil (
            [&] { return window.processor.presetManager->getCurrentPresetName() == c.presetName; }));

        // Edited, then "Save": the question, then "confirm".
        ProcessorRig::setParameter (*window.processor.state.transposeSemitones, 9.0f);
        ASSERT_TRUE (click (buttonOf (window.bar, "Save")));
        ASSERT_TRUE (waitUntil ([&window] { return window.bar.getOverwriteDialog().isShowing(); }));
        EXPECT_EQ (window.bar.getOverwriteDialog().getMessage(), c.question);
        ASSERT_TRUE (click (confirmButtonOf (window.bar.getOverwriteDialog())));
        ASSERT_TRUE (waitUntil ([&window] { return !window.bar.getOverwriteDialog().isVisible(); }));

        const auto written = getPresetsFolder().getChildFile (c.writtenFile);
        EXPECT_TRUE (waitUntil ([&written] { return transposeIn (written) == 9.0f; }));

        auto expectedFiles = juce::StringArray (c.fileName, c.writtenFile);
        expectedFiles.removeDuplicates (false);
        expectedFiles.sort (false);
        EXPECT_EQ (presetsFolderNames(), expectedFiles);

        if (c.writtenFile != c.fileName)
        {
            EXPECT_EQ (transposeIn (getPresetsFolder().getChildFile (c.fileName)), 2.0f)
                << "the old file stays";
        }
    }
}

struct RefusedSaveInWindowCase
{
    const char* what;
    juce::String typed;
    std::function<void()> prepare;
    juce::String title;
    juce::String message;
    juce::StringArray filesAfter;
};

TEST (PresetBarInWindow, ASaveThatIsRefusedOrRenamedIsToldInTheWindow)
{
    const std::vector<RefusedSaveInWindowCase> cases = {
        { "a folder of that name holding a file",
          "Taken",
          []
          { ASSERT_TRUE (getPresetsFolder().getChildFile ("Taken.qdl").getChildFile ("inside").create()); },
          "Not saved",
          "The preset could not be saved as \"Taken\": Is a directory. No preset was changed.",
          { "Before.qdl", "Taken.qdl" } },
        { "a name with a slash",
          "a/b",
          [] {},
          "Saved under another name",
          "\"a/b\" cannot be a preset's file name. The preset was saved as \"Before(2)\".",
          { "Before(2).qdl", "Before.qdl" } },
        { "a name that leaves the folder",
          "../up",
          [] {},
          "Saved under another name",
          "\"../up\" cannot be a preset's file name. The preset was saved as \"Before(2)\".",
          { "Before(2).qdl", "Before.qdl" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        BarWindow window;
        ASSERT_TRUE (window.onScreen.isReady());

        window.processor.presetManager->savePreset ("Before");
        const auto before = bytesOfFile (getPresetsFolder().getChildFile ("Before.qdl"));
        c.prepare();

        ProcessorRig::setParameter (*window.processor.state.transposeSemitones, 6.0f);
        ASSERT_TRUE (saveAsTyped (window.editor, window.bar, c.typed));

        auto* notice = shownNotice (window.bar);
        ASSERT_NE (notice, nullptr) << "the window says nothing";
        EXPECT_EQ (notice->getTitle(), c.title);
        EXPECT_EQ (notice->getMessage(), c.message);
        EXPECT_EQ (presetsFolderNames(), c.filesAfter);
        EXPECT_EQ (bytesOfFile (getPresetsFolder().getChildFile ("Before.qdl")), before)
            << "the old preset stays untouched";

        ASSERT_TRUE (closeNotice (window.editor, window.bar));
        EXPECT_TRUE (window.editor.isShowing());
    }
}

TEST (PresetBarInWindow, APresetThatCannotBeLoadedIsToldInTheWindowAndChangesNothing)
{
    BarWindow window;
    ASSERT_TRUE (window.onScreen.isReady());
    ASSERT_TRUE (window.savePresetShown ("Kept", 3.0f));

    // A named pipe carrying a preset's name, as someone else's folder may hold.
    const auto pipe = getPresetsFolder().getChildFile ("Pipe.qdl");
    ASSERT_TRUE (test::makeFifo (pipe));

    test::Watchdog watchdog (20000, [pipe] { test::releaseFifoReader (pipe); });
    ASSERT_TRUE (pickFromList (window.bar, "Pipe"));
    auto* notice = shownNotice (window.bar);
    EXPECT_FALSE (watchdog.stop()) << "the window waited for the pipe";

    ASSERT_NE (notice, nullptr) << "the window says nothing";
    EXPECT_EQ (notice->getTitle(), "Not loaded");
    EXPECT_EQ (notice->getMessage(), "The preset \"Pipe\" could not be loaded: it is not a regular file.");
    EXPECT_EQ (transposeOf (window.processor), 3.0f);
    EXPECT_EQ (window.processor.state.presetName, "Kept");
    EXPECT_TRUE (barShows (window.bar, "Kept"));

    ASSERT_TRUE (closeNotice (window.editor, window.bar));
    pipe.deleteFile();
}

} // namespace bf::test
