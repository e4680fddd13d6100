// The settings page: its frame, title, close button, viewport and content laid out at the editor's
// sizes, the twelve children and their controls bound to the state's parameters, the BPM and
// sample-rate rows greyed while their switch is off (and taking no real clicks), the viewport that
// never scrolls within the editor's size limits, "Open" showing the user MIDI folder through a
// recording stand-in for xdg-open, and the switches and close button worked by another X client.

#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "core/state/DataFolders.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/pages/PageFrame.h"
#include "editor/pages/Settings.h"
#include "editor/views/ViewTestSupport.h"
#include "editor/widgets/ParameterButton.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/SectionLabel.h"
#include "engine/ProcessorRig.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
const juce::Point<int> editorSizes[] = { { 500, 600 },
                                         { 700, 800 },
                                         { 500, 800 },
                                         { 700, 600 },
                                         { 613, 731 } };

/** The page in the plug-in's look, as the editor shows it. */
struct SettingsFixture
{
    // Sets the plug-in's colour scheme on the look before the page takes it, so the page draws in
    // the same colours the editor uses; the page starts at the 500 x 600 size.
    SettingsFixture()
    {
        lookAndFeel.setColourScheme (getPluginColourScheme());
        page.setLookAndFeel (&lookAndFeel);
        page.setSize (500, 600);
    }

    // The page drops the look in the destructor body, which runs before any member is destroyed.
    ~SettingsFixture() { page.setLookAndFeel (nullptr); }

    // Members are built in declaration order: the rig must exist before the state reference and
    // the page, which both reach into its processor.
    ProcessorRig rig{ 512 };
    QuindleState& state = rig.getProcessor().state;
    LookAndFeel_BF lookAndFeel;
    Settings page{ rig.getProcessor() };
};

} // namespace

