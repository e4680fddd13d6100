/*
 * Converts parameter values to and from text for display and for XML state. The stream-based
 * conversions use the classic locale, so the decimal point is '.' whatever the user's settings.
 * saveParameter and loadParameter write and read one attribute named by the parameter ID.
 */
#include "core/parameters/ParameterFunctions.h"

#include "core/state/NumberText.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace bf
{
namespace ParameterFunctions
{
juce::String valueToText (float value, int maximumLength)
{
    // Every step in single precision, so that the text matches what a float parameter holds.
    const float scale = 100000000.0f;
    // This rounds to eight decimals: 0.5 scales to 5e7, rounds unchanged and divides back to 0.5.
    // The stream then prints six significant digits by default, so 0.123456789 shows as 0.123457.
    const float scaled = value * scale;
    const float rounded = std::roundf (scaled);
    const float result = rounded / scale;

    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << result;

    juce::String text (stream.str());

    // A limit of 0 or less keeps the whole text; ("0.123457", 4) gives "0.12".
    if (maximumLength > 0)
        text = text.substring (0, maximumLength);

    return text;
}

float textToValue (const juce::String& text) { return static_cast<float> (doubleFromText (text)); }

juce::String formatXmlNumber (double value)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    // Sixteen significant digits in scientific form: 0.5 first becomes 5.000000000000000e-01.
    stream.setf (std::ios::scientific, std::ios::floatfield);
    stream.precision (15);
    stream << value;

    std::string text = stream.str();
    const auto ePos = text.find ('e');

    if (ePos == std::string::npos) // inf or nan: nothing to shorten
        return juce::String (text);

    std::string mantissa = text.substr (0, ePos);
    std::string exponent = text.substr (ePos + 1);

    // Trailing zeros, then a bare point, are dropped only from a mantissa that has a point:
    // 5.000000000000000 becomes 5.
    if (mantissa.find ('.') != std::string::npos)
    {
        while (!mantissa.empty() && mantissa.back() == '0')
            mantissa.pop_back();

        if (!mantissa.empty() && mantissa.back() == '.')
            mantissa.pop_back();
    }

    std::string sign;

    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
    {
        if (exponent.front() == '-')
            sign = "-";

        exponent.erase (0, 1);
    }

    // Leading exponent zeros are dropped: -01 becomes sign - and 1, so 0.5 ends as 5e-1. An
    // exponent of 00 becomes empty, so 1.0 ends as just 1.
    const auto firstNonZero = exponent.find_first_not_of ('0');
    exponent = firstNonZero == std::string::npos ? std::string() : exponent.substr (firstNonZero);

    if (exponent.empty())
        return juce::String (mantissa);

    return juce::String (mantissa + "e" + sign + exponent);
}

void saveParameter (juce::XmlElement& xml, const juce::AudioProcessorParameterWithID& parameter)
{
    xml.setAttribute (parameter.paramID, formatXmlNumber (static_cast<double> (parameter.getValue())));
}

void loadParameter (const juce::XmlElement& xml, juce::AudioProcessorParameterWithID& parameter)
{
    // The text is read without the framework's reader, which overflows an int on an exponent of
    // many digits; the value is the same for every other text.
    const auto value = xml.hasAttribute (parameter.paramID)
                           ? doubleFromText (xml.getStringAttribute (parameter.paramID))
                           : static_cast<double> (parameter.getDefaultValue());
    // The double narrows to float, and the parameter's own setValue decides what is stored; for
    // NonNormalisedParameterFloat that means constraining it.
    parameter.setValue (static_cast<float> (value));
}

void saveString (juce::XmlElement& xml, const juce::String& value, const juce::String& name)
{
    xml.setAttribute (name, value);
}

void loadString (const juce::XmlElement& xml,
                 juce::String& target,
                 const juce::String& name,
                 const juce::String& defaultValue)
{
    target = xml.getStringAttribute (name, defaultValue);
}

// These std::function objects wrap the two functions; NonNormalisedParameterFloat's getText and
// getValueForText call through them.
const std::function<juce::String (float, int)> defaultValueToText = valueToText;
const std::function<float (const juce::String&)> defaultTextToValue = textToValue;
} // namespace ParameterFunctions
} // namespace bf
