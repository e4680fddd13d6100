/*
 * Checks NonNormalisedParameterFloat, a float parameter that stores values in its own range rather
 * than in 0..1. setValue passes values through constrain, which clamps a plain range to [minimum,
 * maximum]. For a wrapping range, constrain folds larger values back by the range's width, and NaN
 * falls back to the default. A change message is posted only when the stored value moves.
 * setRawValue stores a value without constraining it, and setMaximum re-constrains the current
 * value. The constrain cases run as one parameterised suite over three parameter shapes.
 */
#include "core/parameters/NonNormalisedParameterFloat.h"
#include "core/parameters/ParameterFunctions.h"
#include "parameters/ChangeRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// One parameter's range, step interval, default and whether values wrap; the case table refers to
// these by pointer.
struct ParameterShape
{
    const char* name;
    float minimum, maximum, interval, defaultValue;
    bool wrap;
};

// The shapes of the program's bank and size parameters, and a wrapping range that does not start at 0.
const ParameterShape bank{ "bank", 0.0f, 127.0f, 1.0f, 0.0f, true };
const ParameterShape size{ "size", 0.125f, 128.0f, 0.125f, 4.0f, false };
const ParameterShape offsetWrap{ "offsetWrap", 1.0f, 5.0f, 0.5f, 2.0f, true };

// Uses the shape's name as both ID and display name, with an empty label.
std::unique_ptr<NonNormalisedParameterFloat> make (const ParameterShape& s)
{
    return std::make_unique<NonNormalisedParameterFloat> (
        s.name, s.name, "", s.minimum, s.maximum, s.interval, s.defaultValue, s.wrap);
}

struct ConstrainCase
{
    const ParameterShape* shape;
    float input;
    float expected;
};

// Empty fixture: each case arrives through GetParam.
class ParametersConstrain : public testing::TestWithParam<ConstrainCase>
{
};

TEST_P (ParametersConstrain, SetValueStoresTheConstrainedValue)
{
    const auto& c = GetParam();
    auto p = make (*c.shape);
    p->setValue (c.input);
    EXPECT_FLOAT_EQ (p->getValue(), c.expected) << c.shape->name << " given " << c.input;
    EXPECT_FLOAT_EQ (p->constrain (c.input), c.expected);

    // A wrapping result must stay in the half-open range [minimum, maximum), so the maximum itself
    // never survives: bank 127 becomes 0.
    if (c.shape->wrap)
    {
        EXPECT_GE (p->getValue(), c.shape->minimum);
        EXPECT_LT (p->getValue(), c.shape->maximum);
    }
}

// The bank shape wraps with width 127: 131 - 127 = 4, 254 - 2 x 127 = 0, and 300.5 - 254 = 46.5.
// Its interval of 1 is not applied, since 126.5 stays. Below the minimum, and for either infinity,
// a wrapping range gives its minimum; offsetWrap has width 4, so 7.5 - 4 = 3.5. The size shape
// clamps 200 to 128, 0 to 0.125 and each infinity to the nearer end.
INSTANTIATE_TEST_SUITE_P (Table,
                          ParametersConstrain,
                          testing::Values (ConstrainCase{ &bank, 127.0f, 0.0f },
                                           ConstrainCase{ &bank, 131.0f, 4.0f },
                                           ConstrainCase{ &bank, 254.0f, 0.0f },
                                           ConstrainCase{ &bank, 300.5f, 46.5f },
                                           ConstrainCase{ &bank, -1.0f, 0.0f },
                                           ConstrainCase{ &bank, 126.5f, 126.5f },
                                           ConstrainCase{ &bank, nan, 0.0f },
                                           ConstrainCase{ &bank, inf, 0.0f },
                                           ConstrainCase{ &bank, -inf, 0.0f },
                                           ConstrainCase{ &size, 200.0f, 128.0f },
                                           ConstrainCase{ &size, 0.0f, 0.125f },
                                           ConstrainCase{ &size, 64.0f, 64.0f },
                                           ConstrainCase{ &size, 128.0f, 128.0f },
                                           ConstrainCase{ &size, nan, 4.0f },
                                           ConstrainCase{ &size, inf, 128.0f },
                                           ConstrainCase{ &size, -inf, 0.125f },
                                           ConstrainCase{ &offsetWrap, 5.0f, 1.0f },
                                           ConstrainCase{ &offsetWrap, 7.5f, 3.5f },
                                           ConstrainCase{ &offsetWrap, 0.0f, 1.0f },
                                           ConstrainCase{ &offsetWrap, inf, 1.0f }));

