#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace bf
{
/** Whether an on/off parameter is on: its value is 0.5 or more, the framework's own rule for a
    boolean parameter. Safe on the audio thread. */
inline bool isOn (const juce::AudioProcessorParameter& parameter) noexcept
{
    return parameter.getValue() >= 0.5f;
}

/** Conversions between parameter values and text, and the attribute functions of the state XML. */
namespace ParameterFunctions
{
/** The value rounded to 8 decimals, written in general notation with 6 significant digits
    (classic locale). A maximumLength of 1 or more cuts the text to that many characters. */
juce::String valueToText (float value, int maximumLength);

/** The leading decimal number of the text (blanks skipped; "nan" and "inf" understood), or 0. */
float textToValue (const juce::String& text);

/** Writes a double the way the state XML stores numbers: scientific notation with 15 decimals,
    then trailing mantissa zeros (and a bare point), a "+" and leading exponent zeros, and a zero
    exponent removed. 0 -> "0", 1 -> "1", 0.125 -> "1.25e-1", 44100 -> "4.41e4", -48 -> "-4.8e1". */
juce::String formatXmlNumber (double value);

/** Sets the attribute named by the parameter's ID to its current value, as formatXmlNumber writes it. */
void saveParameter (juce::XmlElement& xml, const juce::AudioProcessorParameterWithID& parameter);

/** Sets the parameter from the attribute named by its ID (exact, case-sensitive match), or to its
    default when the attribute is absent. */
void loadParameter (const juce::XmlElement& xml, juce::AudioProcessorParameterWithID& parameter);

/** Sets the attribute to the text unchanged. */
void saveString (juce::XmlElement& xml, const juce::String& value, const juce::String& name);

/** target := the attribute's text, or defaultValue when the attribute is absent. */
void loadString (const juce::XmlElement& xml,
                 juce::String& target,
                 const juce::String& name,
                 const juce::String& defaultValue);

/** The process-wide conversions every NonNormalisedParameterFloat uses; they hold valueToText and
    textToValue and are never reassigned. */
extern const std::function<juce::String (float, int)> defaultValueToText;
extern const std::function<float (const juce::String&)> defaultTextToValue;
} // namespace ParameterFunctions
} // namespace bf
