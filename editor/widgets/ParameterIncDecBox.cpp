#include "editor/widgets/ParameterIncDecBox.h"

#include "editor/widgets/ValueBoxLayout.h"

namespace bf
{
namespace
{
constexpr int kPollIntervalMs = 33;
constexpr int kMaximumTextLength = 1024;
} // namespace

ParameterIncDecBox::ParameterIncDecBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse)
    : nameLabel ("Parameter", juce::Justification::centred)
    , parameter (std::move (parameterToUse))
    , valueLabel (juce::String(), juce::String())
    , incrementButton ("+")
    , decrementButton ("-")
{
    if (parameter == nullptr)
        return;

    const auto name = parameter->getName (100);
    nameLabel.setText (name, juce::dontSendNotification);
    addAndMakeVisible (nameLabel);
    setName (name);

    valueLabel.setEditable (true, false, false);
    showText (juce::String (parameter->getValue()));
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    valueLabel.getTextValue().addListener (this);
    addAndMakeVisible (valueLabel);

    incrementButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    decrementButton.setConnectedEdges (juce::Button::ConnectedOnRight);

    incrementButton.addListener (this);
    decrementButton.addListener (this);
    addAndMakeVisible (incrementButton);
    addAndMakeVisible (decrementButton);

    startTimer (kPollIntervalMs);
}

ParameterIncDecBox::~ParameterIncDecBox()
{
    stopTimer();
    valueLabel.getTextValue().removeListener (this);
    incrementButton.removeListener (this);
    decrementButton.removeListener (this);
}

float ParameterIncDecBox::getStepSize() const { return ValueBoxLayout::stepSizeOf (parameter.get()); }

juce::String ParameterIncDecBox::getTextFromValue (double value) const
{
    if (parameter == nullptr)
        return {};

    return parameter->getText (static_cast<float> (value), kMaximumTextLength);
}

double ParameterIncDecBox::getValueFromText (const juce::String& text) const
{
    if (parameter == nullptr)
        return 0.0;

    return parameter->getValueForText (text);
}

void ParameterIncDecBox::refreshValueLabel()
{
    if (parameter == nullptr)
        return;

    const auto value = parameter->getValue();
    const auto shownText = valueLabel.getTextValue().toString();

    if (shownText != lastWrittenText)
        return;

    if (value != parameter->getValueForText (shownText) && !isMouseButtonDown())
        showText (juce::String (value));
}

void ParameterIncDecBox::paint (juce::Graphics&) {}

void ParameterIncDecBox::resized()
{
    auto strip =
        ValueBoxLayout::placeCaptionAndValue (nameLabel, valueLabel, getWidth(), getHeight(), getStepSize());

    if (strip.isEmpty())
        return;

    const auto cellWidth = getWidth() / 2;
    ValueBoxLayout::placeFromRight (strip, incrementButton, cellWidth);
    ValueBoxLayout::placeFromRight (strip, decrementButton, cellWidth);
}

void ParameterIncDecBox::showText (const juce::String& text)
{
    lastWrittenText = text;
    valueLabel.setText (text, juce::dontSendNotification);
}

void ParameterIncDecBox::timerCallback() { refreshValueLabel(); }

void ParameterIncDecBox::valueChanged (juce::Value&)
{
    if (parameter == nullptr)
        return;

    parameter->setValue (parameter->getValueForText (valueLabel.getText()));
    showText (getTextFromValue (parameter->getValue()));
    sendChangeMessage();
}

void ParameterIncDecBox::buttonClicked (juce::Button* button)
{
    if (parameter == nullptr)
        return;

    auto delta = 0.0f;

    if (button == &incrementButton)
        delta = getStepSize();
    else if (button == &decrementButton)
        delta = -getStepSize();

    parameter->setValue (parameter->getValue() + delta);
    showText (getTextFromValue (parameter->getValue()));
}
} // namespace bf
