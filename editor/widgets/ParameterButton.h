#pragma once

#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** A toggling text button bound to an on/off parameter. A click (or any other change of the
    toggle state) switches the parameter, announcing the change; every 33 ms the button takes the
    parameter's state, so it follows changes made elsewhere. With captions given, it shows onText
    when on and offText when off; with an empty onText its text stays as its owner set it. */
class ParameterButton : public juce::TextButton, private juce::Timer, private juce::Value::Listener
{
public:
    ParameterButton (const std::shared_ptr<AudioParameterBoolChangeBroadcaster>& parameterToUse,
                     const juce::String& onTextToUse,
                     const juce::String& offTextToUse);
    ~ParameterButton() override;

    /** Takes the parameter's state (without notification) and the caption that goes with it,
        unless a change of the toggle state (a click, selectAll, clearAll) still waits to be
        written to the parameter. */
    void updateFromParameter();

    /** onText when on, offText when off. */
    juce::String getCaptionForState (bool on) const;

    AudioParameterBoolChangeBroadcaster* getParameter() const noexcept { return parameter.get(); }

private:
    void timerCallback() override;
    /** The toggle state changed: the parameter is switched to it. */
    void valueChanged (juce::Value&) override;

    std::shared_ptr<AudioParameterBoolChangeBroadcaster> parameter;
    juce::String onText;
    juce::String offText;
    /** The state the button and the parameter last agreed on. A toggle state that differs from it
        is a change whose write is still on its way; the poll must not undo it, or a click is
        lost. */
    bool lastSyncedState = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterButton)
};
} // namespace bf
