// On/off buttons and button groups on the real state's switches and channel flags: clicks switch
// and announce the flag one message-loop turn later, changes made elsewhere show within a poll
// without announcing anything again, captions follow the state, and a group enables exactly the
// listed channels and switches only enabled buttons.

#include "editor/views/ViewTestSupport.h"
#include "parameters/ChangeRecorder.h"

#include "TestEnvironment.h"

#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"
#include "editor/widgets/ParameterButton.h"
#include "editor/widgets/ParameterButtonGroup.h"

#include <gtest/gtest.h>

#include <memory>

namespace bf::test
{
namespace
{
/** The flag's change messages and the toggle's listener calls have arrived, and the button has
    polled its flag since. */
void settle() { EXPECT_TRUE (widgetsSettled()); }

using SwitchOf = std::function<std::shared_ptr<AudioParameterBoolChangeBroadcaster> (QuindleState&)>;

struct NamedSwitch
{
    const char* what;
    SwitchOf parameter;
};

const NamedSwitch settingsSwitches[] = {
    { "custom base tempo", [] (QuindleState& s) { return s.useCustomBaseTempo; } },
    { "custom sample rate", [] (QuindleState& s) { return s.useCustomSampleRate; } },
    { "channel sum", [] (QuindleState& s) { return s.useChannelSum; } },
    { "internal sound", [] (QuindleState& s) { return s.useInternalSound; } },
};

bool isOn (const AudioParameterBoolChangeBroadcaster& flag) { return flag.getValue() >= 0.5f; }

class ParameterButtonTest : public ::testing::Test
{
protected:
    QuindleState state{ kPluginName };
};

TEST_F (ParameterButtonTest, IsAToggleWithBlackTextWhenOnAndNoCaptionUntilItsFirstPoll)
{
    ParameterButton button (state.useChannelSum, "On", "Off");

    EXPECT_TRUE (button.getClickingTogglesState());
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colours::black);
    EXPECT_TRUE (button.getButtonText().isEmpty());
    EXPECT_TRUE (button.getName().isEmpty());
    EXPECT_EQ (button.getCaptionForState (true), "On");
    EXPECT_EQ (button.getCaptionForState (false), "Off");

