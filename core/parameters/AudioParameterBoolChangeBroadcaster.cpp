/*
 * Couples an AudioParameterBool with a change broadcaster. valueChanged compares the requested
 * state with the stored one, which is why switchTo must call it before setValue.
 */
#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"

#include <utility>

namespace bf
{
AudioParameterBoolChangeBroadcaster::AudioParameterBoolChangeBroadcaster (
    const juce::String& parameterID,
    const juce::String& parameterName,
    bool defaultValue,
    const juce::String& parameterLabel,
    std::function<juce::String (bool, int)> stringFromBool,
    std::function<bool (const juce::String&)> boolFromString)
    : juce::AudioParameterBool (juce::ParameterID (parameterID),
                                parameterName,
                                defaultValue,
                                juce::AudioParameterBoolAttributes()
                                    .withLabel (parameterLabel)
                                    .withStringFromValueFunction (std::move (stringFromBool))
                                    .withValueFromStringFunction (std::move (boolFromString)))
{
}

AudioParameterBoolChangeBroadcaster::~AudioParameterBoolChangeBroadcaster() = default;

void AudioParameterBoolChangeBroadcaster::valueChanged (bool newState)
{
    // When called from switchTo, get() still returns the old state here; after setValue it would
    // already match and nothing would be sent.
    if (newState != get())
        sendChangeMessage();
}

void AudioParameterBoolChangeBroadcaster::switchTo (bool newState)
{
    const float newValue = newState ? 1.0f : 0.0f;
    valueChanged (newState);
    setValue (newValue);
    // setValue itself reaches no parameter listeners, so they are told here with the same 1 or 0.
    sendValueChangedMessageToListeners (newValue);
}
} // namespace bf
