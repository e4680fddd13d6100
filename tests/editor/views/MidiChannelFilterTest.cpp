// The channel panel on a real processor: its children and layout, the buttons that the loaded file's
// channels make pressable, "Select All" and "Clear" on the pressable ones only, clicks and outside
// changes of the flags, and the buttons' looks in each state on real renders.

#include "FilterTestSupport.h"
#include "ViewTestSupport.h"
#include "parameters/ChangeRecorder.h"

#include "TestEnvironment.h"
#include "engine/TestMidiFiles.h"

#include "editor/views/MidiChannelFilter.h"

#include <gtest/gtest.h>

#include <memory>

namespace bf::test
{
namespace
{
/** Uses channels 1 and 10. */
const std::vector<FixtureTrack> pianoAndDrums{ { "Piano", { 1 } }, { "Drums", { 10 } } };

juce::Colour asStored (juce::Colour colour)
{
    return renderFills (1, 1, { { { 0, 0, 1, 1 }, colour } }).getPixelAt (0, 0);
}

bool isOn (const AudioParameterBoolChangeBroadcaster& flag) { return flag.getValue() >= 0.5f; }

std::vector<int> channelsSwitchedOn (const QuindleState& state)
{
    std::vector<int> on;
    const auto& flags = state.channelFlags.getFlags();

    for (size_t i = 0; i < flags.size(); ++i)
        if (isOn (*flags[i]))
            on.push_back (static_cast<int> (i) + 1);

    return on;
}

/** The flags' change messages and the buttons' listener calls have arrived, and the buttons have
    polled their flags since. */
void settle() { EXPECT_TRUE (widgetsSettled()); }

class MidiChannelFilterTest : public FilterFixture<MidiChannelFilter>
{
protected:
    void makeFilter (LoadedProcessor& loaded, int width = 500, int height = 87)
    {
        show (std::make_unique<MidiChannelFilter> (loaded.state().channelFlags.getFlags()), width, height);
        filter->setUsedChannels (loaded.processor().getMidiInfo());
    }
};

//==============================================================================
TEST_F (MidiChannelFilterTest, HasATitleSixteenNumberedButtonsAndTwoJoinedButtons)
{
    auto& loaded = load();
    makeFilter (loaded);

    expectTitleAndJoinedButtons (*filter, "Channel Filter", "Channels");

    ASSERT_EQ (filter->getNumButtons(), 16);
    for (int i = 0; i < 16; ++i)
    {
        auto* button = filter->getButton (i);
        EXPECT_EQ (button->getButtonText(), juce::String (i + 1));
        EXPECT_EQ (button->getParentComponent(), filter.get());
        EXPECT_TRUE (button->isVisible());
        EXPECT_TRUE (button->getClickingTogglesState());
        EXPECT_EQ (button->getParameter(), loaded.state().channelFlags[i].get());
    }

    for (auto* button : { &filter->getSelectAllButton(), &filter->getClearButton() })
    {
        EXPECT_TRUE (button->getName().isEmpty());
        EXPECT_FALSE (button->getClickingTogglesState());
    }

    EXPECT_EQ (filter->getNumChildComponents(), 19);
}

TEST_F (MidiChannelFilterTest, LaysOutTitleButtonRowAndStripFromItsSize)
{
    using R = juce::Rectangle<int>;

    struct Case
    {
        int width, height;
        R title;
        int cell, buttonY, buttonSide;
        R selectAll, clear;
    };

    const Case cases[] = {
        { 320, 100, { 0, 0, 320, 20 }, 20, 22, 16, { 1, 81, 78, 18 }, { 81, 81, 78, 18 } },
        { 500, 87, { 0, 0, 500, 20 }, 31, 22, 27, { 1, 68, 78, 18 }, { 81, 68, 78, 18 } },
        { 700, 116, { 0, 0, 700, 20 }, 43, 22, 39, { 1, 97, 78, 18 }, { 81, 97, 78, 18 } },
        // Too low for a full strip: the strip takes what is left below the buttons.
        { 320, 50, { 0, 0, 320, 20 }, 20, 22, 16, { 1, 41, 78, 8 }, { 81, 41, 78, 8 } },
    };

    auto& loaded = load();
    makeFilter (loaded);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        filter->setSize (c.width, c.height);
        EXPECT_EQ (filter->getTitleLabel().getBounds(), c.title);

        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (filter->getButton (i)->getBounds(),
                       R (c.cell * i + 2, c.buttonY, c.buttonSide, c.buttonSide))
                << "button " << i;

        EXPECT_EQ (filter->getSelectAllButton().getBounds(), c.selectAll);
        EXPECT_EQ (filter->getClearButton().getBounds(), c.clear);
    }

