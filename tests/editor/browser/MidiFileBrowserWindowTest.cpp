// The browser in the real plug-in window on the virtual desktop, driven by another X client
// (xdotool) as a user's hand would: a double click on a MIDI file loads it and the processor then
// plays that file's slices; a single click only highlights, Return loads the highlighted file; a
// click on the file-name line brings the loaded file back into view; a double click on a file that
// is not readable MIDI loads nothing, the song plays on and the window's alert says so.

#include "BrowserTestSupport.h"

#include "TestEnvironment.h"
#include "core/state/DataFolders.h"
#include "editor/views/MidiChannelFilter.h"
#include "editor/views/MidiTrackFilter.h"
#include "editor/views/ViewTestSupport.h"
#include "editor/window/EditorTestRig.h"
#include "engine/TestMidiFiles.h"
#include "tests/desktop/ScreenGrab.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
MidiFileBrowser& browserOf (QuindleAudioProcessorEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* browser = dynamic_cast<MidiFileBrowser*> (child))
            return *browser;

    throw std::logic_error ("the window has no MIDI file browser");
}

template <typename Child>
Child& childOf (QuindleAudioProcessorEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* found = dynamic_cast<Child*> (child))
            return *found;

    throw std::logic_error ("the window lacks a child");
}

/** The track list's entries and the enabled channel buttons (1 to 16) of the window. */
void expectFiltersShow (QuindleAudioProcessorEditor& editor, int numTracks, const std::vector<int>& channels)
{
    auto& tracks = childOf<MidiTrackFilter> (editor).getTrackList().getTrackNames();
    EXPECT_EQ (tracks.size(), numTracks);

    auto& buttons = childOf<MidiChannelFilter> (editor);
    std::vector<int> enabled;

    for (int i = 0; i < buttons.getNumButtons(); ++i)
        if (buttons.getButton (i)->isEnabled())
            enabled.push_back (i + 1);

    EXPECT_EQ (enabled, channels);
}

void writeFile (const juce::MidiFile& midi, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    midi.writeTo (out, 1);
}

/** What a load sets in motion has arrived: the processor's change message and what the window posts
    on it, and ticks of the processor's 33 ms parameter timer. */
bool processorAndWindowFollowed()
{
    return deliverPostedMessages (2) && waitForTimerTicks (33, 2) && deliverPostedMessages (2);
}

/** The centre of the row's component on the screen. */
juce::Point<int> rowOnScreen (CustomFileListComponent& list, int row)
{
    list.scrollToEnsureRowIsOnscreen (row);
    auto* component = list.getComponentForRowNumber (row);
    return component != nullptr ? component->getScreenBounds().getCentre() : juce::Point<int>();
}

/** Key 61 held for most of three beats at 120 bpm and 2048 samples per second, slices of a beat. */
std::vector<OutEvent> playKey (ProcessorRig& rig)
{
    return rig.run (6144,
                    { { 100, juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100) },
                      { 5000, juce::MidiMessage::noteOff (1, 61) } });
}

/** What a processor that loaded the file directly plays for the same key. */
std::vector<OutEvent> referenceOutput (const juce::MidiFile& midi)
{
    ProcessorRig reference (512);
    ProcessorRig::setParameter (*reference.getProcessor().state.sliceSize, 1.0f);
    reference.useCustomTiming (2048.0, 120.0);
    reference.load (midi);
    return playKey (reference);
}

/** A processor that plays slices of a beat at 120 bpm and 2048 samples per second, as the reference
    does, with a new window whose browser starts in the folder, on the desktop at (100, 100); a test
    asserts onScreen.isReady() before it drives the window. */
struct BrowserWindow : public EditorRig
{
    explicit BrowserWindow (const juce::File& folder)
        : EditorRig (512)
        , editor (openOn (folder))
    {
    }

