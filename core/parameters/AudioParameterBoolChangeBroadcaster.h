#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace bf
{
/** An on/off parameter that sends a change message when it is told of a new state that differs
    from the stored one.

    The framework's setValue stores first and then reports the stored state, so setValue alone never
    sends anything. A change is announced by calling valueChanged before storing; every switch of a
    flag therefore goes: valueChanged (new state), setValue (1 or 0),
    sendValueChangedMessageToListeners (1 or 0). switchTo does exactly that. */
class AudioParameterBoolChangeBroadcaster : public juce::AudioParameterBool, public juce::ChangeBroadcaster
{
public:
    AudioParameterBoolChangeBroadcaster (const juce::String& parameterID,
                                         const juce::String& parameterName,
                                         bool defaultValue,
                                         const juce::String& parameterLabel,
                                         std::function<juce::String (bool, int)> stringFromBool = nullptr,
                                         std::function<bool (const juce::String&)> boolFromString = nullptr);
    ~AudioParameterBoolChangeBroadcaster() override;

    /** Sends a change message when newState differs from the stored state (value >= 0.5). */
    void valueChanged (bool newState) override;

    /** The three steps of a switch, in order: valueChanged, setValue, then the parameter listeners. */
    void switchTo (bool newState);

    // The framework keeps these private in AudioParameterBool; they are public on every parameter,
    // so they are made reachable here too (the calls still go to the framework's implementation).
    using juce::AudioProcessorParameter::getDefaultValue;
    using juce::AudioProcessorParameter::getValue;
    using juce::AudioProcessorParameter::setValue;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioParameterBoolChangeBroadcaster)
};
} // namespace bf
