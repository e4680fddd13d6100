/*
 * Tests how plugin state is written to and read from an XML element and a host memory block, and
 * how MIDI file bytes are carried inside it as decimal text. Parameters are written by a fixed
 * number rule and must read back to the same text. Loading an element with another tag, or with
 * absent or mis-cased attributes, gives the results these cases fix, and text that is not a plain
 * number is limited to each parameter's range. Byte text is a list of decimal tokens read against
 * a byte count that pads, truncates and keeps the low 8 bits.
 */
#include "core/state/StateXml.h"
#include "HostStateFixtures.h"
#include "plugin/QuindleAudioProcessor.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"
#include "core/state/StateBlock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace bf
{
namespace
{
// Widens each byte to an int from 0 to 255, so a failing comparison prints numbers rather than
// characters.
std::vector<int> bytesOf (const juce::MemoryBlock& block)
{
    std::vector<int> bytes;
    for (size_t i = 0; i < block.getSize(); ++i)
        bytes.push_back (static_cast<const juce::uint8*> (block.getData())[i]);
    return bytes;
}

// The count alone sets how many bytes come back: extra tokens are dropped and missing ones become
// zeros, as the decode cases below show.
std::vector<int> decode (const juce::String& text, int count)
{
    juce::MemoryBlock block;
    bytesFromDataString (text, block, count);
    return bytesOf (block);
}

/** A state element holding only the attributes given. */
juce::XmlElement elementWith (std::initializer_list<std::pair<const char*, juce::String>> attributes,
                              const char* tag = "Quindle")
{
    // The tag defaults to the one loadStateXml accepts; AnotherTagIsIgnoredEntirely passes a
    // different one.
    juce::XmlElement xml (tag);
    for (const auto& [name, value] : attributes)
        xml.setAttribute (name, value);
    return xml;
}
} // namespace

//==============================================================================
struct NumberCase
{
    // The paramID, which is also the XML attribute name looked up below.
    const char* parameter;
    float value;
    // The exact attribute text expected after writing value.
    const char* text;
};

TEST (StateXml, ParametersAreWrittenByTheNumberRuleAndReadBackExactly)
{
    // The cases show the rule: zero is written as "0", other values in exponent form with the
    // exponent dropped when it is zero (4, 2.5), so 127 gives "1.27e2". 0.1f widens to the double
    // 0.100000001490116…, so the float's own value is written, not the decimal 0.1.
    const NumberCase cases[] = {
        { "sliceBank", 0.0f, "0" },
        { "sliceSize", 1.0f, "1" },
        { "sliceSize", 4.0f, "4" },
        { "sliceSize", 0.125f, "1.25e-1" },
        { "sliceTempo", 0.25f, "2.5e-1" },
        { "sliceShift", 0.5f, "5e-1" },
        { "sliceShift", 2.5f, "2.5" },
        { "sliceSize", 127.0f, "1.27e2" },
        { "customBaseTempo", 120.0f, "1.2e2" },
        { "customSampleRate", 5120.0f, "5.12e3" },
        { "customSampleRate", 44100.0f, "4.41e4" },
        { "customSampleRate", 100000000.0f, "1e8" },
        { "transposeSemitones", -48.0f, "-4.8e1" },
        { "sliceTempo", 0.1f, "1.000000014901161e-1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameter + std::string (" ") + c.text);
        QuindleState state (kPluginName);
        // Looks the case's parameter up by paramID among these seven; a case naming any other
        // parameter yields null and stops at the ASSERT.
        auto* parameter = dynamic_cast<NonNormalisedParameterFloat*> (
            [&]() -> juce::AudioProcessorParameter*
            {
                for (auto* p :
                     std::initializer_list<NonNormalisedParameterFloat*>{ state.sliceBank.get(),
                                                                          state.sliceSize.get(),
                                                                          state.sliceShift.get(),
                                                                          state.sliceTempo.get(),
                                                                          state.customSampleRate.get(),
                                                                          state.customBaseTempo.get(),
                                                                          state.transposeSemitones.get() })
                    if (p->paramID == c.parameter)
                        return p;
                return nullptr;
            }());
        ASSERT_NE (parameter, nullptr);

        // The plain value is set, not a 0..1 normalised one: setting 4.0f writes "4".
        parameter->setValue (c.value);
        const auto xml = state.createStateXml();
        EXPECT_EQ (xml.getStringAttribute (c.parameter), c.text);

        QuindleState restored (kPluginName);
        // Loading the written text and saving again must give the same text, so reading it back
        // restores the float exactly.
        restored.loadStateXml (&xml);
        const auto restoredXml = restored.createStateXml();
        EXPECT_EQ (restoredXml.getStringAttribute (c.parameter), c.text);
        EXPECT_EQ (restored.createStateXml().getStringAttribute (c.parameter),
                   xml.getStringAttribute (c.parameter));
    }
}

// Moves every kind of stored value away from its default, then checks that a host block rebuilds
// all of it on a machine where the MIDI file no longer exists.
TEST (StateXml, EveryValueSurvivesAFullRoundTripThroughTheHostBlock)
{
    // The fixture is written to disk so the loaded state names a real path; it is deleted before
    // the restore.
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "round trip.mid");
    const auto browsed = test::makeFreshFolder ("browsed");

    QuindleAudioProcessor original;
    auto& s = original.state;
    test::loadIntoState (s, fixture);

    s.sliceBank->setValue (3.0f);
    s.sliceSize->setValue (2.5f);
    s.sliceShift->setValue (1.5f);
    s.sliceTempo->setValue (0.1f);
    s.customSampleRate->setValue (48000.0f);
    s.useCustomSampleRate->setValue (1.0f);
    s.customBaseTempo->setValue (97.25f);
    s.useCustomBaseTempo->setValue (1.0f);
    s.transposeSemitones->setValue (-7.0f);
    s.useChannelSum->setValue (1.0f);
    s.useInternalSound->setValue (0.0f);
    // Clearing track flags 0, 5 and 99 needs at least 100 track flags.
    for (int i : { 0, 5, 99 })
        s.trackFlags.getFlag (i)->setValue (0.0f);
    for (int i = 0; i < 16; ++i)
        s.channelFlags.getFlag (i)->setValue (i == 1 || i == 2 || i == 15 ? 1.0f : 0.0f);
    // Quotes, angle brackets and an ampersand must survive XML escaping.
    s.presetName = "My \"Preset\" <1> & more";
    s.presetWasLeftEdited = false;
    s.lastBrowsedDirectory = browsed;

    juce::MemoryBlock block;
    original.getStateInformation (block);

    // The other machine: the file the path names is gone.
    ASSERT_TRUE (fixture.deleteFile());

    QuindleAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (test::describeState (restored.state), test::describeState (s));
    EXPECT_EQ (test::noteEventsOf (restored.state.sourceMidiFile), test::noteEventsOf (s.sourceMidiFile));
    // The path is kept as saved even though nothing is found there.
    EXPECT_EQ (restored.state.midiPath, fixture.getFullPathName());
    // The three notes come from the rebuilt bytes, since the file is gone.
    EXPECT_EQ (restored.state.indexedSequence.getSequence().getNumNotes(), 3);

    // Saving the restored state gives the same block again.
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // Saving the restored state must give a byte-identical block, so nothing is lost or
    // reformatted on the way.
    EXPECT_EQ (again, block);
}

// Reloading the MIDI data during a restore must not replace the saved channel flags with the
// channels the file uses.
TEST (StateXml, ARestoreKeepsTheSavedChannelSelection)
{
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "song.mid");
    QuindleState state (kPluginName);
    test::loadIntoState (state, fixture);

    // The file uses channels 2 and 3; the saved selection is channel 5 only.
    for (int i = 0; i < 16; ++i)
        state.channelFlags.getFlag (i)->setValue (i == 4 ? 1.0f : 0.0f);
    const auto xml = state.createStateXml();

    QuindleState restored (kPluginName);
    restored.loadStateXml (&xml);

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (restored.channelFlags.getFlag (i)->get(), i == 4) << "channel flag " << i;
}

