// The plug-in window built on a real processor: where every strip lies at the two size limits, the
// window colour in a real render, the window size kept in the shared settings file, "Notes off"
// in the audio that follows, and the files the drag tiles hand out.

#include "EditorTestRig.h"

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"
#include "engine/TestMidiFiles.h"

#include "core/state/SettingsFile.h"
#include "editor/browser/MidiFileBrowser.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QuindleAudioProcessorEditor;

//==============================================================================
struct LayoutCase
{
    const char* name;
    int width, height;
    Rect notesOff, settings, contact, about;
    Rect presetPanel;
    Rect sourceTile, fileBrowser, sliceTile;
    Rect playerView;
    std::vector<Rect> boxes;
    Rect trackFilter, channelFilter;
    Rect empty;

    friend void PrintTo (const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<Rect> boxesOf (int y, int width, int height)
{
    std::vector<Rect> boxes;

    for (int i = 0; i < 5; ++i)
        boxes.push_back ({ i * width, y, width, height });

    return boxes;
}

// Strips of 22, 22, 150, 120, 75, 111 and 87 pixels with 13 empty at 500 x 600; of 30, 30, 200,
// 160, 100, 148 and 116 with 16 empty at 700 x 800. The file row is split 83 / 333 / 83 and
// 116 / 466 / 116, with the rest of it empty at the right.
const LayoutCase layoutCases[] = {
    { "Smallest",
      500,
      600,
      { 365, 0, 60, 22 },
      { 475, 0, 25, 22 },
      { 450, 0, 25, 22 },
      { 425, 0, 25, 22 },
      { 5, 22, 490, 22 },
      { 0, 44, 83, 150 },
      { 83, 44, 333, 150 },
      { 416, 44, 83, 150 },
      { 0, 194, 500, 120 },
      boxesOf (314, 100, 75),
      { 0, 389, 500, 111 },
      { 0, 500, 500, 87 },
      { 0, 587, 500, 13 } },
    { "Largest",
      700,
      800,
      { 565, 0, 60, 30 },
      { 675, 0, 25, 30 },
      { 650, 0, 25, 30 },
      { 625, 0, 25, 30 },
      { 5, 30, 690, 30 },
      { 0, 60, 116, 200 },
      { 116, 60, 466, 200 },
      { 582, 60, 116, 200 },
      { 0, 260, 700, 160 },
      boxesOf (420, 140, 100),
      { 0, 520, 700, 148 },
      { 0, 668, 700, 116 },
      { 0, 784, 700, 16 } },
};

class EditorLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (EditorLayout, StripsLieAtTheirFractionsOfTheWindow)
{
    const auto& c = GetParam();
    const auto strips = Editor::layOut ({ c.width, c.height }, 5);

    EXPECT_EQ (strips.page, Rect (c.width, c.height));
    EXPECT_EQ (strips.notesOffButton, c.notesOff);
    EXPECT_EQ (strips.settingsButton, c.settings);
    EXPECT_EQ (strips.contactButton, c.contact);
    EXPECT_EQ (strips.aboutButton, c.about);
    EXPECT_EQ (strips.presetPanel, c.presetPanel);
    EXPECT_EQ (strips.sourceTile, c.sourceTile);
    EXPECT_EQ (strips.fileBrowser, c.fileBrowser);
    EXPECT_EQ (strips.sliceTile, c.sliceTile);
    EXPECT_EQ (strips.playerView, c.playerView);
    EXPECT_EQ (strips.boxes, c.boxes);
    EXPECT_EQ (strips.trackFilter, c.trackFilter);
    EXPECT_EQ (strips.channelFilter, c.channelFilter);
    EXPECT_EQ (strips.empty, c.empty);
}

TEST_P (EditorLayout, TheWindowPlacesItsChildrenInTheirStrips)
{
    const auto& c = GetParam();
    EditorRig window;
    auto& editor = window.getEditor();
    editor.setSize (c.width, c.height);

    EXPECT_EQ (window.notesOffButton().getBounds(), c.notesOff);
    EXPECT_EQ (window.sourceTile().getBounds(), c.sourceTile);
    EXPECT_EQ (window.sliceTile().getBounds(), c.sliceTile);

    int foundPlayerView = 0, foundPresetPanel = 0, foundBrowser = 0, foundTracks = 0, foundChannels = 0;
    std::vector<Rect> boxes;

    for (auto* child : editor.getChildren())
    {
        if (dynamic_cast<MidiPlayerView*> (child) != nullptr)
        {
            EXPECT_EQ (child->getBounds(), c.playerView);
            ++foundPlayerView;
        }

        if (dynamic_cast<PresetPanel*> (child) != nullptr)
        {
            EXPECT_EQ (child->getBounds(), c.presetPanel);
            ++foundPresetPanel;
        }

        if (dynamic_cast<MidiFileBrowser*> (child) != nullptr)
        {
            EXPECT_EQ (child->getBounds(), c.fileBrowser);
            ++foundBrowser;
        }

        if (dynamic_cast<MidiTrackFilter*> (child) != nullptr)
        {
            EXPECT_EQ (child->getBounds(), c.trackFilter);
            ++foundTracks;
        }

        if (dynamic_cast<MidiChannelFilter*> (child) != nullptr)
        {
            EXPECT_EQ (child->getBounds(), c.channelFilter);
            ++foundChannels;
        }

        // The boxes in the order they were added, which is the order of the row.
        if (dynamic_cast<ParameterIncDecBox*> (child) != nullptr
            || dynamic_cast<ParameterIncDecSkipBox*> (child) != nullptr)
            boxes.push_back (child->getBounds());

        // Nothing but the framework's corner resizer reaches into the empty strip at the bottom.
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr && child->isVisible())
        {
            EXPECT_FALSE (child->getBounds().intersects (c.empty)) << child->getName();
        }
    }

    EXPECT_EQ (foundPlayerView, 1);
    EXPECT_EQ (foundPresetPanel, 1);
    EXPECT_EQ (foundBrowser, 1);
    EXPECT_EQ (foundTracks, 1);
    EXPECT_EQ (foundChannels, 1);
    EXPECT_EQ (boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P (Limits,
                          EditorLayout,
                          testing::ValuesIn (layoutCases),
                          [] (const testing::TestParamInfo<LayoutCase>& param)
                          { return std::string (param.param.name); });

TEST (EditorLayoutRules, BoxesShareTheWidthByIntegerDivisionAndStripsNeverOverflow)
{
    struct Case
    {
        int width, height, numBoxes, boxWidth;
    };

    for (const auto& c : { Case{ 500, 600, 5, 100 },
                           Case{ 613, 700, 5, 122 },
                           Case{ 699, 799, 5, 139 },
                           Case{ 500, 600, 3, 166 },
                           Case{ 500, 600, 0, 0 } })
    {
        const auto strips = Editor::layOut ({ c.width, c.height }, c.numBoxes);
        ASSERT_EQ ((int) strips.boxes.size(), c.numBoxes);

        for (int i = 0; i < c.numBoxes; ++i)
            EXPECT_EQ (strips.boxes[(size_t) i],
                       Rect (i * c.boxWidth, strips.boxRow.getY(), c.boxWidth, strips.boxRow.getHeight()))
                << c.width << "x" << c.height << " box " << i;

        EXPECT_EQ (strips.empty.getBottom(), c.height);
        EXPECT_GE (strips.empty.getHeight(), 0);
    }

    // A window smaller than the strips want: every strip stays inside it, the later ones empty.
    const auto tiny = Editor::layOut ({ 20, 10 }, 5);
    EXPECT_TRUE (Rect (20, 10).contains (tiny.channelFilter.withHeight (0)));
    EXPECT_EQ (tiny.presetPanel.getWidth(), 10);
    EXPECT_TRUE (Editor::layOut ({ 8, 600 }, 5).presetPanel.isEmpty());
}

//==============================================================================
TEST (EditorPaint, TheWindowIsFilledWithItsColourWhereNoChildDraws)
{
    struct Case
    {
        int width, height;
        std::vector<juce::Point<int>> points;
    };

    // Left of "Notes off" in the top bar, the preset bar's insets, the pixel right of the Slice
    // tile, and the empty strip at the bottom (away from the corner resizer).
    const Case cases[] = {
        { 500,
          600,
          { { 0, 0 }, { 300, 10 }, { 2, 30 }, { 497, 30 }, { 499, 100 }, { 0, 599 }, { 250, 590 } } },
        { 700,
          800,
          { { 0, 0 }, { 400, 20 }, { 2, 40 }, { 697, 40 }, { 699, 100 }, { 0, 799 }, { 300, 790 } } },
    };

    EditorRig window;

    for (const auto& c : cases)
    {
        window.getEditor().setSize (c.width, c.height);
        const auto image = renderComponent (window.getEditor());

        for (const auto& point : c.points)
            EXPECT_EQ (image.getPixelAt (point.x, point.y), juce::Colour (0xff2c3a47))
                << c.width << "x" << c.height << " at " << point.toString();
    }
}

//==============================================================================
struct StoredSizeCase
{
    const char* name;
    juce::var storedWidth, storedHeight; // void: the key is absent
    int openWidth, openHeight;

    friend void PrintTo (const StoredSizeCase& c, std::ostream* out) { *out << c.name; }
};

class EditorWindowSize : public testing::TestWithParam<StoredSizeCase>
{
};

TEST_P (EditorWindowSize, TheWindowOpensAtTheStoredSizeWithinTheLimits)
{
    const auto& c = GetParam();
    EditorRig window;
    auto& processor = window.getProcessor();
    window.closeEditor();
    forgetStoredWindowSize (processor);
    auto* settings = processor.state.getAppProperties().getUserSettings();

    if (!c.storedWidth.isVoid())
        settings->setValue (guiMainPanelWidthKey, c.storedWidth);

    if (!c.storedHeight.isVoid())
        settings->setValue (guiMainPanelHeightKey, c.storedHeight);

    window.reopenEditor();
    EXPECT_EQ (window.getEditor().getWidth(), c.openWidth);
    EXPECT_EQ (window.getEditor().getHeight(), c.openHeight);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          EditorWindowSize,
                          testing::Values (StoredSizeCase{ "NoneStored", {}, {}, 500, 600 },
                                           StoredSizeCase{ "Stored", 650, 720, 650, 720 },
                                           StoredSizeCase{ "Largest", 700, 800, 700, 800 },
                                           StoredSizeCase{ "OnlyWidth", 620, {}, 620, 600 },
                                           StoredSizeCase{ "TooLarge", 5000, 9000, 700, 800 },
                                           StoredSizeCase{ "TooSmall", 10, -4, 500, 600 },
                                           StoredSizeCase{ "NotANumber", "wide", "tall", 500, 600 }),
                          [] (const testing::TestParamInfo<StoredSizeCase>& param)
                          { return std::string (param.param.name); });

TEST (EditorWindowSizeStore, ResizingStoresTheSizeAfterConstructionOnlyAndTheNextWindowOpensThere)
{
    EditorRig window;
    auto& processor = window.getProcessor();
    window.closeEditor();
    forgetStoredWindowSize (processor);
    auto* settings = processor.state.getAppProperties().getUserSettings();

    // A stored size survives the construction: the layout that setting the limits causes while
    // the window is built (at 500 x 600) must not overwrite it.
    settings->setValue (guiMainPanelWidthKey, 640);
    settings->setValue (guiMainPanelHeightKey, 700);
    window.reopenEditor();
    EXPECT_EQ (settings->getIntValue (guiMainPanelWidthKey), 640);
    EXPECT_EQ (settings->getIntValue (guiMainPanelHeightKey), 700);
    EXPECT_EQ (window.getEditor().getBounds(), Rect (640, 700));

    // Every resize of the built window is stored, as integers.
    struct Step
    {
        int width, height;
    };

    for (const auto& step : { Step{ 700, 800 }, Step{ 500, 600 }, Step{ 555, 666 } })
    {
        window.getEditor().setSize (step.width, step.height);
        EXPECT_EQ (settings->getValue (guiMainPanelWidthKey), juce::String (step.width));
        EXPECT_EQ (settings->getValue (guiMainPanelHeightKey), juce::String (step.height));
    }

    window.reopenEditor();
    EXPECT_EQ (window.getEditor().getBounds(), Rect (555, 666));

    // The settings file on disk holds the size once it is saved.
    ASSERT_TRUE (settings->saveIfNeeded());
    juce::PropertiesFile reread (settings->getFile(), getSettingsOptions());
    EXPECT_EQ (reread.getIntValue (guiMainPanelWidthKey), 555);
    EXPECT_EQ (reread.getIntValue (guiMainPanelHeightKey), 666);
}

TEST (EditorWindowSizeStore, TheHostMayResizeAndACornerResizerIsShown)
{
    EditorRig window;
    auto& editor = window.getEditor();
    EXPECT_TRUE (editor.isResizable());

    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 500);
    EXPECT_EQ (constrainer->getMinimumHeight(), 600);
    EXPECT_EQ (constrainer->getMaximumWidth(), 700);
    EXPECT_EQ (constrainer->getMaximumHeight(), 800);

    int resizers = 0;

    for (auto* child : editor.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            ++resizers;

    EXPECT_EQ (resizers, 1);
}

//==============================================================================
TEST (EditorBoxes, BankSizeShiftTempoAndTransposeFromLeftToRightEachOnItsParameter)
{
    EditorRig window;
    auto& editor = window.getEditor();
    auto& state = window.getProcessor().state;
    const auto boxes = childrenOfType<ParameterIncDecBox> (editor);
    const auto skipBoxes = childrenOfType<ParameterIncDecSkipBox> (editor);
    ASSERT_EQ (boxes.size(), 4u);
    ASSERT_EQ (skipBoxes.size(), 1u);
    EXPECT_FLOAT_EQ (skipBoxes[0]->getSkipAmount(), 12.0f);

    // Each box shows its parameter's value as the parameter writes it; a value set from outside
    // is on show after the boxes' next poll.
    struct Case
    {
        juce::Component* box;
        NonNormalisedParameterFloat* parameter;
        float value;
    };

    const Case cases[] = {
        { boxes[0], state.sliceBank.get(), 0.0f },
        { boxes[1], state.sliceSize.get(), 5.0f },
        { boxes[2], state.sliceShift.get(), 0.5f },
        { boxes[3], state.sliceTempo.get(), 1.5f },
        { skipBoxes[0], state.transposeSemitones.get(), -7.0f },
    };

    for (size_t i = 0; i + 1 < std::size (cases); ++i)
        EXPECT_LT (cases[i].box->getX(), cases[i + 1].box->getX()) << "box " << i;

    // Changes from outside (automation, a restored host state) once the window has settled: each
    // box commits its own first text right after it is built, so the window is given that moment.
    ASSERT_TRUE (widgetsSettled());

    for (const auto& c : cases)
        c.parameter->setValue (c.value);

    ASSERT_TRUE (widgetsSettled());

    for (const auto& c : cases)
        EXPECT_EQ (c.parameter->getValue(), c.value) << c.parameter->getName (100);

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto expected = c.parameter->getText (c.parameter->getValue(), 100);
        const auto shown = [&]
        {
            for (auto* text : childrenOfType<juce::Label> (*c.box))
                if (text->getText() == expected)
                    return true;

            return false;
        };
        juce::StringArray texts;

        for (auto* text : childrenOfType<juce::Label> (*c.box))
            texts.add (text->getText());

        EXPECT_TRUE (waitUntil (shown))
            << "box " << i << " does not show " << expected << " but " << texts.joinIntoString (" | ")
            << "; the parameter holds " << c.parameter->getValue();
    }
}

TEST (EditorRefresh, ALoadedFileReachesTheTrackListAndTheChannelButtons)
{
    EditorRig window;
    auto& editor = window.getEditor();
    auto* tracks = childrenOfType<MidiTrackFilter> (editor).at (0);
    auto* channels = childrenOfType<MidiChannelFilter> (editor).at (0);

    // Without a file: no tracks, no channel can be pressed.
    EXPECT_EQ (tracks->getTrackList().getTrackNames().size(), 0);

    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE (channels->getButton (i)->isEnabled()) << "channel " << i + 1;

    // The scenario file: tracks "Lead" (channel 1) and "Bass" (channel 2). The processor
    // broadcasts after loading; the window follows.
    window.rig.load (makeScenarioFile());
    ASSERT_TRUE (deliverPostedMessages (2));

    EXPECT_EQ (tracks->getTrackList().getTrackNames().size(), 2);

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (channels->getButton (i)->isEnabled(), i < 2) << "channel " << i + 1;

    // A window opened later starts from the loaded file.
    window.reopenEditor();
    auto* reopenedTracks = childrenOfType<MidiTrackFilter> (window.getEditor()).at (0);
    auto* reopenedChannels = childrenOfType<MidiChannelFilter> (window.getEditor()).at (0);
    EXPECT_EQ (reopenedTracks->getTrackList().getTrackNames().size(), 2);
    EXPECT_TRUE (reopenedChannels->getButton (1)->isEnabled());
    EXPECT_FALSE (reopenedChannels->getButton (2)->isEnabled());
}

//==============================================================================
/** The scenario file in slices of 1 beat at 1024 samples per beat. */
void useScenarioTiming (EditorRig& window)
{
    ProcessorRig::setParameter (*window.getProcessor().state.sliceSize, 1.0f);
    window.rig.useCustomTiming (2048.0, 120.0);
    window.rig.load (makeScenarioFile());
}

TEST (EditorNotesOff, ClickingItWhileAKeyIsHeldEndsEveryNoteAtTheStartOfTheNextBlock)
{
    EditorRig window (512);
    useScenarioTiming (window);
    auto& button = window.notesOffButton();

    // Key 61 plays the slice [0, 1) of the scenario file; the click lands between the second and
    // the third block.
    auto clickNotesOff = [&button] (QuindleProcessor&)
    {
        button.triggerClick();
        EXPECT_TRUE (deliverPostedMessages());
    };

    const auto events = window.rig.run (2560,
                                        { { 100, juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100) },
                                          { 1500, juce::MidiMessage::noteOff (1, 61) } },
                                        { { 1024, clickNotesOff } });

    const std::vector<OutEvent> expected{ on (100, 1, 60, 100), on (100, 2, 48, 100), off (612, 1, 60),
                                          on (612, 1, 62, 100), off (1024, 2, 48),    off (1024, 1, 62) };
    EXPECT_EQ (events, expected) << describe (events);
}

//==============================================================================
/** The notes of a MIDI file as (channel, note number, start tick, end tick). */
std::vector<std::array<int, 4>> notesOf (const juce::File& file)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midi;
    std::vector<std::array<int, 4>> notes;