TEST (ParametersFloat, DefaultIsConstrainedAtConstruction)
{
    // The default 20 clamps to 10 in a plain range, and 12 wraps to 12 - 10 = 2 in a wrapping one;
    // the stored value starts at that constrained default.
    NonNormalisedParameterFloat clamped ("a", "a", "", 0.0f, 10.0f, 1.0f, 20.0f, false);
    EXPECT_FLOAT_EQ (clamped.getDefaultValue(), 10.0f);
    EXPECT_FLOAT_EQ (clamped.getValue(), 10.0f);

    NonNormalisedParameterFloat wrapped ("b", "b", "", 0.0f, 10.0f, 1.0f, 12.0f, true);
    EXPECT_FLOAT_EQ (wrapped.getDefaultValue(), 2.0f);
    EXPECT_FLOAT_EQ (wrapped.getValue(), 2.0f);
}

TEST (ParametersFloat, ChangeMessagesOnlyWhenTheValueMoves)
{
    auto p = make (bank);
    bf::test::ChangeRecorder recorder;
    p->addChangeListener (&recorder);

    p->setValue (0.0f); // already stored
    p->dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 0);

    p->setValue (5.0f);
    p->dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);

    p->setValue (132.0f); // wraps to 5, the stored value
    p->dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 1);

    // Several changes before delivery arrive as one message.
    p->setValue (6.0f);
    p->setValue (7.0f);
    p->dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 2);

    p->removeChangeListener (&recorder);
}

TEST (ParametersFloat, SetRawValueStoresUnconstrainedAndTreatsNaNAsAChange)
{
    NonNormalisedParameterFloat p ("p", "p", "", 0.0f, 100.0f, 1.0f, 50.0f, false);
    bf::test::ChangeRecorder recorder;
    p.addChangeListener (&recorder);

    // 40000 lies far above the maximum of 100, yet setRawValue stores it untouched and still
    // announces the change.
    p.setRawValue (40000.0f);
    p.dispatchPendingMessages();
    EXPECT_FLOAT_EQ (p.getValue(), 40000.0f);
    EXPECT_EQ (recorder.count(), 1);

    p.setRawValue (nan);
    p.dispatchPendingMessages();
    EXPECT_TRUE (std::isnan (p.getValue()));
    EXPECT_EQ (recorder.count(), 2);

    p.setRawValue (nan); // NaN never equals the stored NaN
    p.dispatchPendingMessages();
    EXPECT_EQ (recorder.count(), 3);

    p.setValue (nan); // constrained to the default
    p.dispatchPendingMessages();
    EXPECT_FLOAT_EQ (p.getValue(), 50.0f);
    EXPECT_EQ (recorder.count(), 4);

    p.removeChangeListener (&recorder);
}

TEST (ParametersFloat, SetMaximumReconstrainsTheValue)
{
    NonNormalisedParameterFloat p ("shift", "shift", "", 0.0f, 127.0f, 1.0f, 0.0f, true);
    p.setValue (5.0f);
    bf::test::ChangeRecorder recorder;
    p.addChangeListener (&recorder);

    // The value 5 still fits below the new maximum of 10, so nothing moves and no message is sent.
    p.setMaximum (10.0f);
    p.dispatchPendingMessages();
    EXPECT_FLOAT_EQ (p.getValue(), 5.0f);
    EXPECT_FLOAT_EQ (p.getMaximum(), 10.0f);
    EXPECT_EQ (recorder.count(), 0);

    // With maximum 3 the wrapping range is [0, 3), so 5 folds to 5 - 3 = 2, a change that sends
    // one message.
    p.setMaximum (3.0f);
    p.dispatchPendingMessages();
    EXPECT_FLOAT_EQ (p.getValue(), 2.0f);
    EXPECT_EQ (recorder.count(), 1);

    p.removeChangeListener (&recorder);
}