// Checks the layout and the page's own painting against the frame alone, at each of the five
// sizes.
TEST (SettingsPage, FrameTitleCloseButtonViewportAndContentAtEverySize)
{
    SettingsFixture f;
    EXPECT_EQ (f.page.getTitle().getText(), "SETTINGS");
    EXPECT_EQ (f.page.getTitle().getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (f.page.getViewport().getViewedComponent(), &f.page.getContent());

    for (const auto size : editorSizes)
    {
        SCOPED_TRACE (size.toString());
        f.page.setSize (size.x, size.y);
        // The settings panel height is 0.8 of the height, truncated: 600 gives 480, 731 gives 584
        // (584.8).
        const auto panelHeight = static_cast<int> (static_cast<float> (size.y) * 0.8f);

        // The close button is 20 x 20, its right edge 20 pixels in from the page's right edge.
        EXPECT_EQ (f.page.getCloseButton().getBounds(), juce::Rectangle<int> (size.x - 40, 20, 20, 20));
        EXPECT_EQ (f.page.getTitle().getBounds(), juce::Rectangle<int> (5, 5, size.x - 10, 50));
        // The viewport's height is the panel height less 80: at 600 high, 480 - 80 = 400; its
        // width leaves 15 pixels on each side.
        EXPECT_EQ (f.page.getViewport().getBounds(),
                   juce::Rectangle<int> (15, 50, size.x - 30, panelHeight - 80));
        // The scroll bar of the plug-in's look is 8 pixels thick.
        EXPECT_EQ (f.page.getContent().getBounds(), juce::Rectangle<int> (0, 0, size.x - 48, 396));

        juce::Image painted (juce::Image::ARGB, size.x, size.y, true);
        {
            juce::Graphics g (painted);
            // Only the page's own paint, without children, so the result must match the bare frame
            // with outline and the extra line pixel for pixel.
            f.page.paint (g);
        }

        juce::Image frame (juce::Image::ARGB, size.x, size.y, true);
        {
            juce::Graphics g (frame);
            PageFrame::paint (g, frame.getBounds(), { panelHeight, true, true });
        }

        EXPECT_EQ (describeDifferences (painted, frame), "");
        // The extra line sits at panelHeight - 30 (from y = 480 - 30 = 450 at a height of 600), so
        // the pixel there must differ from the one just above it.
        EXPECT_NE (painted.getPixelAt (20, panelHeight - 30), painted.getPixelAt (20, panelHeight - 31));
    }
}

// Each of the twelve content children is checked for its place, its type, its text, its info text
// and its control.
TEST (SettingsPage, TwelveChildrenInBandsWithTheirControls)
{
    SettingsFixture f;
    auto& content = f.page.getContent();
    auto& s = f.state;

    struct Child
    {
        const char* text;
        juce::AudioProcessorParameter* parameter; // nullptr: a section title, or the "Open" row
        bool isSwitch;
        const char* info;
    };

    const Child children[] = {
        { "Tempo", nullptr, false, nullptr },
        { "Custom Tempo", s.useCustomBaseTempo.get(), true, "This will override the tempo of the host" },
        { "BPM", s.customBaseTempo.get(), false, "The tempo to sync the playback to" },
        { "Sample Rate", nullptr, false, nullptr },
        { "Custom Sample rate",
          s.useCustomSampleRate.get(),
          true,
          "This will override the sample rate of the host" },
        { "Sample rate", s.customSampleRate.get(), false, "The sample rate in Hz" },
        { "Channels", nullptr, false, nullptr },
        { "Sum Channels", s.useChannelSum.get(), true, "Sums all channels to channel 1" },
        { "Sound", nullptr, false, nullptr },
        { "Internal Sound", s.useInternalSound.get(), true, "Built-in synth sound" },
        { "User MIDI", nullptr, false, nullptr },
        { "User MIDI", nullptr, false, "User MIDI folder location" },
    };

    ASSERT_EQ (content.getNumChildComponents(), 12);

    for (const auto size : { juce::Point<int> (500, 600), juce::Point<int> (700, 800) })
    {
        f.page.setSize (size.x, size.y);
        // The row width is the content width less a 3-pixel margin on each side: at 500 wide, 452
        // - 6 = 446.
        const auto rowWidth = size.x - 48 - 6;

        for (int i = 0; i < 12; ++i)
        {
            const auto& expected = children[i];
            SCOPED_TRACE (juce::String (i) + " " + expected.text + " at " + size.toString());
            auto* child = content.getChildComponent (i);
            // Rows are 27 high on a 33-pixel pitch from y 3: the twelfth starts at 366 and ends at
            // 393, which with the 3-pixel margin below gives the content height of 396.
            EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (3, 33 * i + 3, rowWidth, 27));

            // Children without info text are the section titles; all others are rows with a label,
            // an info button and a control.
            if (expected.info == nullptr)
            {
                auto* title = dynamic_cast<SectionLabel*> (child);
                ASSERT_NE (title, nullptr);
                EXPECT_EQ (title->getText(), expected.text);
                EXPECT_EQ (title->getJustificationType(),
                           juce::Justification (juce::Justification::centredLeft));
                continue;
            }

            auto* row = dynamic_cast<InfoLabelComponent*> (child);
            ASSERT_NE (row, nullptr);
            EXPECT_EQ (row->getLabel().getText(), expected.text);
            EXPECT_EQ (row->getInfoButton().getInfoText(), expected.info);

            // Switches and "Open" take 35 % of the last third, value boxes all of it.
            const auto third = rowWidth / 3;
            // For a row width of 446: 446 / 6 = 74, min (223, 372) = 223, so the control starts at
            // 297; a third is 148, a switch or "Open" is 51 wide (51.8 truncated), a value box
            // 148.
            const auto controlX = rowWidth / 6 + juce::jmin (rowWidth / 2, rowWidth - rowWidth / 6);
            const auto isValueBox = expected.parameter != nullptr && !expected.isSwitch;
            const auto controlWidth =
                isValueBox ? third : static_cast<int> (static_cast<float> (third) * 0.35f);
            EXPECT_EQ (row->getControl()->getBounds(), juce::Rectangle<int> (controlX, 0, controlWidth, 27));

            if (expected.isSwitch)
            {
                auto* button = dynamic_cast<ParameterButton*> (row->getControl());
                ASSERT_NE (button, nullptr);
                EXPECT_EQ (button->getParameter(), expected.parameter);
                EXPECT_EQ (button->getCaptionForState (true), "On");
                EXPECT_EQ (button->getCaptionForState (false), "Off");
            }
            else if (expected.parameter != nullptr)
            {
                auto* box = dynamic_cast<ParameterIncDecBox*> (row->getControl());
                ASSERT_NE (box, nullptr);
                // The box is named after its parameter, with the name allowed up to 100
                // characters.
                EXPECT_EQ (box->getName(), expected.parameter->getName (100));
                // Interval 0: the value fills the whole box, with no name and no buttons.
                EXPECT_EQ (box->getValueLabel().getBounds(), box->getLocalBounds());
            }
            else
            {
                // The one row with info text and no parameter is the "Open" row, whose control is
                // the content's open button.
                EXPECT_EQ (row->getControl(), &content.getOpenButton());
                EXPECT_EQ (content.getOpenButton().getButtonText(), "Open");
            }
        }
    }
}