// Every checked value is first moved off its default, so the test shows the load resetting it
// rather than leaving it alone.
TEST (StateXml, AbsentAttributesTakeTheirDefaults)
{
    QuindleState state (kPluginName);
    state.sliceSize->setValue (16.0f);
    state.presetName = "Changed";
    state.presetWasLeftEdited = false;
    state.channelFlags.getFlag (3)->setValue (1.0f);
    state.trackFlags.getFlag (3)->setValue (0.0f);

    // The right tag with no attributes at all.
    const auto xml = elementWith ({});
    state.loadStateXml (&xml);

    EXPECT_FLOAT_EQ (state.sliceSize->getValue(), 4.0f);
    EXPECT_EQ (state.presetName, "Untitled");
    EXPECT_TRUE (state.presetWasLeftEdited);
    EXPECT_FALSE (state.channelFlags.getFlag (3)->get());
    EXPECT_TRUE (state.trackFlags.getFlag (3)->get());
    EXPECT_EQ (state.lastBrowsedDirectory, state.factoryMidiFolder);
    EXPECT_TRUE (state.midiPath.isEmpty());
    EXPECT_EQ (state.sourceMidiFile.getNumTracks(), 0);

    // reloadMidi still ran: the text is the rewrite of a file without tracks.
    EXPECT_EQ (state.midiBinaryDataSize, 14);
    EXPECT_TRUE (state.midiBinaryDataString.startsWith ("77 84 104 100 0 0 0 6 0 1 0 0 "));
    // Non-empty byte text ends in two extra "0" tokens, as DecimalTextOfBytes shows.
    EXPECT_TRUE (state.midiBinaryDataString.endsWith (" 0 0"));
}

