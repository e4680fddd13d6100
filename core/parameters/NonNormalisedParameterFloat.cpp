#include "core/parameters/NonNormalisedParameterFloat.h"

#include "core/parameters/ParameterFunctions.h"

#include <cmath>

NonNormalisedParameterFloat::NonNormalisedParameterFloat (const juce::String& parameterID,
                                                          const juce::String& parameterName,
                                                          const juce::String& parameterLabel,
                                                          float minimumValue,
                                                          float maximumValue,
                                                          float intervalValue,
                                                          float defaultValueToUse,
                                                          bool shouldWrap)
    : juce::AudioProcessorParameterWithID (
        juce::ParameterID (parameterID),
        parameterName,
        juce::AudioProcessorParameterWithIDAttributes().withLabel (parameterLabel))
    , minimum (minimumValue)
    , maximum (maximumValue)
    , interval (intervalValue)
    , defaultValue (defaultValueToUse)
    , wrap (shouldWrap)
{
    defaultValue = constrain (defaultValueToUse);
    value.store (defaultValue);
}

NonNormalisedParameterFloat::~NonNormalisedParameterFloat() = default;

float NonNormalisedParameterFloat::getValue() const { return value.load(); }

void NonNormalisedParameterFloat::setValue (float newValue) { setRawValue (constrain (newValue)); }

float NonNormalisedParameterFloat::getDefaultValue() const { return defaultValue; }

juce::String NonNormalisedParameterFloat::getName (int maximumStringLength) const
{
    return juce::AudioProcessorParameterWithID::getName (maximumStringLength);
}

juce::String NonNormalisedParameterFloat::getLabel() const { return {}; }

juce::String NonNormalisedParameterFloat::getText (float v, int) const
{
    return bf::ParameterFunctions::defaultValueToText (v, 100);
}

float NonNormalisedParameterFloat::getValueForText (const juce::String& text) const
{
    return bf::ParameterFunctions::defaultTextToValue (text);
}

void NonNormalisedParameterFloat::setRawValue (float newValue)
{
    // Written as "not equal" so that a NaN on either side counts as a change.
    if (newValue != value.load())
    {
        value.store (newValue);
        sendChangeMessage();
    }
}

float NonNormalisedParameterFloat::constrain (float v) const
{
    const float lo = minimum.load();
    const float hi = maximum.load();

    if (v <= lo)
        return lo;

    if (v >= hi)
    {
        if (!wrap)
            return hi;

        const double low = static_cast<double> (lo);
        const double span = std::max (static_cast<double> (hi), low) - low;
        const double r = std::fmod (std::fmod (static_cast<double> (v) - low, span) + span, span);

        // +infinity (and an empty range) have no wrapped position: the formula gives NaN there.
        // The minimum keeps the result inside [minimum, maximum).
        if (std::isnan (r))
            return lo;

        // The wrapped offset passes through single precision before the minimum is added back, so
        // that a wrapped value comes out exactly as stored projects and hosts have seen it.
        return static_cast<float> (static_cast<double> (static_cast<float> (r)) + low);
    }

    if (v > lo && v < hi)
        return v;

    return defaultValue; // NaN: none of the comparisons above holds
}

void NonNormalisedParameterFloat::setMaximum (float newMaximum)
{
    maximum.store (newMaximum);

    if (minimum.load() > newMaximum)
        minimum.store (newMaximum);

    setValue (value.load());
}