    if (!stream.openedOk() || !midi.readFrom (stream))
        return notes;

    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        juce::MidiMessageSequence track (*midi.getTrack (t));
        track.updateMatchedPairs();

        for (auto* event : track)
            if (event->message.isNoteOn() && event->noteOffObject != nullptr)
                notes.push_back ({ event->message.getChannel(),
                                   event->message.getNoteNumber(),
                                   (int) event->message.getTimeStamp(),
                                   (int) event->noteOffObject->message.getTimeStamp() });
    }

    std::sort (notes.begin(), notes.end());
    return notes;
}

/** Asks the window for the files of a drag that the component started. */
juce::StringArray filesOfDragFrom (Editor& editor, juce::Component* source, bool& canMove)
{
    juce::StringArray files;
    const juce::DragAndDropTarget::SourceDetails details (juce::var ("anything"), source, {});
    EXPECT_TRUE (editor.shouldDropFilesWhenDraggedExternally (details, files, canMove));
    return files;
}

TEST (EditorDragFiles, WithoutAFileNeitherTileHasAFileAndNoDragHandsOneOut)
{
    EditorRig window;
    auto& editor = window.getEditor();

    for (auto* tile : { &window.sliceTile(), &window.sourceTile() })
    {
        editor.updateDragFile (makeMouseEvent (*tile, { 10.0f, 10.0f }));
        EXPECT_EQ (tile->getFilePath(), "");
        bool canMove = false;
        EXPECT_TRUE (filesOfDragFrom (editor, tile, canMove).isEmpty());
    }
}