    QuindleAudioProcessor& processor{ getProcessor() };
    QuindleAudioProcessorEditor& editor;
    MidiFileBrowser& browser{ browserOf (editor) };
    BrowserParts parts{ findParts (browser) };
    ScopedDesktopWindow onScreen{ editor, { 100, 100 } };

private:
    /** The processor set up, then the window opened anew, as a host opens it on a saved state. The
        window has its first-start size: a size stored in the shared settings by an earlier test of
        the same run would otherwise move the browser. */
    QuindleAudioProcessorEditor& openOn (const juce::File& folder)
    {
        ProcessorRig::setParameter (*processor.state.sliceSize, 1.0f);
        rig.useCustomTiming (2048.0, 120.0);
        processor.state.lastBrowsedDirectory = folder;
        forgetStoredWindowSize (processor);
        reopenEditor();
        return getEditor();
    }
};

TEST (MidiFileBrowserWindow, RealClicksAndKeysLoadFilesThatThePluginThenPlays)
{
    const auto folder = makeFreshFolder ("window-");
    const auto first = folder.getChildFile ("a first.mid");
    const auto second = folder.getChildFile ("b second.mid");
    writeMidiFile (first, { 40, 41, 42, 43 });
    writeFile (makeScenarioFile(), second);
    folder.getChildFile ("Elsewhere").createDirectory();

    BrowserWindow window (folder);
    ASSERT_TRUE (window.onScreen.isReady());
    ASSERT_TRUE (waitForListing (*window.parts.list, folder));
    EXPECT_EQ (window.browser.getBounds(), juce::Rectangle<int> (83, 44, 333, 150))
        << "its place in the file row";

    // A double click on the second file loads it: the line shows its name, and the processor
    // plays its slices exactly as a processor that read the file itself.
    ASSERT_TRUE (clickOnScreen (rowOnScreen (*window.parts.list, rowOf (*window.parts.list, second)), 2));
    ASSERT_TRUE (waitUntil ([&] { return window.processor.state.midiPath == second.getFullPathName(); }));
    ASSERT_TRUE (processorAndWindowFollowed());
    EXPECT_EQ (window.parts.nameBox->getText(), "b second.mid");
    EXPECT_EQ (window.processor.getMidiInfo().getChannels(), (std::vector<int>{ 1, 2 }));
    expectFiltersShow (window.editor, 2, { 1, 2 });
    const auto expected = referenceOutput (makeScenarioFile());
    ASSERT_FALSE (expected.empty());
    EXPECT_EQ (playKey (window.rig), expected) << describe (expected);

    // A single click on the first file only highlights it.
    const int firstRow = rowOf (*window.parts.list, first);
    ASSERT_TRUE (clickOnScreen (rowOnScreen (*window.parts.list, firstRow), 1));
    EXPECT_TRUE (waitUntil ([&] { return window.parts.list->getSelectedRow() == firstRow; }));
    ASSERT_TRUE (processorAndWindowFollowed());
    EXPECT_EQ (window.processor.state.midiPath, second.getFullPathName());
    EXPECT_EQ (window.parts.nameBox->getText(), "b second.mid");

    // Return loads the highlighted file.
    ASSERT_TRUE (runXdotool ({ "key", "Return" }));
    ASSERT_TRUE (waitUntil ([&] { return window.processor.state.midiPath == first.getFullPathName(); }));
    ASSERT_TRUE (processorAndWindowFollowed());
    EXPECT_EQ (window.parts.nameBox->getText(), "a first.mid");
    EXPECT_EQ (window.processor.getMidiInfo().getChannels(), (std::vector<int>{ 3 }));
    expectFiltersShow (window.editor, 1, { 3 });
    juce::MidiFile firstMidi;
    {
        juce::FileInputStream in (first);
        ASSERT_TRUE (firstMidi.readFrom (in));
    }
    EXPECT_EQ (playKey (window.rig), referenceOutput (firstMidi));

    // Away into a sub-folder by a double click, then a click on the file-name line: the loaded
    // file's folder is shown again with the file highlighted.
    ASSERT_TRUE (clickOnScreen (
        rowOnScreen (*window.parts.list, rowOf (*window.parts.list, folder.getChildFile ("Elsewhere"))), 2));
    ASSERT_TRUE (waitUntil ([&] { return window.browser.getRoot() == folder.getChildFile ("Elsewhere"); }));
    ASSERT_TRUE (clickOnScreen (window.parts.nameBox->getScreenBounds().getCentre(), 1));
    ASSERT_TRUE (waitUntil ([&] { return window.browser.getRoot() == folder; }));
    EXPECT_TRUE (waitForListing (*window.parts.list, folder));
    EXPECT_TRUE (waitUntil ([&] { return window.parts.list->getSelectedFile (0) == first; }));
    EXPECT_EQ (window.processor.state.lastBrowsedDirectory, folder);
    EXPECT_EQ (window.processor.state.midiPath, first.getFullPathName()) << "the click loads nothing";
}

