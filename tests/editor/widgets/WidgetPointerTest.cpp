// The value boxes, a channel button, the filters' buttons and the track list driven with real
// pointer and keyboard input from another X client (xdotool) on the virtual desktop: the widgets
// sit in a real top-level window drawn by the plug-in's look-and-feel, as in the editor.

#include "editor/views/ViewTestSupport.h"

#include "TestEnvironment.h"
#include "engine/ProcessorRig.h"

#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/views/MidiChannelFilter.h"
#include "editor/views/MidiTrackFilter.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
/** Tracks "Piano" (channel 1) and "Drums" (channel 10), after a tempo track without notes. */
juce::MidiFile twoTrackFile()
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (96);
    juce::MidiMessageSequence tempo;
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000));
    file.addTrack (tempo);

    for (const auto& [name, channel] :
         { std::pair<const char*, int> ("Piano", 1), std::pair<const char*, int> ("Drums", 10) })
    {
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::textMetaEvent (3, name));
        track.addEvent (juce::MidiMessage::noteOn (channel, 60, (juce::uint8) 100));
        track.addEvent (juce::MidiMessage::noteOff (channel, 60).withTimeStamp (48));
        track.updateMatchedPairs();
        file.addTrack (track);
    }

    return file;
}

/** The lower part of the editor: a row of boxes, the track panel and the channel panel. */
class WidgetPanel : public juce::Component
{
public:
    explicit WidgetPanel (QuindleProcessor& processor)
        : bankBox (processor.state.sliceBank)
        , sizeBox (processor.state.sliceSize)
        , transposeBox (processor.state.transposeSemitones, 12.0f)
        , trackFilter (processor.state.trackFlags.getFlags(), "no tracks")
        , channelFilter (processor.state.channelFlags.getFlags())
    {
        lookAndFeel.setColourScheme (getPluginColourScheme());
        setLookAndFeel (&lookAndFeel);

        for (auto* child : std::initializer_list<juce::Component*>{
                 &bankBox, &sizeBox, &transposeBox, &trackFilter, &channelFilter })
            addAndMakeVisible (child);

        channelFilter.setUsedChannels (processor.getMidiInfo());
        trackFilter.setTracks (processor.getMidiInfo());

        setSize (500, 290);
        // An odd width leaves the box's own first pixel columns free beside its buttons.
        bankBox.setBounds (0, 0, 100, 75);
        sizeBox.setBounds (110, 0, 101, 75);
        transposeBox.setBounds (220, 0, 100, 75);
        trackFilter.setBounds (0, 80, 500, 111);
        channelFilter.setBounds (0, 195, 500, 87);
    }

    ~WidgetPanel() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2c3a47)); }

    /** The centre of a child, on the screen. */
    static juce::Point<int> centreOf (juce::Component& c)
    {
        return c.localPointToGlobal (c.getLocalBounds().getCentre());
    }

    LookAndFeel_BF lookAndFeel;
    ParameterIncDecBox bankBox;
    ParameterIncDecBox sizeBox;
    ParameterIncDecSkipBox transposeBox;
    MidiTrackFilter trackFilter;
    MidiChannelFilter channelFilter;
};

const juce::Point<int> windowPosition{ 100, 100 };
const juce::Point<int> awayFromEverything{ 900, 900 };

/** Everything the input given so far set off has happened: the pointer, moved to the point in the
    panel, has been seen there (so every earlier click has been handled), and the messages those
    posted are delivered. */
bool inputHandled (juce::Point<int> pointInPanel)
{
    return waitForPointerAt (pointInPanel) && deliverPostedMessages (2);
}

class WidgetPointerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
        ASSERT_TRUE (movePointerTo (awayFromEverything));
        rig.load (twoTrackFile());
        panel = std::make_unique<WidgetPanel> (rig.getProcessor());
        window = std::make_unique<ScopedDesktopWindow> (*panel, windowPosition);
        ASSERT_TRUE (window->isReady());
        ASSERT_TRUE (widgetsSettled());
    }

    void TearDown() override
    {
        runXdotool ({ "mouseup", "1" });
        window.reset();
        panel.reset();
    }

    QuindleState& state() { return rig.getProcessor().state; }

    ProcessorRig rig{ 512 };
    std::unique_ptr<WidgetPanel> panel;
    std::unique_ptr<ScopedDesktopWindow> window;
};

TEST_F (WidgetPointerTest, StepButtonsMoveTheirParameterAtOnce)
{
    struct Case
    {
        const char* what;
        juce::Component* button;
        std::function<float()> value;
        float expected;
        juce::Label* label;
        const char* shown;
    };

    const Case cases[] = {
        // The file fills one bank, so the processor has moved the bank's maximum to 1: "+" on
        // the only bank wraps round to it.
        { "bank + on the only bank",
          &panel->bankBox.getIncrementButton(),
          [this] { return state().sliceBank->getValue(); },
          0.0f,
          &panel->bankBox.getValueLabel(),
          "0" },
        { "size +",
          &panel->sizeBox.getIncrementButton(),
          [this] { return state().sliceSize->getValue(); },
          5.0f,
          &panel->sizeBox.getValueLabel(),
          "5" },
        { "size -",
          &panel->sizeBox.getDecrementButton(),
          [this] { return state().sliceSize->getValue(); },
          4.0f,
          &panel->sizeBox.getValueLabel(),
          "4" },
        { "transpose +12",
          &panel->transposeBox.getSkipIncrementButton(),
          [this] { return state().transposeSemitones->getValue(); },
          12.0f,
          &panel->transposeBox.getValueLabel(),
          "12" },
        { "transpose -1",
          &panel->transposeBox.getDecrementButton(),
          [this] { return state().transposeSemitones->getValue(); },
          11.0f,
          &panel->transposeBox.getValueLabel(),
          "11" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (*c.button)));
        EXPECT_TRUE (waitUntil ([&] { return c.value() == c.expected; }));
        EXPECT_EQ (c.label->getText(), c.shown);
    }
}

TEST_F (WidgetPointerTest, AClickOnTheValueEditsItAndReturnCommitsTheTypedNumber)
{
    auto& label = panel->transposeBox.getValueLabel();
    ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (label)));
    ASSERT_TRUE (waitUntil ([&] { return label.isBeingEdited(); }));

    ASSERT_TRUE (runXdotool ({ "key", "ctrl+a" }));
    ASSERT_TRUE (runXdotool ({ "type", "--delay", "30", "--", "-30" }));
    ASSERT_TRUE (runXdotool ({ "key", "Return" }));

    EXPECT_TRUE (waitUntil ([&] { return state().transposeSemitones->getValue() == -30.0f; }));
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (label.getText(), "-30");
}

TEST_F (WidgetPointerTest, AButtonHeldDownOverTheBoxItselfHoldsThePollBack)
{
    auto& box = panel->sizeBox;
    auto& label = box.getValueLabel();
    ASSERT_EQ (label.getText(), "4");

    // The box's own pixel left of its "-" button, not one of its children.
    const auto ownPixel = box.localPointToGlobal (juce::Point<int> (0, 64));
    ASSERT_EQ (box.getComponentAt (juce::Point<int> (0, 64)), &box);

    ASSERT_TRUE (movePointerTo (ownPixel));
    ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (waitUntil ([&] { return box.isMouseButtonDown(); }));

    // A preset load changes the size while the button is held: the label waits, poll after poll.
    state().sliceSize->setValue (7.0f);
    ASSERT_TRUE (waitForTimerTicks (33, 6));
    EXPECT_EQ (label.getText(), "4");

    // Dragged out of the box, still held: still waiting.
    ASSERT_TRUE (waitForPointerAt (ownPixel + juce::Point<int> (300, 0)));
    ASSERT_TRUE (waitForTimerTicks (33, 4));
    EXPECT_EQ (label.getText(), "4");

    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
    EXPECT_TRUE (waitUntil ([&] { return label.getText() == "7"; }));
    EXPECT_EQ (state().sliceSize->getValue(), 7.0f);
}