TEST (EditorDragFiles, CrossingATileEdgeGivesItTheCurrentFilesAndADragHandsOutOnlyThem)
{
    EditorRig window;
    useScenarioTiming (window);
    auto& editor = window.getEditor();
    auto& slice = window.sliceTile();
    auto& source = window.sourceTile();

    // Key 62 plays the beats [1, 2): 64 [1, 1.25), 65 [1.25, 2) on channel 1, none on channel 2.
    juce::MidiBuffer press;
    press.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 0);
    window.rig.processBlock (press);
    window.getProcessor().updateFromParameters();

    editor.updateDragFile (makeMouseEvent (slice, { 10.0f, 10.0f }));
    const juce::File sliceFile (slice.getFilePath());
    ASSERT_TRUE (sliceFile.existsAsFile()) << slice.getFilePath();
    EXPECT_EQ (sliceFile.getFileName(), "slicedMidi.mid");
    const std::vector<std::array<int, 4>> sliceNotes{ { 1, 64, 0, 240 }, { 1, 65, 240, 960 } };
    EXPECT_EQ (notesOf (sliceFile), sliceNotes);

    // The Source tile has no file until the mouse crosses its edge.
    EXPECT_EQ (source.getFilePath(), "");
    editor.updateDragFile (makeMouseEvent (source, { 10.0f, 10.0f }));
    EXPECT_EQ (source.getFilePath(), window.getProcessor().getSourceFilePath());
    EXPECT_EQ (notesOf (juce::File (source.getFilePath())).size(), 10u);

    // Crossings of other components change neither file.
    sliceFile.deleteFile();
    editor.updateDragFile (makeMouseEvent (window.notesOffButton(), { 10.0f, 10.0f }));
    editor.updateDragFile (makeMouseEvent (editor, { 10.0f, 10.0f }));
    EXPECT_FALSE (sliceFile.exists());

    // The next crossing writes the slice again.
    editor.updateDragFile (makeMouseEvent (slice, { 10.0f, 10.0f }));
    EXPECT_EQ (notesOf (sliceFile), sliceNotes);

    struct DragCase
    {
        const char* name;
        juce::Component* source;
        juce::String file;
    };

    for (const auto& c : { DragCase{ "slice", &slice, slice.getFilePath() },
                           DragCase{ "source", &source, source.getFilePath() },
                           DragCase{ "other", &window.notesOffButton(), {} },
                           DragCase{ "none", nullptr, {} } })
    {
        for (const bool offeredMove : { false, true })
        {
            bool canMove = offeredMove;
            const auto files = filesOfDragFrom (editor, c.source, canMove);
            EXPECT_EQ (files,
                       c.file.isEmpty() ? juce::StringArray()
                                        : juce::StringArray (Editor::toDropEntry (juce::File (c.file))))
                << c.name;
            EXPECT_EQ (canMove, offeredMove) << c.name << ": the framework's answer is kept";
        }
    }

    // A file that is gone by the time the drag leaves the window is not handed out.
    sliceFile.deleteFile();
    bool canMove = false;
    EXPECT_TRUE (filesOfDragFrom (editor, &slice, canMove).isEmpty());
}