    EXPECT_TRUE (waitUntil ([&] { return button.getButtonText() == "Off"; }));
}

TEST_F (ParameterButtonTest, AClickSwitchesAndAnnouncesTheFlagOnce)
{
    for (const auto& s : settingsSwitches)
    {
        SCOPED_TRACE (s.what);
        auto flag = s.parameter (state);
        ParameterButton button (flag, "On", "Off");
        settle();

        const auto before = isOn (*flag);
        EXPECT_EQ (button.getToggleState(), before);
        EXPECT_EQ (button.getButtonText(), before ? "On" : "Off");

        ChangeRecorder announcements;
        flag->addChangeListener (&announcements);

        button.triggerClick();
        settle();

        EXPECT_EQ (isOn (*flag), !before);
        EXPECT_EQ (flag->getValue(), before ? 0.0f : 1.0f);
        EXPECT_EQ (button.getButtonText(), before ? "Off" : "On");
        EXPECT_EQ (announcements.count(), 1);

        // And back.
        button.triggerClick();
        settle();
        EXPECT_EQ (isOn (*flag), before);
        EXPECT_EQ (announcements.count(), 2);
        flag->removeChangeListener (&announcements);
    }
}

TEST_F (ParameterButtonTest, FollowsChangesMadeElsewhereWithoutAnnouncingThemAgain)
{
    struct Change
    {
        const char* how;
        bool announced; // switched with the three announcing steps, or only stored (a restore)
    };

    for (const auto& s : settingsSwitches)
    {
        for (const Change change : { Change{ "switched", true }, Change{ "restored", false } })
        {
            SCOPED_TRACE (juce::String (s.what) + ", " + change.how);
            auto flag = s.parameter (state);
            ParameterButton button (flag, "On", "Off");
            settle();

            const auto target = !isOn (*flag);
            ChangeRecorder announcements;
            flag->addChangeListener (&announcements);

            if (change.announced)
                flag->switchTo (target);
            else
                flag->setValue (target ? 1.0f : 0.0f);

            // Within a few of the button's 33 ms polls, counted in ticks of a timer of that period.
            const TimerTicks periods (33);
            EXPECT_TRUE (waitUntil ([&] { return button.getToggleState() == target; }));
            EXPECT_LT (periods.get(), 8);
            settle();

            EXPECT_EQ (button.getButtonText(), target ? "On" : "Off");
            EXPECT_EQ (isOn (*flag), target);
            // The toggle listener writes the same state back: only the outside switch announced.
            EXPECT_EQ (announcements.count(), change.announced ? 1 : 0);
            flag->removeChangeListener (&announcements);

            flag->setValue (flag->getDefaultValue());
        }
    }
}

TEST_F (ParameterButtonTest, APollBeforeTheToggleIsWrittenKeepsTheClick)
{
    // The toggle listener runs asynchronously; a poll that runs first must not switch the button
    // back to the old state of the flag, or the click would be lost.
    auto flag = state.useChannelSum;
    ParameterButton button (flag, "On", "Off");
    settle();
    ASSERT_FALSE (button.getToggleState());

    button.setToggleState (true, juce::dontSendNotification); // what a click does first
    button.updateFromParameter();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_FALSE (isOn (*flag));

    settle();
    EXPECT_TRUE (isOn (*flag));
    EXPECT_EQ (button.getButtonText(), "On");

    // Written: the poll follows the flag again.
    flag->setValue (0.0f);
    button.updateFromParameter();
    EXPECT_FALSE (button.getToggleState());
    settle();
}

TEST_F (ParameterButtonTest, WithoutCaptionsTheOwnersTextStays)
{
    auto flag = state.channelFlags[6];
    ParameterButton button (flag, {}, {});
    button.setButtonText ("7");

    button.triggerClick();
    settle();
    EXPECT_TRUE (isOn (*flag));
    EXPECT_EQ (button.getButtonText(), "7");

    flag->switchTo (false);
    EXPECT_TRUE (waitUntil ([&] { return !button.getToggleState(); }));
    EXPECT_EQ (button.getButtonText(), "7");
}

//==============================================================================
TEST_F (ParameterButtonTest, GroupHasOneButtonPerFlagInOrderAddedToNothing)
{
    const auto& flags = state.channelFlags.getFlags();
    ParameterButtonGroup fromVector (flags);

    juce::Array<std::shared_ptr<AudioParameterBoolChangeBroadcaster>> someFlags;
    someFlags.add (state.trackFlags[4], state.trackFlags[2]);
    ParameterButtonGroup fromArray (someFlags);

    ASSERT_EQ (fromVector.getNumButtons(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (fromVector.getButton (i)->getParameter(), flags[static_cast<size_t> (i)].get());

    ASSERT_EQ (fromArray.getNumButtons(), 2);
    EXPECT_EQ (fromArray.getButton (0)->getParameter(), state.trackFlags[4].get());
    EXPECT_EQ (fromArray.getButton (1)->getParameter(), state.trackFlags[2].get());

    EXPECT_EQ (fromVector.getNumChildComponents(), 0);
    EXPECT_EQ (fromArray.getNumChildComponents(), 0);
}

TEST_F (ParameterButtonTest, GroupEnablesExactlyTheListedChannels)
{
    struct Case
    {
        const char* what;
        juce::Array<int> channels;
        std::vector<int> enabledButtons;
    };

    const Case cases[] = {
        { "0, 3 and 17: only channel 3", { 0, 3, 17 }, { 2 } },
        { "1 and 10", { 1, 10 }, { 0, 9 } },
        { "none", {}, {} },
        { "the ends and beyond", { -1, 16, 1, 100 }, { 0, 15 } },
        { "repeated", { 5, 5 }, { 4 } },
    };

    ParameterButtonGroup group (state.channelFlags.getFlags());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        group.setEnabledButtons (c.channels);

        for (int i = 0; i < group.getNumButtons(); ++i)
        {
            const auto expected =
                std::find (c.enabledButtons.begin(), c.enabledButtons.end(), i) != c.enabledButtons.end();
            EXPECT_EQ (group.getButton (i)->isEnabled(), expected) << "button " << i;
        }
    }
}

TEST_F (ParameterButtonTest, GroupSelectAllAndClearSwitchOnlyEnabledButtonsAndTheirFlags)
{
    ParameterButtonGroup group (state.channelFlags.getFlags());
    const auto& flags = state.channelFlags.getFlags();

    // Channels 4 and 12 on before; 1 and 10 pressable.
    flags[3]->switchTo (true);
    flags[11]->switchTo (true);
    group.setEnabledButtons ({ 1, 10 });
    settle();

    ChangeRecorder announcements;
    for (const auto& flag : flags)
        flag->addChangeListener (&announcements);

    group.selectAll();

    // The buttons change at once; the flags follow one message-loop turn later.
    EXPECT_TRUE (group.getButton (0)->getToggleState());
    EXPECT_TRUE (group.getButton (9)->getToggleState());
    EXPECT_FALSE (isOn (*flags[0]));
    settle();

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (isOn (*flags[static_cast<size_t> (i)]), i == 0 || i == 9 || i == 3 || i == 11)
            << "channel " << i + 1;

    EXPECT_EQ (announcements.countFrom (flags[0].get()), 1);
    EXPECT_EQ (announcements.countFrom (flags[9].get()), 1);
    EXPECT_EQ (announcements.count(), 2);

    announcements.clear();
    group.clearAll();
    settle();

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (isOn (*flags[static_cast<size_t> (i)]), i == 3 || i == 11) << "channel " << i + 1;

    EXPECT_EQ (announcements.count(), 2);
    // Disabled buttons keep showing their flags.
    EXPECT_TRUE (group.getButton (3)->getToggleState());
    EXPECT_FALSE (group.getButton (3)->isEnabled());

    for (const auto& flag : flags)
        flag->removeChangeListener (&announcements);
}
} // namespace
} // namespace bf::test
