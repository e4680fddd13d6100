/*
 * Checks AudioParameterBoolChangeBroadcaster, a boolean parameter that is also a
 * juce::ChangeBroadcaster, and AudioParamBoolGroup. The group creates numbered flags handed out by
 * shared pointer, passes their changes on as group messages, and saves and loads them as XML
 * attributes. The flag keeps storing apart from announcing: setValue stores silently, and
 * valueChanged posts a message only for a different value and stores nothing. switchTo does both
 * and also tells parameter listeners. Messages are counted with ChangeRecorder after
 * dispatchPendingMessages or bf::test::deliverPostedMessages.
 */
#include "ConditionWait.h"
#include "TestEnvironment.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"
#include "parameters/ChangeRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Records every value passed to the framework's parameter-listener callback, showing how often
// listeners heard the flag and with what value.
struct ParameterListener : public juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    void parameterGestureChanged (int, bool) override {}
    std::vector<float> values;
};

TEST (ParametersFlagGroup, IsFlagOnReadsEveryIndexSafely)
{
    // Flag 3 gets the fractional value 0.6, which still reads as on; indices -1, 4 and 1000 lie
    // outside the four flags and read as off.
    bf::AudioParamBoolGroup group (4, "track", "Track ", false);
    group.getFlag (1)->setValue (1.0f);
    group.getFlag (3)->setValue (0.6f);

    struct Case
    {
        int index;
        bool on;
    };

    const Case cases[] = { { -1, false }, { 0, false }, { 1, true },    { 2, false },
                           { 3, true },   { 4, false }, { 1000, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (group.isFlagOn (c.index), c.on);
    }
}

TEST (ParametersFlag, OnlyAnAnnouncedChangeSendsAMessage)
{
    bf::AudioParameterBoolChangeBroadcaster flag ("useChannelSum", "Sum", false, "");
    bf::test::ChangeRecorder recorder;
    flag.addChangeListener (&recorder);

    flag.valueChanged (true);
    // dispatchPendingMessages delivers the posted change synchronously, so the count can be
    // checked without a running message loop.
    flag.dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);
    EXPECT_EQ (flag.getValue(), 0.0f); // announcing stores nothing

    flag.setValue (1.0f); // storing alone (a state restore) announces nothing
    flag.dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);
    EXPECT_TRUE (flag.get());

    flag.valueChanged (true); // already on
    flag.dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);

    flag.removeChangeListener (&recorder);
}

TEST (ParametersFlag, SwitchToRunsTheThreeSteps)
{
    bf::AudioParameterBoolChangeBroadcaster flag ("channel3", "channel3", false, "");
    bf::test::ChangeRecorder recorder;
    ParameterListener listener;
    flag.addChangeListener (&recorder);
    flag.addListener (&listener);

    // switchTo(true) stores 1, sends one change message and hands 1 to parameter listeners.
    flag.switchTo (true);
    flag.dispatchPendingMessages();
    EXPECT_EQ (flag.getValue(), 1.0f);
    EXPECT_EQ (recorder.count(), 1);
    ASSERT_EQ (listener.values.size(), 1u);
    EXPECT_EQ (listener.values[0], 1.0f);

    flag.switchTo (true); // no change: no change message, but the listeners still hear the value
    flag.dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);
    EXPECT_EQ (listener.values.size(), 2u);

    // Switching back is a real change, so the change count reaches 2.
    flag.switchTo (false);
    flag.dispatchPendingMessages();
    EXPECT_EQ (flag.getValue(), 0.0f);
    EXPECT_EQ (recorder.count(), 2);

    flag.removeListener (&listener);
    flag.removeChangeListener (&recorder);
}

TEST (ParametersFlag, KeepsTheFrameworkTextsAndDefault)
{
    bf::AudioParameterBoolChangeBroadcaster flag ("track0", "track0", true, "");
    // The default true is stored as 1, and the framework's text for it is "On".
    EXPECT_EQ (flag.getDefaultValue(), 1.0f);
    EXPECT_EQ (flag.getValue(), 1.0f);
    EXPECT_EQ (flag.getCurrentValueAsText(), juce::String ("On"));
    EXPECT_EQ (flag.getName (100), juce::String ("track0"));

    flag.setValue (0.7f); // a value other than 0 or 1 is stored as it is and reads on
    EXPECT_EQ (flag.getValue(), 0.7f);
    EXPECT_TRUE (flag.get());
}

TEST (ParametersGroup, CreatesNumberedFlags)
{
    // Flag IDs join the ID prefix and index with no separator, while names use the name prefix as
    // given, here "Track " with its space.
    bf::AudioParamBoolGroup tracks (100, "track", "Track ", true);
    ASSERT_EQ (tracks.getCount(), 100);

    for (int i : { 0, 9, 99 })
    {
        auto flag = tracks.getFlag (i);
        ASSERT_NE (flag, nullptr);
        EXPECT_EQ (flag->paramID, "track" + juce::String (i));
        EXPECT_EQ (flag->getName (100), "Track " + juce::String (i));
        EXPECT_EQ (flag->getValue(), 1.0f);
    }

    // An index outside 0..count-1 yields nullptr rather than a flag.
    EXPECT_EQ (tracks.getFlag (-1), nullptr);
    EXPECT_EQ (tracks.getFlag (100), nullptr);
    EXPECT_EQ (bf::AudioParamBoolGroup::indexedName ("channel", 15), juce::String ("channel15"));
}