TEST_F (WidgetPointerTest, AButtonHeldDownOverAChildDoesNotHoldThePollBack)
{
    auto& box = panel->sizeBox;

    // Pressed on the caption, a child of the box.
    ASSERT_TRUE (movePointerTo (WidgetPanel::centreOf (box.getNameLabel())));
    ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));

    state().sliceSize->setValue (9.0f);
    EXPECT_TRUE (waitUntil ([&] { return box.getValueLabel().getText() == "9"; }));
    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
}

TEST_F (WidgetPointerTest, ChannelButtonsAndSelectAllAndClearRespondToClicks)
{
    auto& filter = panel->channelFilter;
    const auto& flags = state().channelFlags.getFlags();
    ASSERT_TRUE (flags[9]->getValue() >= 0.5f);

    // The drums' button "10" switches channel 10 off; "3" is not pressable.
    ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (*filter.getButton (9))));
    EXPECT_TRUE (waitUntil ([&] { return flags[9]->getValue() < 0.5f; }));
    ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (*filter.getButton (2))));
    ASSERT_TRUE (inputHandled (WidgetPanel::centreOf (*filter.getButton (2)) + juce::Point<int> (1, 1)));
    EXPECT_LT (flags[2]->getValue(), 0.5f);

    ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (filter.getSelectAllButton())));
    EXPECT_TRUE (waitUntil ([&] { return flags[0]->getValue() >= 0.5f && flags[9]->getValue() >= 0.5f; }));
    EXPECT_LT (flags[2]->getValue(), 0.5f);

    ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (filter.getClearButton())));
    EXPECT_TRUE (waitUntil ([&] { return flags[0]->getValue() < 0.5f && flags[9]->getValue() < 0.5f; }));
}

TEST_F (WidgetPointerTest, TrackRowsToggleOnTheirDiscOrOnADoubleClickAndSelectOnTheirName)
{
    auto& list = panel->trackFilter.getTrackList();
    const auto& flags = state().trackFlags.getFlags();

    // Row r's disc and name, on the screen (rows start inside the 1-pixel outline).
    const auto rowPoint = [&list] (int row, int x)
    { return list.localPointToGlobal (juce::Point<int> (1 + x, 1 + 22 * row + 11)); };

    ASSERT_TRUE (clickOnScreen (rowPoint (1, 13)));
    EXPECT_TRUE (waitUntil ([&] { return flags[1]->getValue() < 0.5f; }));
    EXPECT_EQ (list.getSelectedRow(), 1);

    ASSERT_TRUE (clickOnScreen (rowPoint (0, 60)));
    EXPECT_TRUE (waitUntil ([&list] { return list.getSelectedRow() == 0; }));
    ASSERT_TRUE (inputHandled (rowPoint (0, 61)));
    EXPECT_EQ (list.getSelectedRow(), 0);
    EXPECT_GE (flags[0]->getValue(), 0.5f);

    ASSERT_TRUE (clickOnScreen (rowPoint (0, 80), 2));
    EXPECT_TRUE (waitUntil ([&] { return flags[0]->getValue() < 0.5f; }));
    ASSERT_TRUE (inputHandled (rowPoint (0, 81)));
    EXPECT_LT (flags[0]->getValue(), 0.5f);

    // "Select All" on the panel: every track on again.
    ASSERT_TRUE (clickOnScreen (WidgetPanel::centreOf (panel->trackFilter.getSelectAllButton())));
    EXPECT_TRUE (waitUntil ([&] { return flags[0]->getValue() >= 0.5f && flags[1]->getValue() >= 0.5f; }));
}
} // namespace
} // namespace bf::test