TEST (ParametersFloat, SetMaximumBelowTheMinimumMovesTheMinimum)
{
    NonNormalisedParameterFloat clamped ("c", "c", "", 1.0f, 10.0f, 1.0f, 5.0f, false);
    // A maximum below the minimum of 1 pulls the minimum down to 0.5 as well, leaving a
    // single-point range that the value 5 clamps onto.
    clamped.setMaximum (0.5f);
    EXPECT_FLOAT_EQ (clamped.getMinimum(), 0.5f);
    EXPECT_FLOAT_EQ (clamped.getMaximum(), 0.5f);
    EXPECT_FLOAT_EQ (clamped.getValue(), 0.5f);

    // An empty wrapping range has no wrapped position; the value still lands on the range.
    NonNormalisedParameterFloat wrapped ("w", "w", "", 1.0f, 10.0f, 1.0f, 5.0f, true);
    wrapped.setMaximum (0.5f);
    EXPECT_FLOAT_EQ (wrapped.getValue(), 0.5f);
}

TEST (ParametersFloat, TextConversion)
{
    NonNormalisedParameterFloat p ("rate", "Sample rate", "Hz", 1.0f, 192000.0f, 1.0f, 44100.0f, false);

    // The unit text "Hz" is passed to the constructor, yet getLabel is expected to return an empty
    // string.
    EXPECT_EQ (p.getLabel(), juce::String());
    // getName cuts the name to the requested length, so 6 gives "Sample".
    EXPECT_EQ (p.getName (6), juce::String ("Sample"));
    EXPECT_EQ (p.getName (100), juce::String ("Sample rate"));

    // The caller's maximum length is not applied to the text.
    EXPECT_EQ (p.getText (44100.0f, 3), juce::String ("44100"));
    EXPECT_EQ (p.getCurrentValueAsText(), juce::String ("44100"));

    // getValueForText skips leading spaces and reads the leading number, ignoring trailing text.
    // Text with no number gives 0, and "nan", "inf" and "-inf" parse to those float values.
    EXPECT_FLOAT_EQ (p.getValueForText ("  12.5x"), 12.5f);
    EXPECT_FLOAT_EQ (p.getValueForText ("abc"), 0.0f);
    EXPECT_TRUE (std::isnan (p.getValueForText ("nan")));
    EXPECT_EQ (p.getValueForText ("inf"), inf);
    EXPECT_EQ (p.getValueForText ("-inf"), -inf);

    // Typed text goes through setValue, which constrains it.
    p.setValue (p.getValueForText ("nan"));
    // NaN returns to the default 44100, infinity clamps to 192000 and minus infinity to 1; "abc"
    // parses to 0, which is below the minimum and clamps to 1.
    EXPECT_FLOAT_EQ (p.getValue(), 44100.0f);
    p.setValue (p.getValueForText ("inf"));
    EXPECT_FLOAT_EQ (p.getValue(), 192000.0f);
    p.setValue (p.getValueForText ("-inf"));
    EXPECT_FLOAT_EQ (p.getValue(), 1.0f);
    p.setValue (p.getValueForText ("abc"));
    EXPECT_FLOAT_EQ (p.getValue(), 1.0f);
}

TEST (ParametersFloat, FrameworkDefaultsAreKept)
{
    auto p = make (size);
    // The parameter reports the framework's defaults: continuous, not boolean, generic category
    // and the default step count, while getInterval still returns the shape's 0.125.
    EXPECT_FALSE (p->isDiscrete());
    EXPECT_FALSE (p->isBoolean());
    EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
    EXPECT_EQ (p->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
    EXPECT_FLOAT_EQ (p->getInterval(), 0.125f);
    EXPECT_EQ (p->paramID, juce::String ("size"));
}
} // namespace