/** Runs the message loop until the screen shows the colour at the point. */
bool screenShows (juce::Point<int> screenPosition, juce::Colour colour)
{
    return waitUntil ([&] { return screenPixel (screenPosition) == colour; });
}

TEST (MidiFileBrowserWindow, ARealDoubleClickOnABrokenFileKeepsTheSongPlayingAndTheAlertSaysSo)
{
    const auto folder = makeFreshFolder ("broken-");
    const auto song = folder.getChildFile ("a song.mid");
    const auto broken = folder.getChildFile ("b broken.mid");
    writeFile (makeScenarioFile(), song);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (song.loadFileAsData (bytes));
    bytes.setSize (bytes.getSize() - 5); // cut inside its last track, as an interrupted copy leaves it
    ASSERT_TRUE (broken.replaceWithData (bytes.getData(), bytes.getSize()));

    BrowserWindow window (folder);
    ASSERT_TRUE (window.onScreen.isReady());
    ASSERT_TRUE (waitForListing (*window.parts.list, folder));

    ASSERT_TRUE (clickOnScreen (rowOnScreen (*window.parts.list, rowOf (*window.parts.list, song)), 2));
    ASSERT_TRUE (waitUntil ([&] { return window.processor.state.midiPath == song.getFullPathName(); }));
    ASSERT_TRUE (processorAndWindowFollowed());
    const auto expected = referenceOutput (makeScenarioFile());
    ASSERT_FALSE (expected.empty());
    ASSERT_EQ (playKey (window.rig), expected);

    // A point of the empty strip at the window's bottom, which the alert's overlay darkens.
    const auto bottom = window.editor.getScreenPosition()
                        + juce::Point<int> (window.editor.getWidth() / 2, window.editor.getHeight() - 4);
    const juce::Colour background (QuindleAudioProcessorEditor::kBackgroundColour);
    const auto darkened = renderFills (1,
                                       1,
                                       { { { 0, 0, 1, 1 }, background },
                                         { { 0, 0, 1, 1 }, juce::Colour (AlertComponent::kOverlayColour) } })
                              .getPixelAt (0, 0);
    ASSERT_TRUE (screenShows (bottom, background));

    // The broken file, double-clicked: nothing is loaded, and the window darkens under the alert.
    ASSERT_TRUE (clickOnScreen (rowOnScreen (*window.parts.list, rowOf (*window.parts.list, broken)), 2));
    EXPECT_TRUE (screenShows (bottom, darkened)) << "the alert's overlay is on the screen";
    auto* alert = window.browser.getUnreadableFileAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_TRUE (alert->isShowing());
    EXPECT_EQ (alert->getParentComponent(), &window.editor) << "the alert covers the whole window";
    EXPECT_EQ (alert->getBounds(), window.editor.getLocalBounds());
    EXPECT_EQ (alert->getMessage(),
               MidiFileBrowser::getUnreadableFileMessage (broken, MidiFileReadResult::notMidi));

    ASSERT_TRUE (processorAndWindowFollowed());
    EXPECT_EQ (window.processor.state.midiPath, song.getFullPathName());
    EXPECT_EQ (window.parts.nameBox->getText(), "a song.mid");
    EXPECT_EQ (window.processor.getMidiInfo().getChannels(), (std::vector<int>{ 1, 2 }));
    expectFiltersShow (window.editor, 2, { 1, 2 });
    EXPECT_TRUE (window.processor.engine.isReady());
    EXPECT_EQ (playKey (window.rig), expected) << "the song still plays";

    // Return closes the alert; the window shows as before.
    ASSERT_TRUE (runXdotool ({ "key", "Return" }));
    EXPECT_TRUE (waitUntil ([&] { return !alert->isVisible(); }));
    EXPECT_TRUE (screenShows (bottom, background));
    EXPECT_EQ (window.processor.state.midiPath, song.getFullPathName());
}

