/*
 * Binds a captioned, editable value label and a set of step buttons to a float parameter. Typed
 * text reaches valueChanged through the label's text Value, and clicks reach buttonClicked. Both
 * write the parameter directly and then show the parameter's own text of the result. A 33 ms timer
 * runs refreshValueLabel to follow changes made elsewhere. lastWrittenText, set only by showText,
 * tells the box's own text apart from typed text still waiting for its commit.
 */
#include "editor/widgets/ParameterValueBox.h"

#include "editor/widgets/ValueBoxLayout.h"

namespace bf
{
namespace
{
constexpr int kPollIntervalMs = 33;
constexpr int kMaximumTextLength = 1024;
} // namespace

ParameterValueBox::ParameterValueBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse)
    : nameLabel ("Parameter", juce::Justification::centred)
    , parameter (std::move (parameterToUse))
    , valueLabel (juce::String(), juce::String())
    , incrementButton ("+")
    , decrementButton ("-")
{
    // Without a parameter nothing is added, no listener is registered and the timer never starts.
    if (parameter == nullptr)
        return;

    const auto name = parameter->getName (100);
    nameLabel.setText (name, juce::dontSendNotification);
    addAndMakeVisible (nameLabel);
    setName (name);

    // The label edits on a single click, not on a double click, and losing the focus keeps the
    // edit rather than discarding it.
    valueLabel.setEditable (true, false, false);
    // The first text is the raw value turned into a String, not the parameter's own text; the
    // first commit or click replaces it.
    showText (juce::String (parameter->getValue()));
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    valueLabel.getTextValue().addListener (this);
    addAndMakeVisible (valueLabel);

    incrementButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    decrementButton.setConnectedEdges (juce::Button::ConnectedOnRight);

    addStepButton (incrementButton);
    addStepButton (decrementButton);

    startTimer (kPollIntervalMs);
}

ParameterValueBox::~ParameterValueBox()
{
    stopTimer();
    valueLabel.getTextValue().removeListener (this);

    // Every button still listed loses this listener; buttons of derived boxes must already have
    // been removed, since they die first.
    for (auto* button : stepButtons)
        button->removeListener (this);
}

void ParameterValueBox::addStepButton (juce::Button& button)
{
    jassert (parameter != nullptr);
    button.addListener (this);
    addAndMakeVisible (button);
    stepButtons.add (&button);
}

void ParameterValueBox::removeStepButton (juce::Button& button)
{
    button.removeListener (this);
    stepButtons.removeFirstMatchingValue (&button);
}

float ParameterValueBox::getStepSize() const { return ValueBoxLayout::stepSizeOf (parameter.get()); }

juce::String ParameterValueBox::getTextFromValue (double value) const
{
    if (parameter == nullptr)
        return {};

    return parameter->getText (static_cast<float> (value), kMaximumTextLength);
}

double ParameterValueBox::getValueFromText (const juce::String& text) const
{
    if (parameter == nullptr)
        return 0.0;

    return parameter->getValueForText (text);
}

void ParameterValueBox::refreshValueLabel()
{
    if (parameter == nullptr)
        return;

    const auto value = parameter->getValue();
    const auto shownText = valueLabel.getTextValue().toString();

    if (shownText != lastWrittenText)
        return;

    // The shown text is read back through the parameter, so a text that parses to the current
    // value is left alone. The replacement text is again the raw value as a String.
    if (value != parameter->getValueForText (shownText) && !isMouseButtonDown())
        showText (juce::String (value));
}

void ParameterValueBox::paint (juce::Graphics&) {}

void ParameterValueBox::resized()
{
    const auto strip =
        ValueBoxLayout::placeCaptionAndValue (nameLabel, valueLabel, getWidth(), getHeight(), getStepSize());

    // A step of 0 yields an empty strip, so the value fills the box and no buttons are placed.
    if (!strip.isEmpty())
        placeButtons (strip);
}

float ParameterValueBox::getAmountOf (const juce::Button& button) const
{
    if (&button == &incrementButton)
        return getStepSize();

    if (&button == &decrementButton)
        return -getStepSize();

    return 0.0f;
}

void ParameterValueBox::showText (const juce::String& text)
{
    lastWrittenText = text;
    valueLabel.setText (text, juce::dontSendNotification);
}

void ParameterValueBox::timerCallback() { refreshValueLabel(); }

void ParameterValueBox::valueChanged (juce::Value&)
{
    if (parameter == nullptr)
        return;

    // The label's text is parsed by the parameter and written as it is. The parameter's own text
    // of what it now holds then replaces the typed text and becomes the box's own text again.
    parameter->setValue (parameter->getValueForText (valueLabel.getText()));
    showText (getTextFromValue (parameter->getValue()));
    // Only commits of typed text send a change message; button clicks do not.
    sendChangeMessage();
}

void ParameterValueBox::buttonClicked (juce::Button* button)
{
    if (parameter == nullptr)
        return;

    // Example: at a value of 5 with a step of 1, "+" writes 6 and "-" writes 4. The box applies no
    // limit of its own.
    parameter->setValue (parameter->getValue() + getAmountOf (*button));
    showText (getTextFromValue (parameter->getValue()));
}
} // namespace bf
