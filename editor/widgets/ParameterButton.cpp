/*
 * Keeps a toggling text button and an on/off parameter in step in both directions. A change of the
 * toggle state reaches valueChanged through the toggle-state Value listener and switches the
 * parameter. A 33 ms timer runs updateFromParameter to take the parameter's state back.
 * lastSyncedState joins the two paths: the poll writes the button only while its toggle state
 * still equals the state last agreed on.
 */
#include "editor/widgets/ParameterButton.h"

#include "editor/look/Palette.h"

namespace bf
{
namespace
{
constexpr int kPollIntervalMs = 33;
} // namespace

ParameterButton::ParameterButton (const std::shared_ptr<AudioParameterBoolChangeBroadcaster>& parameterToUse,
                                  const juce::String& onTextToUse,
                                  const juce::String& offTextToUse)
    : juce::TextButton (juce::String(), juce::String())
    , parameter (parameterToUse)
    , onText (onTextToUse)
    , offText (offTextToUse)
{
    setClickingTogglesState (true);
    setColour (juce::TextButton::textColourOnId, juce::Colour (palette::black));
    getToggleStateValue().addListener (this);
    startTimer (kPollIntervalMs);
}

ParameterButton::~ParameterButton()
{
    stopTimer();
    getToggleStateValue().removeListener (this);
}

void ParameterButton::updateFromParameter()
{
    if (parameter == nullptr)
        return;

    if (getToggleState() != lastSyncedState)
        return;

    // A parameter value of 0.5 or more counts as on.
    const auto on = parameter->getValue() >= 0.5f;
    lastSyncedState = on;
    setToggleState (on, juce::dontSendNotification);

    if (onText.isNotEmpty())
        setButtonText (getCaptionForState (on));
}

juce::String ParameterButton::getCaptionForState (bool on) const { return on ? onText : offText; }

void ParameterButton::timerCallback() { updateFromParameter(); }

void ParameterButton::valueChanged (juce::Value& value)
{
    if (parameter == nullptr)
        return;

    // Any nonzero toggle value counts as on, whatever its exact number.
    const auto on = static_cast<float> (value.getValue()) != 0.0f;

    // Announce first, then store, then tell the parameter's own listeners: a flag that already
    // holds this state announces nothing.
    parameter->switchTo (on);
    lastSyncedState = on;

    if (onText.isNotEmpty())
        setButtonText (getCaptionForState (on));
}
} // namespace bf
