#pragma once

#include "editor/widgets/SectionLabel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** What every value box bound to a float parameter has in common: the parameter's name on top,
    its value in the middle (a click edits it, losing the focus commits it) and a "-" and a "+"
    button that step the value by the parameter's interval. The kinds of box differ only in their
    further buttons, where the buttons sit and how far each moves the value.

    The box writes the parameter directly and follows changes made elsewhere by polling it every
    33 ms. A parameter with an interval of 0 shows only its value, over the whole box. A box built
    without a parameter shows nothing and does nothing. It sends a change message after every
    commit of a typed value. */
class ParameterValueBox : public juce::Component,
                          private juce::Timer,
                          private juce::Value::Listener,
                          private juce::Button::Listener,
                          public juce::ChangeBroadcaster
{
public:
    ~ParameterValueBox() override;

    /** The interval of the parameter's range (read afresh at every call); 0 when it has none. */
    float getStepSize() const;

    /** The parameter's own text of the value (empty without a parameter). */
    juce::String getTextFromValue (double value) const;
    /** The parameter's reading of the text (not constrained; 0 without a parameter). */
    double getValueFromText (const juce::String& text) const;

    /** Shows the parameter's value when it no longer matches the text on show, unless a mouse
        button is held down over the box itself or a typed text still waits for its commit. */
    void refreshValueLabel();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getNameLabel() noexcept { return nameLabel; }
    juce::Label& getValueLabel() noexcept { return valueLabel; }
    juce::TextButton& getIncrementButton() noexcept { return incrementButton; }
    juce::TextButton& getDecrementButton() noexcept { return decrementButton; }

protected:
    explicit ParameterValueBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse);

    bool hasParameter() const noexcept { return parameter != nullptr; }

    /** Makes a further button of the box: shown, and heard when clicked (the box must have a
        parameter). Its amount comes from getAmountOf. */
    void addStepButton (juce::Button& button);
    /** Lets go of a further button: a box of a derived kind does so in its destructor, as its own
        buttons go before this part of the box. */
    void removeStepButton (juce::Button& button);

    /** Places the buttons in the strip below the value (not called when the strip is empty). */
    virtual void placeButtons (juce::Rectangle<int> strip) = 0;

    /** How far a click on the button moves the value: the step for "+", minus the step for "-",
        0 for any other button. */
    virtual float getAmountOf (const juce::Button& button) const;

private:
    void timerCallback() override;
    /** The text of the value label changed: the parameter takes the value of the text. */
    void valueChanged (juce::Value&) override;
    /** A step button: the parameter moves by its amount. */
    void buttonClicked (juce::Button*) override;

    void showText (const juce::String& text);

    SectionLabel nameLabel;
    std::shared_ptr<juce::AudioProcessorParameter> parameter;
    juce::Label valueLabel;
    /** The text the box itself last put into valueLabel. Another text on show is a typed one whose
        commit has not arrived yet; the poll must not overwrite it, or the typed value is lost. */
    juce::String lastWrittenText;
    juce::TextButton incrementButton;
    juce::TextButton decrementButton;
    juce::Array<juce::Button*> stepButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterValueBox)
};
} // namespace bf