TEST (MidiFileBrowserWindow, ANewWindowShowsTheLoadedFileNameAndTheLastFolder)
{
    const auto folder = makeFreshFolder ("reopen-");
    const auto file = folder.getChildFile ("kept.mid");
    writeMidiFile (file);

    EditorRig window (512);
    window.getProcessor().state.lastBrowsedDirectory = folder;
    window.reopenEditor();
    auto& browser = browserOf (window.getEditor());
    auto parts = findParts (browser);
    ASSERT_TRUE (waitForListing (*parts.list, folder));
    ASSERT_TRUE (doubleClickRow (*parts.list, rowOf (*parts.list, file)));
    browser.setRoot (getUserMidiFolder());

    window.reopenEditor();
    auto& reopened = browserOf (window.getEditor());
    EXPECT_EQ (findParts (reopened).nameBox->getText(), "kept.mid");
    EXPECT_EQ (reopened.getRoot(), getUserMidiFolder());
    EXPECT_EQ (describePathBox (*findParts (reopened).pathBox),
               (std::vector<std::string>{
                   "Factory MIDI=1", "User MIDI=2", "---", (folder.getFileName() + "=4").toStdString() }))
        << "the loaded file's folder is a root again";
}

//==============================================================================
/** The X window of a component on the desktop, as xdotool names windows. */
juce::String windowIdOf (juce::Component& component)
{
    auto* peer = component.getPeer();
    return peer != nullptr ? juce::String ((juce::pointer_sized_uint) peer->getNativeHandle())
                           : juce::String();
}

juce::String rootWindowId()
{
    juce::ChildProcess xwininfo;

    if (!xwininfo.start ("xwininfo -root"))
        return {};

    const auto output = xwininfo.readAllProcessOutput();
    return juce::String (output.fromFirstOccurrenceOf ("Window id: ", false, false)
                             .upToFirstOccurrenceOf (" ", false, false)
                             .getHexValue64());
}

TEST (MidiFileBrowserWindow, TheListIsRescannedWhenTheProcessComesToTheFront)
{
    const auto folder = makeFreshFolder ("front-");
    writeMidiFile (folder.getChildFile ("old.mid"));

    BrowserRig rig;
    rig.state().lastBrowsedDirectory = folder;
    auto& browser = rig.makeBrowser();
    auto parts = rig.parts();
    ScopedDesktopWindow onScreen (browser, { 200, 200 });
    ASSERT_TRUE (onScreen.isReady());
    ASSERT_TRUE (waitForListing (*parts.list, folder));
    const auto window = windowIdOf (browser);
    const auto root = rootWindowId();
    ASSERT_TRUE (window.isNotEmpty());
    ASSERT_TRUE (root.isNotEmpty());

    // In front, then behind for longer than one check: a file added meanwhile is not listed yet.
    ASSERT_TRUE (runXdotool ({ "windowfocus", "--sync", window }));
    ASSERT_TRUE (waitUntil ([] { return juce::Process::isForegroundProcess(); }));
    ASSERT_TRUE (runXdotool ({ "windowfocus", "--sync", root }));
    ASSERT_TRUE (waitUntil ([] { return !juce::Process::isForegroundProcess(); }));
    ASSERT_TRUE (waitForTimerTicks (CustomFileBrowserComponent::kForegroundCheckIntervalMs, 2));
    writeMidiFile (folder.getChildFile ("new.mid"));
    ASSERT_TRUE (waitForTimerTicks (CustomFileBrowserComponent::kForegroundCheckIntervalMs, 2));
    EXPECT_EQ (rowOf (*parts.list, folder.getChildFile ("new.mid")), -1) << "no rescan while behind";

    // Back in front: the next check rescans.
    ASSERT_TRUE (runXdotool ({ "windowfocus", "--sync", window }));
    EXPECT_TRUE (waitUntil ([&] { return rowOf (*parts.list, folder.getChildFile ("new.mid")) >= 0; }));
    EXPECT_GE (rowOf (*parts.list, folder.getChildFile ("old.mid")), 0);
}

} // namespace
} // namespace bf::test