/** A dropped file URI read the way receivers of the X drag-and-drop read it: the "file://" taken
    off and every escape decoded ('+' stays a plus). */
juce::String pathOfDropEntry (const juce::String& entry)
{
    if (!entry.startsWith ("file://"))
        return {};

    return juce::URL::removeEscapeChars (entry.substring (7).replace ("+", "%2B"));
}

TEST (EditorDragFiles, DroppedFilesGoOutAsFileUrisThatGiveBackTheirPath)
{
    // Names a user's MIDI files (and so the Source tile's copy) may carry.
    const juce::String names[] = { "slicedMidi.mid",
                                   "Host fixture.mid",
                                   "50% off.mid",
                                   "take #2.mid",
                                   "a+b.mid",
                                   juce::String (juce::CharPointer_UTF8 ("\xc3\x9c"
                                                                         "n"
                                                                         "\xc3\xaf"
                                                                         "c"
                                                                         "\xc3\xb6"
                                                                         "d"
                                                                         "\xc3\xa9"
                                                                         " \xe2\x99\xaa.mid")),
                                   "semi;colon,comma&amp.mid" };
    const auto folder = makeFreshFolder ("drop entry ");

    for (const auto& name : names)
    {
        const auto file = folder.getChildFile (name);
        const auto entry = Editor::toDropEntry (file);
        EXPECT_TRUE (entry.startsWith ("file:///")) << entry;
        EXPECT_EQ (pathOfDropEntry (entry), file.getFullPathName()) << entry;

        // Nothing a URI list may not hold: no blank, and every '%' starts an escape.
        EXPECT_FALSE (entry.containsAnyOf (" #\t\r\n")) << entry;

        for (int i = entry.indexOfChar ('%'); i >= 0; i = entry.indexOfChar (i + 1, '%'))
            EXPECT_TRUE (entry.substring (i + 1, i + 3).containsOnly ("0123456789ABCDEFabcdef")) << entry;
    }
}

TEST (EditorDragFiles, RealPointerCrossingsReachTheWindowThroughBothRegistrations)
{
    EditorRig window;
    window.rig.load (makeScenarioFile());
    auto& editor = window.getEditor();
    auto& source = window.sourceTile();
    ScopedDesktopWindow onScreen (editor, { 100, 100 });
    ASSERT_TRUE (onScreen.isReady());

    // The mouse enters the Source tile: its file is the loaded file's copy.
    ASSERT_TRUE (movePointerTo (editor.localPointToGlobal (juce::Point<int> (300, 400))));
    EXPECT_EQ (source.getFilePath(), "");
    ASSERT_TRUE (movePointerTo (source.localPointToGlobal (juce::Point<int> (40, 70))));
    EXPECT_TRUE (waitUntil ([&] { return source.getFilePath().isNotEmpty(); }));
    EXPECT_EQ (source.getFilePath(), window.getProcessor().getSourceFilePath());
    ASSERT_TRUE (movePointerTo (editor.localPointToGlobal (juce::Point<int> (300, 400))));
}

} // namespace
} // namespace bf::test