    // Narrower than sixteen pixels: every cell is empty, the buttons get no size.
    filter->setSize (10, 50);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE (filter->getButton (i)->getBounds().isEmpty()) << "button " << i;
    EXPECT_EQ (filter->getSelectAllButton().getBounds(), R (1, 31, 8, 18));
    EXPECT_EQ (filter->getClearButton().getBounds(), R (11, 31, 0, 18));
}

TEST_F (MidiChannelFilterTest, OnlyTheChannelsOfTheLoadedFileArePressable)
{
    struct Case
    {
        const char* what;
        std::vector<FixtureTrack> tracks;
        std::vector<int> used;
    };

    const Case cases[] = {
        { "no file", {}, {} },
        { "channels 1 and 10", pianoAndDrums, { 1, 10 } },
        { "one track over three channels", { { "Keys", { 16, 3, 7 } } }, { 3, 7, 16 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& loaded = c.tracks.empty() ? load() : load (c.tracks);
        makeFilter (loaded);
        settle();

        for (int i = 0; i < 16; ++i)
        {
            const auto used = std::find (c.used.begin(), c.used.end(), i + 1) != c.used.end();
            EXPECT_EQ (filter->getButton (i)->isEnabled(), used) << "channel " << i + 1;
            // A browser load switches exactly the used channels on; the buttons show it.
            EXPECT_EQ (filter->getButton (i)->getToggleState(), used) << "channel " << i + 1;
        }

        EXPECT_EQ (channelsSwitchedOn (loaded.state()), c.used);
        TearDown();
    }
}

TEST_F (MidiChannelFilterTest, AnotherFileMakesItsOwnChannelsPressableAndTheButtonsFollowItsSelection)
{
    auto& loaded = load (pianoAndDrums);
    makeFilter (loaded);
    settle();

    // The browser loads a second file using channels 3 and 16; the editor refreshes the panel.
    loaded.processor().loadMidiFile (
        writeMidiFileToTemp (makeNamedTrackFile ({ { "Strings", { 3, 16 } } }), "second.mid"));
    filter->setUsedChannels (loaded.processor().getMidiInfo());

    const std::vector<int> expected{ 3, 16 };
    EXPECT_EQ (channelsSwitchedOn (loaded.state()), expected);
    EXPECT_TRUE (waitUntil (
        [&]
        {
            for (int i = 0; i < 16; ++i)
                if (filter->getButton (i)->getToggleState() != (i == 2 || i == 15))
                    return false;
            return true;
        }));

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (filter->getButton (i)->isEnabled(), i == 2 || i == 15) << "channel " << i + 1;
}

TEST_F (MidiChannelFilterTest, SetUsedChannelsTouchesNeitherTogglesNorFlags)
{
    auto& loaded = load (pianoAndDrums);
    makeFilter (loaded);
    loaded.state().channelFlags[4]->switchTo (true);
    settle();

    MidiInfo other;
    other.setChannels ({ 5, 0, 17 });
    filter->setUsedChannels (other);
    settle();

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (filter->getButton (i)->isEnabled(), i == 4) << "channel " << i + 1;

    EXPECT_EQ (channelsSwitchedOn (loaded.state()), (std::vector<int>{ 1, 5, 10 }));
    EXPECT_TRUE (filter->getButton (0)->getToggleState());
    EXPECT_TRUE (filter->getButton (9)->getToggleState());
}

TEST_F (MidiChannelFilterTest, SelectAllAndClearSwitchOnlyThePressableChannels)
{
    auto& loaded = load (pianoAndDrums);
    makeFilter (loaded);
    auto& state = loaded.state();

    // Channel 5 is switched on elsewhere; 1 and 10 are off to begin with.
    state.channelFlags[4]->switchTo (true);
    state.channelFlags[0]->switchTo (false);
    state.channelFlags[9]->switchTo (false);
    settle();

    ChangeRecorder announcements;
    for (const auto& flag : state.channelFlags.getFlags())
        flag->addChangeListener (&announcements);

    struct Step
    {
        const char* what;
        juce::Button* button;
        std::vector<int> on;
        int announced;
    };

    const Step steps[] = {
        { "Select All", &filter->getSelectAllButton(), { 1, 5, 10 }, 2 },
        { "Select All again", &filter->getSelectAllButton(), { 1, 5, 10 }, 0 },
        { "Clear", &filter->getClearButton(), { 5 }, 2 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        announcements.clear();
        step.button->triggerClick();
        settle();

        EXPECT_EQ (channelsSwitchedOn (state), step.on);
        EXPECT_EQ (announcements.count(), step.announced);
        EXPECT_FALSE (step.button->getToggleState());
    }

    for (const auto& flag : state.channelFlags.getFlags())
        flag->removeChangeListener (&announcements);
}

TEST_F (MidiChannelFilterTest, AClickSwitchesItsChannelAndOutsideChangesShowWithinAPoll)
{
    auto& loaded = load (pianoAndDrums);
    makeFilter (loaded);
    auto& state = loaded.state();
    auto& drums = *filter->getButton (9);
    settle();
    ASSERT_TRUE (drums.getToggleState());

    ChangeRecorder announcements;
    state.channelFlags[9]->addChangeListener (&announcements);

    drums.triggerClick();
    settle();
    EXPECT_FALSE (isOn (*state.channelFlags[9]));
    EXPECT_EQ (announcements.count(), 1);
    EXPECT_EQ (drums.getButtonText(), "10");

    // A state restore stores the flag without announcing it.
    state.channelFlags[9]->setValue (1.0f);
    // Within a few of the button's 33 ms polls, counted in ticks of a timer of that period.
    const TimerTicks periods (33);
    EXPECT_TRUE (waitUntil ([&] { return drums.getToggleState(); }));
    EXPECT_LT (periods.get(), 8);
    settle();
    EXPECT_EQ (announcements.count(), 1);

    // A disabled button keeps following its flag.
    state.channelFlags[2]->setValue (1.0f);
    EXPECT_TRUE (waitUntil ([&] { return filter->getButton (2)->getToggleState(); }));
    EXPECT_FALSE (filter->getButton (2)->isEnabled());

    state.channelFlags[9]->removeChangeListener (&announcements);
}

//==============================================================================
TEST_F (MidiChannelFilterTest, ButtonsShowTheirStateAndWhetherTheyArePressable)
{
    auto& loaded = load (pianoAndDrums);
    makeFilter (loaded);
    auto& state = loaded.state();

    // 1 on and pressable, 10 off and pressable, 3 on but not pressable, 4 off and not pressable.
    state.channelFlags[9]->switchTo (false);
    state.channelFlags[2]->switchTo (true);
    EXPECT_TRUE (waitUntil (
        [&] { return !filter->getButton (9)->getToggleState() && filter->getButton (2)->getToggleState(); }));

    const auto image = renderComponent (*filter);

    // Unfocused buttons have 0.9 of their colour's brightness; disabled ones half its alpha.
    const auto off = juce::Colour (0xff1e272e).withMultipliedBrightness (0.9f);
    const auto on = juce::Colour (0xffd2dae2).withMultipliedBrightness (0.9f);

    struct Case
    {
        const char* what;
        int index;
        juce::Colour top;
        bool blackText;
    };

    const Case cases[] = {
        { "on, pressable", 0, on, true },
        { "off, pressable", 9, off, false },
        { "on, not pressable", 2, on.withMultipliedAlpha (0.5f), true },
        { "off, not pressable", 3, off.withMultipliedAlpha (0.5f), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto bounds = filter->getButton (c.index)->getBounds();

        // Two pixels below the top edge, in the middle: above the text and the gradient.
        EXPECT_EQ (image.getPixelAt (bounds.getCentreX(), bounds.getY() + 2), asStored (c.top));

        // The caption: black on a pressed button, so darker than the button; the default text
        // colour on the others, so brighter than the button.
        int darkPixels = 0;
        int brightPixels = 0;
        const auto area = bounds.reduced (4);
        const auto background = asStored (c.top).getBrightness();

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto brightness = image.getPixelAt (x, y).getBrightness();
                darkPixels += brightness < background - 0.25f ? 1 : 0;
                brightPixels += brightness > background + 0.25f ? 1 : 0;
            }
        }

        if (c.blackText)
        {
            EXPECT_GT (darkPixels, 3);
            EXPECT_EQ (brightPixels, 0);
        }
        else
        {
            EXPECT_GT (brightPixels, 3);
            EXPECT_EQ (darkPixels, 0);
        }
    }
}
} // namespace
} // namespace bf::test
