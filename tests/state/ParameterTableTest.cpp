/*
 * Checks that each row of kParameterTable resolves, through parameterOf, to its own parameter
 * object in a fresh QuindleState, and that the object carries the row's ID, name, default and, for
 * number rows, its minimum, maximum, interval and wrapping. A second test checks isOn on both
 * parameter kinds it accepts, a NonNormalisedParameterFloat and a juce::AudioParameterBool.
 */
#include "core/state/ParameterTable.h"
#include "core/parameters/ParameterFunctions.h"
#include "core/state/PluginConstants.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bf
{

// Pointers and IDs go into sets so that, after the loop, a set smaller than the table would show
// two rows sharing a parameter object or an ID.
TEST (ParameterTable, EveryRowBuildsItsOwnMemberWithTheRowsValues)
{
    QuindleState state (kPluginName);
    std::set<const juce::AudioProcessorParameter*> objects;
    std::set<std::string> ids;

    for (const auto& row : kParameterTable)
    {
        SCOPED_TRACE (row.id);
        // The two null tests differ only when exactly one of number and onOff is set; a row naming
        // both or neither fails here.
        EXPECT_NE (row.number == nullptr, row.onOff == nullptr); // exactly one member named

        auto* parameter = parameterOf (state, row);
        ASSERT_NE (parameter, nullptr);
        objects.insert (parameter);
        ids.insert (row.id);

        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), row.defaultValue);

        // On-off rows are checked only for their broadcaster type, since range, interval and
        // wrapping belong to number parameters alone.
        if (row.isOnOff())
        {
            EXPECT_NE (dynamic_cast<AudioParameterBoolChangeBroadcaster*> (parameter), nullptr);
            continue;
        }

        auto* number = dynamic_cast<NonNormalisedParameterFloat*> (parameter);
        ASSERT_NE (number, nullptr);
        EXPECT_FLOAT_EQ (number->getMinimum(), row.minimum);
        EXPECT_FLOAT_EQ (number->getMaximum(), row.maximum);
        EXPECT_FLOAT_EQ (number->getInterval(), row.interval);
        EXPECT_EQ (number->isWrapping(), row.wrap);
    }

    // Eleven distinct objects under eleven distinct IDs: no row shares a member with another.
    EXPECT_EQ (objects.size(), kParameterTable.size());
    EXPECT_EQ (ids.size(), kParameterTable.size());
}

TEST (ParameterTable, OnMeansAHalfOrMore)
{
    struct Case
    {
        float value;
        bool on;
    };

    // The cases straddle the threshold: 0.49 must read as off and 0.5 exactly as on.
    const Case cases[] = { { 0.0f, false }, { 0.49f, false }, { 0.5f, true }, { 1.0f, true } };

    juce::AudioParameterBool flag ("flag", "Flag", false);
    NonNormalisedParameterFloat number ("number", "Number", {}, 0.0f, 2.0f, 0.0f, 0.0f, false);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        number.setValue (c.value);
        EXPECT_EQ (isOn (number), c.on);
    }

    // The bool is driven through setValueNotifyingHost, the host-facing path, rather than
    // setValue.
    flag.setValueNotifyingHost (1.0f);
    EXPECT_TRUE (isOn (flag));
    flag.setValueNotifyingHost (0.0f);
    EXPECT_FALSE (isOn (flag));
}

} // namespace bf