// Names differing only in letter case are not matched, so both values stay at their defaults.
TEST (StateXml, AttributeNamesMatchWithTheirLetterCase)
{
    QuindleState state (kPluginName);
    const auto xml = elementWith ({ { "SLICESIZE", "8" }, { "presetname", "Wrong" } });
    state.loadStateXml (&xml);

    EXPECT_FLOAT_EQ (state.sliceSize->getValue(), 4.0f);
    EXPECT_EQ (state.presetName, "Untitled");
}

// With a different tag, neither loadStateXml nor loadMidiAttributes changes anything, and a null
// element is accepted without effect.
TEST (StateXml, AnotherTagIsIgnoredEntirely)
{
    QuindleState state (kPluginName);
    state.sliceSize->setValue (16.0f);
    const auto xml = elementWith (
        { { "sliceSize", "8" }, { "midiBinaryDataString", "1 2 3 0 0" }, { "midiBinaryDataSize", "3" } },
        "QuindleX");
    state.loadStateXml (&xml);
    state.loadMidiAttributes (&xml);
    state.loadStateXml (nullptr);

    // 16 is the value set before loading, so the element's "8" was never applied.
    EXPECT_FLOAT_EQ (state.sliceSize->getValue(), 16.0f);
    EXPECT_TRUE (state.midiBinaryDataString.isEmpty());
}

struct TextValueCase
{
    const char* parameter;
    const char* text;
    float expected;
};

TEST (StateXml, ValuesThatAreNotNumbersReadAsTheFrameworkReadsThem)
{
    // Each text goes through the framework's number reading and then the parameter's range rules;
    // the comments give the step each case exercises.
    const TextValueCase cases[] = {
        { "sliceSize", "abc", 0.125f },           // 0, raised to the minimum
        { "sliceSize", "  12.5x", 12.5f },        // the leading number
        { "customSampleRate", "nan", 44100.0f },  // NaN gives the default
        { "sliceTempo", "inf", 32.0f },           // infinity, limited to the maximum
        { "transposeSemitones", "-inf", -48.0f }, // and to the minimum
        { "useChannelSum", "yes", 0.0f },         // a flag reads the number too
        { "sliceBank", "131", 4.0f },             // wraps above the range
        // Exponents beyond any double: infinity or zero with the sign, then the range rules.
        { "customSampleRate", "4.41e2222222222222222222222222222222224", 100000000.0f },
        { "customSampleRate", "-4.41e2222222222222222222222222222222224", 5.0f },
        { "customBaseTempo", "4.41e-2222222222222222222222222222222224", 5.0f },
        { "sliceTempo", "2.5e-2222222222222222222222222222222224", 0.0f },
        { "sliceSize", "1e+99999999999999999999999999999999999999999999999999999", 128.0f },
        { "transposeSemitones", "-12e0000000000000000000000000000000000000000000000000001", -48.0f },
        { "sliceShift", "17e-000000000000000000000000000000000000000000000000000001", 1.7f },
        { "sliceBank", "1e2147483648", 0.0f }, // infinity has no wrapped place: the minimum
        { "customBaseTempo", "-0.5e-2147483649", 5.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.parameter) + " = " + c.text);
        QuindleState state (kPluginName);
        const auto xml = elementWith ({ { c.parameter, c.text } });
        // The value is read back through createStateXml, so it is checked after the range rules
        // have been applied.
        state.loadStateXml (&xml);

        const auto restored = state.createStateXml();
        EXPECT_FLOAT_EQ ((float) restored.getDoubleAttribute (c.parameter), c.expected);
    }
}

