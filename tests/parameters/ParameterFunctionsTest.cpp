/*
 * Checks the parameter text and XML helpers. formatXmlNumber writes state numbers, valueToText and
 * defaultValueToText write widget texts, and textToValue reads them back. saveParameter,
 * loadParameter, saveString and loadString keep each value in an XML attribute named by the
 * parameter's ID. Tables drive the formatting checks through parameterised suites. The XML tests
 * save real parameter objects, load the result into fresh ones, and use a ChangeRecorder to count
 * the change messages a load sends once they are dispatched.
 */
#include "core/parameters/ParameterFunctions.h"
#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"
#include "core/parameters/NonNormalisedParameterFloat.h"
#include "parameters/ChangeRecorder.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace
{
using namespace bf::ParameterFunctions;

// One row of the number table: the double handed to formatXmlNumber and the exact text it must
// produce.
struct NumberCase
{
    double value;
    const char* text;
};

class ParametersXmlNumber : public testing::TestWithParam<NumberCase>
{
};

TEST_P (ParametersXmlNumber, FormatsByTheNumberRule)
{
    // Both sides become std::string, so a failure prints the two texts side by side.
    EXPECT_EQ (formatXmlNumber (GetParam().value).toStdString(), std::string (GetParam().text));
}

INSTANTIATE_TEST_SUITE_P (Table,
                          ParametersXmlNumber,
                          testing::Values (NumberCase{ 0.0, "0" },
                                           NumberCase{ 1.0, "1" },
                                           NumberCase{ 4.0, "4" },
                                           NumberCase{ 0.125, "1.25e-1" },
                                           NumberCase{ 0.25, "2.5e-1" },
                                           NumberCase{ 0.5, "5e-1" },
                                           NumberCase{ 2.5, "2.5" },
                                           NumberCase{ 127.0, "1.27e2" },
                                           NumberCase{ 120.0, "1.2e2" },
                                           NumberCase{ 5120.0, "5.12e3" },
                                           NumberCase{ 44100.0, "4.41e4" },
                                           NumberCase{ 100000000.0, "1e8" },
                                           NumberCase{ -48.0, "-4.8e1" },
                                           NumberCase{ static_cast<double> (0.1f), "1.000000014901161e-1" },
                                           NumberCase{ 1.0e-5, "1e-5" },
                                           NumberCase{ 1.5e10, "1.5e10" },
                                           NumberCase{ -0.5, "-5e-1" },
                                           NumberCase{ 1.0e100, "1e100" }));

// One row of the widget-text table: the value, the maximumLength passed with it, and the expected
// text.
struct TextCase
{
    float value;
    int maximumLength;
    const char* text;
};

class ParametersValueToText : public testing::TestWithParam<TextCase>
{
};

TEST_P (ParametersValueToText, RoundsToEightDecimalsAndWritesSixDigits)
{
    const auto& c = GetParam();
    // Both functions must give the same text for every row.
    EXPECT_EQ (valueToText (c.value, c.maximumLength).toStdString(), std::string (c.text));
    EXPECT_EQ (defaultValueToText (c.value, c.maximumLength).toStdString(), std::string (c.text));
}

// The rows show that a maximumLength of 3 cuts "44100" to "441", while 0, -1 and a limit longer
// than the text leave it whole. Large values get six significant digits with a signed two-digit
// exponent, e.g. 1234567 becomes "1.23457e+06". A value such as 1e-9 rounds away at the eighth
// decimal to "0".
INSTANTIATE_TEST_SUITE_P (Table,
                          ParametersValueToText,
                          testing::Values (TextCase{ 0.0f, 0, "0" },
                                           TextCase{ 0.125f, 0, "0.125" },
                                           TextCase{ 4.0f, 0, "4" },
                                           TextCase{ 44100.0f, 0, "44100" },
                                           TextCase{ 44100.0f, 3, "441" },
                                           TextCase{ 44100.0f, -1, "44100" },
                                           TextCase{ -48.0f, 0, "-48" },
                                           TextCase{ 0.1f, 0, "0.1" },
                                           TextCase{ 1234567.0f, 0, "1.23457e+06" },
                                           TextCase{ 100000000.0f, 0, "1e+08" },
                                           TextCase{ 1.0e-9f, 0, "0" }, // below the eighth decimal
                                           TextCase{ 0.5f, 100, "0.5" }));

// textToValue skips leading spaces, reads as much of a number as it can and ignores what follows.
// Text with no number gives 0. The spellings "NaN" and "INF" are accepted.
TEST (ParametersText, TextToValueReadsTheLeadingNumber)
{
    EXPECT_FLOAT_EQ (textToValue ("  12.5x"), 12.5f);
    EXPECT_FLOAT_EQ (textToValue ("-3e2"), -300.0f);
    EXPECT_FLOAT_EQ (textToValue ("abc"), 0.0f);
    EXPECT_FLOAT_EQ (textToValue (""), 0.0f);
    EXPECT_TRUE (std::isnan (textToValue ("NaN")));
    EXPECT_EQ (textToValue ("INF"), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (defaultTextToValue ("7.25"), 7.25f);
}

// A numpunct facet with a comma as the decimal point and dots grouping the digits in threes, so a
// stream that follows the global locale would write 44100.5 as "44.100,5".
struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST (ParametersText, IndependentOfTheGlobalLocale)
{
    // A host may install a global locale with a decimal comma and digit grouping; the texts of
    // the state and the widgets must not follow it.
    const auto previous = std::locale::global (std::locale (std::locale::classic(), new DecimalComma));

    const auto text = valueToText (44100.5f, 0);
    const auto number = formatXmlNumber (0.125);

    // The locale is restored before the checks, so no later test in the binary runs under the
    // comma locale.
    std::locale::global (previous);

    EXPECT_EQ (text, juce::String ("44100.5"));
    EXPECT_EQ (number, juce::String ("1.25e-1"));
}

TEST (ParametersXml, SaveAndLoadRoundTripExactly)
{
    juce::XmlElement xml ("Quindle");
    // Each ID passed here becomes the attribute name in the XML element.
    NonNormalisedParameterFloat size ("sliceSize", "Size", "", 0.125f, 128.0f, 0.125f, 4.0f, false);
    NonNormalisedParameterFloat rate ("customSampleRate", "Rate", "", 1.0f, 192000.0f, 1.0f, 44100.0f, false);
    NonNormalisedParameterFloat tempo ("sliceTempo", "Tempo", "", 0.0f, 8.0f, 0.01f, 1.0f, false);
    bf::AudioParameterBoolChangeBroadcaster on ("useInternalSound", "Sound", true, "");
    bf::AudioParameterBoolChangeBroadcaster off ("useChannelSum", "Sum", false, "");

    // 0.1f is not exact in binary; its stored text carries the float's error and must load back to
    // the very same float.
    tempo.setValue (0.1f);

    saveParameter (xml, size);
    saveParameter (xml, rate);
    saveParameter (xml, tempo);
    saveParameter (xml, on);
    saveParameter (xml, off);

    // Whole defaults such as 4 stay plain, 44100 takes the exponent form, and the flags are
    // written as "1" and "0".
    EXPECT_EQ (xml.getStringAttribute ("sliceSize"), juce::String ("4"));
    EXPECT_EQ (xml.getStringAttribute ("customSampleRate"), juce::String ("4.41e4"));
    EXPECT_EQ (xml.getStringAttribute ("sliceTempo"), juce::String ("1.000000014901161e-1"));
    EXPECT_EQ (xml.getStringAttribute ("useInternalSound"), juce::String ("1"));
    EXPECT_EQ (xml.getStringAttribute ("useChannelSum"), juce::String ("0"));

    // Saving again overwrites the same attribute rather than adding a second one.
    size.setValue (0.125f);
    saveParameter (xml, size);
    EXPECT_EQ (xml.getStringAttribute ("sliceSize"), juce::String ("1.25e-1"));

    // The fresh parameters have different defaults (rate 1, sound off), so each loaded value can
    // only have come from the XML.
    NonNormalisedParameterFloat size2 ("sliceSize", "Size", "", 0.125f, 128.0f, 0.125f, 4.0f, false);
    NonNormalisedParameterFloat rate2 ("customSampleRate", "Rate", "", 1.0f, 192000.0f, 1.0f, 1.0f, false);
    NonNormalisedParameterFloat tempo2 ("sliceTempo", "Tempo", "", 0.0f, 8.0f, 0.01f, 1.0f, false);
    bf::AudioParameterBoolChangeBroadcaster on2 ("useInternalSound", "Sound", false, "");
    loadParameter (xml, size2);
    loadParameter (xml, rate2);
    loadParameter (xml, tempo2);
    loadParameter (xml, on2);

    // EXPECT_EQ rather than EXPECT_FLOAT_EQ: the round trip must be bit-exact.
    EXPECT_EQ (size2.getValue(), 0.125f);
    EXPECT_EQ (rate2.getValue(), 44100.0f);
    EXPECT_EQ (tempo2.getValue(), 0.1f);
    EXPECT_EQ (on2.getValue(), 1.0f);
}

TEST (ParametersXml, LoadTakesTheDefaultWhenAbsentOrDifferentlyCased)
{
    juce::XmlElement xml ("Quindle");
    // The attribute name differs from the ID "sliceBank" only in case, and the lookup does not
    // match it.
    xml.setAttribute ("SliceBank", "7");

    NonNormalisedParameterFloat bankParameter ("sliceBank", "Bank", "", 0.0f, 127.0f, 1.0f, 0.0f, true);
    // Starting at 9 makes the fall back to the default 0 a real change, so one change message is
    // expected.
    bankParameter.setValue (9.0f);
    bf::test::ChangeRecorder recorder;
    bankParameter.addChangeListener (&recorder);

    loadParameter (xml, bankParameter);
    // Change messages are queued, so they must be dispatched before the recorder is counted.
    bankParameter.dispatchPendingMessages();
    EXPECT_FLOAT_EQ (bankParameter.getValue(), 0.0f);
    EXPECT_EQ (recorder.count(), 1); // the value moved from 9 to the default

    xml.setAttribute ("sliceBank", "131");
    loadParameter (xml, bankParameter);
    EXPECT_FLOAT_EQ (bankParameter.getValue(), 4.0f); // constrained as any setValue

    // Text with no number reads as 0, which here is also the default.
    xml.setAttribute ("sliceBank", "abc");
    loadParameter (xml, bankParameter);
    EXPECT_FLOAT_EQ (bankParameter.getValue(), 0.0f);

    bankParameter.removeChangeListener (&recorder);
}

// The flag goes from off to on during the load, yet the recorder sees no message.
TEST (ParametersXml, LoadingAFlagSendsNoChangeMessage)
{
    juce::XmlElement xml ("Quindle");
    xml.setAttribute ("useChannelSum", "1");
    bf::AudioParameterBoolChangeBroadcaster flag ("useChannelSum", "Sum", false, "");
    bf::test::ChangeRecorder recorder;
    flag.addChangeListener (&recorder);

    loadParameter (xml, flag);
    flag.dispatchPendingMessages();
    EXPECT_EQ (flag.getValue(), 1.0f);
    EXPECT_EQ (recorder.count(), 0);

    flag.removeChangeListener (&recorder);
}

TEST (ParametersXml, Strings)
{
    juce::XmlElement xml ("Quindle");
    saveString (xml, "D:\\music\\song.mid", "midiPath");
    // An empty string is still written as an attribute.
    saveString (xml, "", "presetName");
    EXPECT_EQ (xml.getStringAttribute ("midiPath"), juce::String ("D:\\music\\song.mid"));

    juce::String target ("old");
    loadString (xml, target, "midiPath", "fallback");
    EXPECT_EQ (target, juce::String ("D:\\music\\song.mid"));

    // Only a missing attribute brings in the fallback; an empty one does not.
    loadString (xml, target, "presetName", "Untitled"); // present but empty: kept empty
    EXPECT_EQ (target, juce::String());

    // The lookup is case-sensitive, so "PresetName" is not found and the fallback is taken.
    loadString (xml, target, "PresetName", "Untitled");
    EXPECT_EQ (target, juce::String ("Untitled"));
}
} // namespace
