// The parameter slider on the real state's parameters: its range and texts come from the
// parameter, moving it sets the parameter (telling the parameter's listeners only when asked),
// its poll follows changes made elsewhere, and it moves under a drag.

#include "editor/views/ViewTestSupport.h"

#include "TestEnvironment.h"

#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"
#include "editor/widgets/ParameterSlider.h"

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
struct ValueListener : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    void parameterGestureChanged (int, bool) override {}
    std::vector<float> values;
};

class ParameterSliderTest : public ::testing::Test
{
protected:
    QuindleState state{ kPluginName };
};

TEST_F (ParameterSliderTest, TakesRangeValueNameAndTextsFromTheParameter)
{
    state.sliceShift->setValue (2.5f);
    ParameterSlider slider (*state.sliceShift);

    EXPECT_EQ (slider.getMinimum(), 0.0);
    EXPECT_EQ (slider.getMaximum(), 5120.0);
    EXPECT_EQ (slider.getInterval(), 0.0);
    EXPECT_EQ (slider.getValue(), 2.5);
    EXPECT_EQ (slider.getSliderLabel().getText(), "Shift");
    EXPECT_EQ (slider.getTextFromValue (1234567.0), "1.23457e+06");
    EXPECT_EQ (slider.getValueFromText ("  12.5x"), 12.5);
    EXPECT_EQ (slider.getValueFromText ("abc"), 0.0);
}

TEST_F (ParameterSliderTest, SettingTheSliderSetsTheParameterAndNotifiesOnlyWhenAsked)
{
    for (const bool notify : { false, true })
    {
        SCOPED_TRACE (notify ? "notifying" : "quiet");
        ParameterSlider slider (*state.sliceTempo, notify);
        ValueListener listener;
        state.sliceTempo->addListener (&listener);

        slider.setValue (2.25, juce::sendNotificationSync);

        EXPECT_EQ (state.sliceTempo->getValue(), 2.25f);
        EXPECT_EQ (listener.values, notify ? std::vector<float>{ 2.25f } : std::vector<float>{});
        state.sliceTempo->removeListener (&listener);
        state.sliceTempo->setValue (1.0f);
    }
}

TEST_F (ParameterSliderTest, FollowsChangesMadeElsewhere)
{
    ParameterSlider slider (*state.sliceSize);
    state.sliceSize->setValue (16.0f);

    EXPECT_TRUE (waitUntil ([&] { return slider.getValue() == 16.0; }));
    // Following does not write the parameter back through the slider's own listener chain.
    EXPECT_EQ (state.sliceSize->getValue(), 16.0f);
}

TEST_F (ParameterSliderTest, MovesUnderADragAndWhenTyped)
{
    ParameterSlider slider (*state.sliceTempo);
    EXPECT_EQ (slider.snapValue (3.0, juce::Slider::absoluteDrag), 3.0);
    EXPECT_EQ (slider.snapValue (4.0, juce::Slider::velocityDrag), 4.0);
    EXPECT_EQ (slider.snapValue (5.0, juce::Slider::notDragging), 5.0);
}
} // namespace
} // namespace bf::test
