#include "editor/widgets/ParameterIncDecSkipBox.h"

#include "editor/widgets/ValueBoxLayout.h"

namespace bf
{
namespace
{
constexpr int kPollIntervalMs = 33;
constexpr int kMaximumTextLength = 1024;
} // namespace

ParameterIncDecSkipBox::ParameterIncDecSkipBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse,
                                                float skipAmountToUse)
    : nameLabel ("Parameter", juce::Justification::centred)
    , parameter (std::move (parameterToUse))
    , valueLabel (juce::String(), juce::String())
    , skipAmount (skipAmountToUse)
{
    // The texts show the amounts: +1, -1, +12 and -12 for a step of 1 and a skip of 12.
    const juce::String step (getStepSize());
    const juce::String skip (skipAmount);
    incrementButton.setButtonText ("+" + step);
    decrementButton.setButtonText ("-" + step);
    skipIncrementButton.setButtonText ("+" + skip);
    skipDecrementButton.setButtonText ("-" + skip);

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
    skipIncrementButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    skipDecrementButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);

    for (auto* button : { &incrementButton, &decrementButton, &skipIncrementButton, &skipDecrementButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    startTimer (kPollIntervalMs);
}

ParameterIncDecSkipBox::~ParameterIncDecSkipBox()
{
    stopTimer();
    valueLabel.getTextValue().removeListener (this);

    for (auto* button : { &incrementButton, &decrementButton, &skipIncrementButton, &skipDecrementButton })
        button->removeListener (this);
}

float ParameterIncDecSkipBox::getStepSize() const { return ValueBoxLayout::stepSizeOf (parameter.get()); }

juce::String ParameterIncDecSkipBox::getTextFromValue (double value) const
{
    if (parameter == nullptr)
        return {};

    return parameter->getText (static_cast<float> (value), kMaximumTextLength);
}

double ParameterIncDecSkipBox::getValueFromText (const juce::String& text) const
{
    if (parameter == nullptr)
        return 0.0;

    return parameter->getValueForText (text);
}

void ParameterIncDecSkipBox::refreshValueLabel()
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

void ParameterIncDecSkipBox::paint (juce::Graphics&) {}

void ParameterIncDecSkipBox::resized()
{
    auto strip =
        ValueBoxLayout::placeCaptionAndValue (nameLabel, valueLabel, getWidth(), getHeight(), getStepSize());

    if (strip.isEmpty())
        return;

    // From the right: +step, +skip, -skip, -step.
    const auto cellWidth = getWidth() / 4;
    ValueBoxLayout::placeFromRight (strip, incrementButton, cellWidth);
    ValueBoxLayout::placeFromRight (strip, skipIncrementButton, cellWidth);
    ValueBoxLayout::placeFromRight (strip, skipDecrementButton, cellWidth);
    ValueBoxLayout::placeFromRight (strip, decrementButton, cellWidth);
}

void ParameterIncDecSkipBox::showText (const juce::String& text)
{
    lastWrittenText = text;
    valueLabel.setText (text, juce::dontSendNotification);
}

void ParameterIncDecSkipBox::timerCallback() { refreshValueLabel(); }

void ParameterIncDecSkipBox::valueChanged (juce::Value&)
{
    if (parameter == nullptr)
        return;

    parameter->setValue (parameter->getValueForText (valueLabel.getText()));
    showText (getTextFromValue (parameter->getValue()));
    sendChangeMessage();
}

void ParameterIncDecSkipBox::buttonClicked (juce::Button* button)
{
    if (parameter == nullptr)
        return;

    auto delta = 0.0f;

    if (button == &incrementButton)
        delta = getStepSize();
    else if (button == &decrementButton)
        delta = -getStepSize();
    else if (button == &skipIncrementButton)
        delta = skipAmount;
    else if (button == &skipDecrementButton)
        delta = -skipAmount;

    parameter->setValue (parameter->getValue() + delta);
    showText (getTextFromValue (parameter->getValue()));
}
} // namespace bf
