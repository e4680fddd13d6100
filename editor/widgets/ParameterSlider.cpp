#include "editor/widgets/ParameterSlider.h"

#include "core/parameters/NonNormalisedParameterFloat.h"

namespace bf
{
namespace
{
constexpr int kPollIntervalMs = 33;
constexpr int kMaximumTextLength = 1024;

/** The parameter's range. A framework parameter snaps to its own interval, so the slider does too;
    ours never snap (the size runs from 0.125 in steps of 1 to 128, and still holds 16), so the
    slider does not either, or it could not show such a value. */
juce::NormalisableRange<double> rangeOf (const juce::AudioProcessorParameter& parameter)
{
    if (auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*> (&parameter))
        return { floatParameter->range.start, floatParameter->range.end, floatParameter->range.interval };

    if (auto* rawParameter = dynamic_cast<const NonNormalisedParameterFloat*> (&parameter))
        return { rawParameter->getMinimum(), rawParameter->getMaximum() };

    return { 0.0, 1.0 };
}
} // namespace

ParameterSlider::ParameterSlider (juce::AudioProcessorParameter& parameterToUse, bool notifyListenersToUse)
    : juce::Slider (juce::Slider::LinearBar, juce::Slider::TextBoxBelow)
    , parameter (&parameterToUse)
    , notifyListeners (notifyListenersToUse)
{
    setNormalisableRange (rangeOf (*parameter));
    setValue (parameter->getValue(), juce::dontSendNotification);

    sliderLabel.setLookAndFeel (&sliderLabelLookAndFeel);
    sliderLabel.setText (parameter->getName (100), juce::dontSendNotification);
    sliderLabel.setJustificationType (juce::Justification::centred);
    sliderLabel.attachToComponent (this, false);

    startTimer (kPollIntervalMs);
}

ParameterSlider::~ParameterSlider()
{
    stopTimer();
    sliderLabel.setLookAndFeel (nullptr);
}

// Gestures are reported only for a parameter that a processor has taken in; the framework has no
// one to tell of a gesture on a parameter of its own.
void ParameterSlider::startedDragging()
{
    if (parameter->getParameterIndex() >= 0)
        parameter->beginChangeGesture();
}

void ParameterSlider::stoppedDragging()
{
    if (parameter->getParameterIndex() >= 0)
        parameter->endChangeGesture();
}

void ParameterSlider::valueChanged()
{
    const auto value = static_cast<float> (getValue());
    parameter->setValue (value);

    if (notifyListeners)
        parameter->sendValueChangedMessageToListeners (value);
}

double ParameterSlider::getValueFromText (const juce::String& text)
{
    return parameter->getValueForText (text);
}

juce::String ParameterSlider::getTextFromValue (double value)
{
    return parameter->getText (static_cast<float> (value), kMaximumTextLength);
}

double ParameterSlider::snapValue (double attemptedValue, DragMode)
{
    // A typed value and a dragged value both go through as they are; the slider's own interval
    // already rounds them. (Answering a drag with the current value would keep the slider from
    // ever moving under the mouse.)
    return attemptedValue;
}

void ParameterSlider::updateFromParameter()
{
    const auto value = parameter->getValue();

    if (value != static_cast<float> (getValue()) && !isMouseButtonDown())
        setValue (value, juce::dontSendNotification);
}

void ParameterSlider::timerCallback() { updateFromParameter(); }
} // namespace bf