// Each of the two value rows is switched off, then on, and its label, control, mouse handling and
// alpha are checked both ways.
TEST (SettingsPage, TempoAndSampleRateRowsFollowTheirSwitchesWithin16Ms)
{
    SettingsFixture f;
    auto& content = f.page.getContent();

    struct Case
    {
        const char* name;
        AudioParameterBoolChangeBroadcaster& toggle;
        InfoLabelComponent& row;
    };

    const Case cases[] = { { "BPM", *f.state.useCustomBaseTempo, content.getTempoRow() },
                           { "Sample rate", *f.state.useCustomSampleRate, content.getSampleRateRow() } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.toggle.switchTo (false);
        // Greying happens asynchronously, so the test waits for the control to turn disabled
        // before checking the rest.
        ASSERT_TRUE (waitUntil ([&c] { return !c.row.getControl()->isEnabled(); }));
        EXPECT_FALSE (c.row.getLabel().isEnabled());
        bool interceptsSelf = true, interceptsChildren = true;
        c.row.getControl()->getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
        EXPECT_FALSE (interceptsSelf);
        EXPECT_FALSE (interceptsChildren);
        // Greyed, the label draws at no more than half alpha.
        EXPECT_EQ (highestAlpha (renderComponent (c.row.getLabel())), 0x80);

        // Turned on, the row follows at the next tick of the 16 ms timer: within a few ticks of a
        // timer of that period.
        c.toggle.switchTo (true);
        // Started right after the switch turns on, so its count covers only the wait for the row
        // to come back.
        const TimerTicks periods (16);
        ASSERT_TRUE (waitUntil ([&c] { return c.row.getControl()->isEnabled(); }));
        // Six or fewer periods of 16 ms allow for a few ticks of scheduling delay.
        EXPECT_LE (periods.get(), 6);
        EXPECT_TRUE (c.row.getLabel().isEnabled());
        c.row.getControl()->getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
        EXPECT_TRUE (interceptsSelf);
        EXPECT_TRUE (interceptsChildren);
        EXPECT_EQ (highestAlpha (renderComponent (c.row.getLabel())), 0xff);
    }

    // The other rows are never greyed.
    for (auto* row : { &content.getCustomTempoRow(),
                       &content.getCustomSampleRateRow(),
                       &content.getSumChannelsRow(),
                       &content.getInternalSoundRow(),
                       &content.getUserMidiRow() })
        EXPECT_TRUE (row->getControl()->isEnabled()) << row->getLabel().getText();
}

// A real click from another X client on the greyed BPM box must not start editing; after the
// switch is clicked on, the same click must.
TEST (SettingsPage, GreyedValueBoxIgnoresARealClickUntilItsSwitchIsOn)
{
    SettingsFixture f;
    // The switch is turned off before the page is shown, so the box is greyed from the start.
    f.state.useCustomBaseTempo->switchTo (false);
    ScopedDesktopWindow window (f.page, { 100, 100 });
    ASSERT_TRUE (window.isReady());

    auto* box = dynamic_cast<ParameterIncDecBox*> (f.page.getContent().getTempoRow().getControl());
    ASSERT_NE (box, nullptr);
    ASSERT_TRUE (waitUntil ([box] { return !box->isEnabled(); }));

    ASSERT_TRUE (clickOn (box->getValueLabel()));
    // The pointer moved on and seen there: the click before it has been handled.
    ASSERT_TRUE (
        waitForPointerAt (box->getValueLabel().getScreenBounds().getCentre() + juce::Point<int> (1, 1)));
    // Messages posted while the click was handled are delivered before the editing state is
    // checked.
    ASSERT_TRUE (deliverPostedMessages (2));
    EXPECT_FALSE (box->getValueLabel().isBeingEdited());

    // Clicking the Custom Tempo switch turns the parameter on; the box follows once its enabled
    // state catches up.
    ASSERT_TRUE (clickOn (*f.page.getContent().getCustomTempoRow().getControl()));
    ASSERT_TRUE (waitUntil ([&f] { return f.state.useCustomBaseTempo->getValue() >= 0.5f; }));
    ASSERT_TRUE (waitUntil ([box] { return box->isEnabled(); }));

    ASSERT_TRUE (clickOn (box->getValueLabel()));
    EXPECT_TRUE (waitUntil ([box] { return box->getValueLabel().isBeingEdited(); }));
    // Closes the editor and discards its text, so the tempo value is left unchanged.
    box->getValueLabel().hideEditor (true);
}