TEST (StateXml, LastBrowsedFolderIsAFullPathOrNone)
{
    QuindleState state (kPluginName);

    // An absolute path on this system is taken as the folder.
    auto xml = elementWith ({ { "lastBrowsedDirectory", "/music/loops" } });
    state.loadStateXml (&xml);
    EXPECT_EQ (state.lastBrowsedDirectory, juce::File ("/music/loops"));

    // An empty attribute clears the folder rather than keeping the one loaded before.
    xml = elementWith ({ { "lastBrowsedDirectory", "" } });
    state.loadStateXml (&xml);
    EXPECT_EQ (state.lastBrowsedDirectory, juce::File());

    // A path of another system names no folder here; the browser then starts in the factory folder.
    xml = elementWith ({ { "lastBrowsedDirectory", "D:\\music\\loops" } });
    state.loadStateXml (&xml);
    EXPECT_EQ (state.lastBrowsedDirectory, juce::File());
}

//==============================================================================
TEST (StateXml, DecimalTextOfBytes)
{
    // Starting at -1 shows that each call sets the count, including the empty cases.
    int count = -1;
    const juce::uint8 header[] = { 77, 84, 104, 100 };
    // Each byte becomes a decimal token, followed by two extra "0" tokens; the count is the number
    // of real bytes, here 4.
    EXPECT_EQ (dataStringFromBytes (header, sizeof (header), count), "77 84 104 100 0 0");
    EXPECT_EQ (count, 4);

    const juce::uint8 extremes[] = { 0, 255 };
    EXPECT_EQ (dataStringFromBytes (extremes, sizeof (extremes), count), "0 255 0 0");
    EXPECT_EQ (count, 2);

    // Zero bytes give empty text with no trailing zero tokens.
    EXPECT_EQ (dataStringFromBytes (header, 0, count), "");
    EXPECT_EQ (count, 0);

    // A file that cannot be read, and an empty one, give empty text and a count of 0.
    const auto folder = test::makeFreshFolder ("decimal");
    // A missing file reads as empty, not as an error.
    EXPECT_EQ (dataStringFromFile (folder.getChildFile ("missing.mid"), count), "");
    EXPECT_EQ (count, 0);
    const auto empty = folder.getChildFile ("empty.mid");
    ASSERT_TRUE (empty.create().wasOk());
    EXPECT_EQ (dataStringFromFile (empty, count), "");
    EXPECT_EQ (count, 0);

    const auto file = folder.getChildFile ("four.mid");
    ASSERT_TRUE (file.replaceWithData (header, sizeof (header)));
    EXPECT_EQ (dataStringFromFile (file, count), "77 84 104 100 0 0");
    EXPECT_EQ (count, 4);
}

struct DecodeCase
{
    const char* what;
    // The decimal text to decode.
    const char* text;
    // The byte count passed to the decoder; zero or negative yields no bytes.
    int count;
    std::vector<int> bytes;
};