TEST (ParametersGroup, SetAllPassesEachFlagChangeOn)
{
    bf::AudioParamBoolGroup channels (16, "channel", "channel", false);
    bf::test::ChangeRecorder recorder;
    channels.addChangeListener (&recorder);
    // The recorder listens to both the group and flag 3, so it can show the order in which the two
    // kinds of message arrive.
    auto flag3 = channels.getFlag (3);
    flag3->addChangeListener (&recorder);

    channels.setAll (false); // every flag already off
    // deliverPostedMessages(2) must succeed before counting; with no flag changed, no message of
    // either kind arrives.
    ASSERT_TRUE (bf::test::deliverPostedMessages (2));
    EXPECT_EQ (recorder.count(), 0);

    // Flag 3 is turned on silently first, so setAll(false) has exactly one flag to change.
    flag3->setValue (1.0f);
    channels.setAll (false);
    ASSERT_TRUE (bf::test::deliverPostedMessages (2));

    // One message from the flag, and after it one from the group.
    ASSERT_EQ (recorder.count(), 2);
    EXPECT_EQ (recorder.sources[0], flag3.get());
    EXPECT_EQ (recorder.sources[1], &channels);
    EXPECT_EQ (flag3->getValue(), 0.0f);

    recorder.clear();
    channels.setAll (true); // sixteen changes before delivery reach the listener as one group message
    ASSERT_TRUE (bf::test::deliverPostedMessages (2));
    EXPECT_EQ (recorder.countFrom (&channels), 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (channels.getFlag (i)->getValue(), 1.0f);

    flag3->removeChangeListener (&recorder);
    channels.removeChangeListener (&recorder);
}

TEST (ParametersGroup, SavesAndLoadsWithoutChangeMessages)
{
    bf::AudioParamBoolGroup channels (16, "channel", "channel", false);
    channels.getFlag (0)->setValue (1.0f);
    channels.getFlag (15)->setValue (1.0f);

    juce::XmlElement xml ("Quindle");
    // saveToXml writes one attribute per flag, named by its ID, with "1" for on and "0" for off.
    channels.saveToXml (xml);
    ASSERT_EQ (xml.getNumAttributes(), 16);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (xml.getAttributeName (i), "channel" + juce::String (i));
        EXPECT_EQ (xml.getAttributeValue (i), juce::String (i == 0 || i == 15 ? "1" : "0"));
    }

    bf::AudioParamBoolGroup restored (16, "channel", "channel", false);
    bf::test::ChangeRecorder recorder;
    restored.addChangeListener (&recorder);
    for (int i = 0; i < 16; ++i)
        restored.getFlag (i)->addChangeListener (&recorder);

    // Loading stores each value without announcing it, so neither the group nor any of the sixteen
    // flags sends a message.
    restored.loadFromXml (xml);
    ASSERT_TRUE (bf::test::deliverPostedMessages (2));
    EXPECT_EQ (recorder.count(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (restored.getFlag (i)->getValue(), (i == 0 || i == 15) ? 1.0f : 0.0f);

    // No attributes (or a differently cased name): every flag back to its default, still silently.
    juce::XmlElement other ("Quindle");
    other.setAttribute ("Channel0", 1);
    // Flags 0 and 15 were on after the first load and must return to the default off.
    restored.loadFromXml (other);
    ASSERT_TRUE (bf::test::deliverPostedMessages (2));
    EXPECT_EQ (recorder.count(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (restored.getFlag (i)->getValue(), 0.0f);

    for (int i = 0; i < 16; ++i)
        restored.getFlag (i)->removeChangeListener (&recorder);
    restored.removeChangeListener (&recorder);
}

TEST (ParametersGroup, SharedFlagsOutliveTheGroupSafely)
{
    std::shared_ptr<bf::AudioParameterBoolChangeBroadcaster> kept;
    {
        bf::AudioParamBoolGroup tracks (4, "track", "track", true);
        // getFlag hands out a shared pointer, so this copy keeps flag 2 alive after the group is
        // destroyed at the end of the block.
        kept = tracks.getFlag (2);
    }

    // The group is gone: the flag's message must not reach it.
    bf::test::ChangeRecorder recorder;
    kept->addChangeListener (&recorder);
    // With the group gone, switchTo still stores the value and announces it to the remaining
    // listener.
    kept->switchTo (false);
    kept->dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);
    EXPECT_EQ (kept->getValue(), 0.0f);
    kept->removeChangeListener (&recorder);
}
} // namespace