// At every size in the range the viewport is large enough for the content, so no scroll bar shows
// and the wheel leaves the view at the top.
TEST (SettingsPage, ViewportNeverScrollsWithinTheEditorsSizeLimits)
{
    SettingsFixture f;
    ScopedDesktopWindow window (f.page, { 100, 100 });
    ASSERT_TRUE (window.isReady());
    auto& viewport = f.page.getViewport();

    for (const auto size : editorSizes)
    {
        SCOPED_TRACE (size.toString());
        f.page.setSize (size.x, size.y);
        ASSERT_TRUE (deliverPostedMessages (2));

        EXPECT_GE (viewport.getMaximumVisibleHeight(), f.page.getContent().getHeight());
        // The visible width is 18 pixels more than the content, the space the content leaves for
        // the vertical scroll bar.
        EXPECT_EQ (viewport.getMaximumVisibleWidth(), f.page.getContent().getWidth() + 18);
        EXPECT_FALSE (viewport.canScrollVertically());
        EXPECT_FALSE (viewport.canScrollHorizontally());
        EXPECT_FALSE (viewport.getVerticalScrollBar().isVisible());
        EXPECT_FALSE (viewport.getHorizontalScrollBar().isVisible());

        // The wheel, turned over the options by another X client, moves nothing.
        const auto overOptions =
            f.page.getContent().getSumChannelsRow().getLabel().getScreenBounds().getCentre();
        ASSERT_TRUE (movePointerTo (overOptions));
        // Five clicks of X button 5, the wheel turned down, with the pointer over the options.
        ASSERT_TRUE (runXdotool ({ "click", "--repeat", "5", "5" }));
        // The pointer moved on and seen there: the wheel's turns before it have been handled.
        ASSERT_TRUE (waitForPointerAt (overOptions + juce::Point<int> (1, 1)));
        ASSERT_TRUE (deliverPostedMessages (2));
        EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (0, 0));
    }

    // Below the limits the content needs to scroll, and then the same wheel does move it.
    f.page.setSize (500, 550);
    ASSERT_TRUE (deliverPostedMessages (2));
    EXPECT_TRUE (viewport.canScrollVertically());
    ASSERT_TRUE (
        movePointerTo (f.page.getContent().getSumChannelsRow().getLabel().getScreenBounds().getCentre()));
    ASSERT_TRUE (runXdotool ({ "click", "--repeat", "5", "5" }));
    EXPECT_TRUE (waitUntil ([&viewport] { return viewport.getViewPositionY() > 0; }));
}

// The page sits in a parent as it does in the editor, so the close button's effect on visibility
// can be seen.
TEST (SettingsPage, OpenShowsTheUserMidiFolderAndSwitchesAndCloseWorkByRealClicks)
{
    // Created first, so xdg-open on PATH is the recording script before any click, and PATH is
    // restored only after everything else is gone.
    RecordingOpener opener;
    juce::Component parent;
    parent.setSize (500, 600);
    SettingsFixture f;
    parent.addAndMakeVisible (f.page);
    f.page.setBounds (parent.getLocalBounds());
    ScopedDesktopWindow window (parent, { 100, 100 });
    ASSERT_TRUE (window.isReady());

    ASSERT_TRUE (clickOn (f.page.getContent().getOpenButton()));
    ASSERT_TRUE (opener.waitForCalls (1));
    // Exactly one call, whose only argument is the user MIDI folder's full path.
    EXPECT_EQ (opener.getCalls(), juce::StringArray (getUserMidiFolder().getFullPathName()));
    // After the click the folder exists on disk.
    EXPECT_TRUE (getUserMidiFolder().isDirectory());

    struct Switch
    {
        InfoLabelComponent& row;
        AudioParameterBoolChangeBroadcaster& parameter;
    };

    auto& content = f.page.getContent();
    const Switch switches[] = { { content.getInternalSoundRow(), *f.state.useInternalSound },
                                { content.getSumChannelsRow(), *f.state.useChannelSum },
                                { content.getCustomSampleRateRow(), *f.state.useCustomSampleRate } };

    for (const auto& s : switches)
    {
        SCOPED_TRACE (s.row.getLabel().getText());
        // Each switch is checked against the value it had before the click, so the test holds
        // whatever the switches' starting values are.
        const auto before = s.parameter.getValue() >= 0.5f;
        ASSERT_TRUE (clickOn (*s.row.getControl()));
        EXPECT_TRUE (waitUntil ([&s, before] { return (s.parameter.getValue() >= 0.5f) != before; }));
        EXPECT_TRUE (waitUntil (
            [&s, before] {
                // The caption follows the new value: "Off" after turning off, "On" after turning
                // on.
                return dynamic_cast<juce::Button*> (s.row.getControl())->getButtonText()
                       == (before ? "Off" : "On");
            }));
    }

    ASSERT_TRUE (clickOn (f.page.getCloseButton()));
    EXPECT_TRUE (waitUntil ([&f] { return !f.page.isVisible(); }));
    // Neither the switches nor the close button opened anything further.
    EXPECT_EQ (opener.getCalls().size(), 1);
    // The page is taken out of the parent before the fixture, declared after it, is destroyed.
    parent.removeChildComponent (&f.page);
}
} // namespace bf::test