TEST (StateXml, BytesOfDecimalText)
{
    // Each token reads as atoi does, and only its low 8 bits are kept: 300 − 256 = 44, −1 gives
    // 255. Two separators in a row make an empty token worth 0 that uses up a slot, so "1  2 3"
    // with a count of 3 gives 1, 0, 2 and drops the 3. Values beyond a long take the long limits,
    // whose low bytes are 255 and 0.
    const DecodeCase cases[] = {
        { "the count cuts off the trailing zeros", "77 84 104 100 0 0", 4, { 77, 84, 104, 100 } },
        { "missing tokens are zeros", "77 84 104", 5, { 77, 84, 104, 0, 0 } },
        { "two blanks give an empty token", "1  2 3", 3, { 1, 0, 2 } },
        { "300 and -1 keep their low 8 bits", "300 -1", 2, { 44, 255 } },
        { "all four separators", "1\t2\n3\r4 5", 5, { 1, 2, 3, 4, 5 } },
        { "a leading separator", " 7", 2, { 0, 7 } },
        { "signs and trailing letters", "+7 x9 9x -", 4, { 7, 0, 9, 0 } },
        { "vertical tab and form feed are skipped by atoi", "\v5 \f6", 2, { 5, 6 } },
        { "beyond the range of a long", "99999999999999999999 -99999999999999999999", 2, { 255, 0 } },
        { "multiples of 256", "256 -256 -255 512", 4, { 0, 0, 1, 0 } },
        { "a count of 0", "1 2 3", 0, {} },
        { "a negative count", "1 2 3", -5, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (decode (c.text, c.count), c.bytes);
    }
}

// 1000 keeps its low 8 bits, 1000 − 768 = 232, and 65535 gives 255.
TEST (StateXml, LongDecimalTextsReadLikeShortOnes)
{
    // Long texts are scanned in blocks: each case above, behind every length of plain tokens that
    // moves it across a block boundary, must read as it does alone.
    const DecodeCase cases[] = {
        { "plain tokens", "77 84 104 100 0 0", 4, { 77, 84, 104, 100 } },
        { "missing tokens are zeros", "77 84 104", 5, { 77, 84, 104, 0, 0 } },
        { "two blanks give an empty token", "1  2 3", 3, { 1, 0, 2 } },
        { "300 and -1 keep their low 8 bits", "300 -1", 2, { 44, 255 } },
        { "all four separators", "1\t2\n3\r4 5", 5, { 1, 2, 3, 4, 5 } },
        { "signs and trailing letters", "+7 x9 9x -", 4, { 7, 0, 9, 0 } },
        { "leading zeros and four digits", "0012 1000 007 65535", 4, { 12, 232, 7, 255 } },
        { "vertical tab and form feed are skipped by atoi", "\v5 \f6", 2, { 5, 6 } },
        { "beyond the range of a long", "99999999999999999999 -99999999999999999999", 2, { 255, 0 } },
    };

    for (const auto& c : cases)
    {
        // Up to 79 filler tokens shift each case by every offset, so a case boundary lands at each
        // position of a block.
        for (int numBefore = 0; numBefore < 80; ++numBefore)
        {
            SCOPED_TRACE (juce::String (c.what) + " after " + juce::String (numBefore) + " tokens");
            juce::String text;
            std::vector<int> expected;

            for (int i = 0; i < numBefore; ++i)
            {
                // (i × 37) % 256 mixes one-, two- and three-digit tokens, so the shift moves by
                // varying character counts.
                text << (i * 37) % 256 << ' ';
                expected.push_back ((i * 37) % 256);
            }

            text << c.text;
            expected.insert (expected.end(), c.bytes.begin(), c.bytes.end());
            // The count grows by the filler tokens, so the case's own count still applies to its
            // part.
            ASSERT_EQ (decode (text, numBefore + c.count), expected);
        }
    }

    // Every byte value, many times over, back from its text.
    juce::Random random (5);
    juce::MemoryBlock bytes (70000);

    // The first 256 bytes are 0 to 255 in order, so every value is covered at least once.
    for (size_t i = 0; i < bytes.getSize(); ++i)
        bytes[i] = static_cast<char> (i < 256 ? i : static_cast<size_t> (random.nextInt (256)));

    int count = 0;
    const auto text = dataStringFromBytes (bytes.getData(), bytes.getSize(), count);
    juce::MemoryBlock back;
    bytesFromDataString (text, back, count);
    // 70000 bytes must come back exactly from their own text and count.
    EXPECT_EQ (back, bytes);
}

// Padding is limited by the length of the text, so a huge count read from a project cannot size
// the block beyond it.
TEST (StateXml, ByteCountIsBoundedByWhatTheTextCanHold)
{
    // A count far beyond the text pads with zeros only as far as the text could have held tokens.
    const auto bytes = decode ("1 2 3", 2000000000);
    // Two billion requested, six bytes returned: the three tokens and three zeros.
    EXPECT_EQ (bytes, (std::vector<int>{ 1, 2, 3, 0, 0, 0 }));

    // Every count up to that limit keeps its exact result.
    EXPECT_EQ (decode ("1 2 3", 6), (std::vector<int>{ 1, 2, 3, 0, 0, 0 }));
    // Below that limit the count is obeyed exactly.
    EXPECT_EQ (decode ("1 2 3", 4), (std::vector<int>{ 1, 2, 3, 0 }));
}

TEST (StateXml, MidiFileRebuiltFromItsDecimalText)
{
    const auto file = test::makeStateTestFile();
    const auto bytes = test::bytesOf (file);
    int count = 0;
    const auto text = dataStringFromBytes (bytes.getData(), bytes.getSize(), count);

    // The bytes rebuilt from text parse to the same file: its time format and its notes.
    const auto rebuilt = midiFileFromDataString (text, count);
    EXPECT_EQ (rebuilt.getTimeFormat(), 480);
    EXPECT_EQ (test::noteEventsOf (rebuilt), test::noteEventsOf (file));

    // A count cut short gives what the framework reads of the shorter file; text that is no MIDI
    // file gives no tracks.
    EXPECT_LE (midiFileFromDataString (text, count - 10).getNumTracks(), 2);
    // Fourteen bytes that do not form a MIDI file give no tracks.
    EXPECT_EQ (midiFileFromDataString ("1 2 3 4 5 6 7 8 9 10 11 12 13 14", 14).getNumTracks(), 0);
}

struct SizeCase
{
    const char* what;
    const char* sizeText;
    bool loads;
};

// The size attribute is read as an int: 99999999999 − 23 × 2^32 = 1215752191, a positive count, so
// the file still loads. Zero, negative or non-numeric counts load nothing.
TEST (StateXml, MidiByteCountFromTheProjectIsBounded)
{
    const auto file = test::makeStateTestFile();
    const auto bytes = test::bytesOf (file);
    int count = 0;
    const auto text = dataStringFromBytes (bytes.getData(), bytes.getSize(), count);

    const SizeCase cases[] = {
        { "the real count", nullptr, true },
        { "two billion", "2000000000", true },
        { "wrapping past 2^32 to a positive count", "99999999999", true },
        { "the lowest int", "-2147483648", false },
        { "negative", "-5", false },
        { "zero", "0", false },
        { "no number", "many", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        QuindleState state (kPluginName);
        const auto xml =
            elementWith ({ { "midiBinaryDataString", text },
                           { "midiBinaryDataSize",
                             c.sizeText != nullptr ? juce::String (c.sizeText) : juce::String (count) } });
        state.loadStateXml (&xml);

        // The fixture has two tracks; a count that does not load leaves none.
        EXPECT_EQ (state.sourceMidiFile.getNumTracks(), c.loads ? 2 : 0);
        if (c.loads)
        {
            EXPECT_EQ (test::noteEventsOf (state.sourceMidiFile), test::noteEventsOf (file));
        }
    }
}

// Leading blanks are skipped, "4294967297" (2^32 + 1) wraps to 1, the lowest int is read without
// overflow, text with no leading digits gives 0, and a missing attribute gives the default passed
// in.
TEST (StateXml, IntegerAttributesReadLikeTheFrameworkWithoutOverflow)
{
    const auto xml = elementWith (
        { { "a", "  42" }, { "b", "-2147483648" }, { "c", "4294967297" }, { "d", "x1" }, { "e", "-0" } });
    EXPECT_EQ (readIntAttribute (xml, "a", 7), 42);
    EXPECT_EQ (readIntAttribute (xml, "b", 7), std::numeric_limits<int>::min());
    EXPECT_EQ (readIntAttribute (xml, "c", 7), 1);
    EXPECT_EQ (readIntAttribute (xml, "d", 7), 0);
    EXPECT_EQ (readIntAttribute (xml, "e", 7), 0);
    EXPECT_EQ (readIntAttribute (xml, "missing", 7), 7);
}

} // namespace bf
