/*
 * Tests StateBlock, the binary framing of the plugin state: four magic bytes, a little-endian
 * length at offset 4, the XML text from offset 8, and a closing byte. The tests call
 * StateBlock::write and StateBlock::read directly, and also go through QuindleAudioProcessor's
 * getStateInformation and setStateInformation. Blocks built by makeBlock, some with damaged
 * headers and some with damaged texts, check two things. First, each read gives either null or an
 * element. Second, when a block yields no usable state, a restore from it puts the state back to
 * the defaults that the fixtures describe. Two tests run under a Watchdog, so a restore that never
 * returns fails the run rather than hanging it.
 */
#include "core/state/StateBlock.h"
#include "HostStateFixtures.h"
#include "Watchdog.h"
#include "core/presets/PresetManager.h"
#include "core/state/DataFolders.h"
#include "core/state/PluginConstants.h"
#include "plugin/QuindleAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bf
{
using test::makeBlock;

namespace
{
// Returns the text between the 8-byte header and the block's last byte; for an 18-byte block that
// is the 9 bytes at offsets 8 to 16. The block must hold at least 9 bytes.
std::string textOf (const juce::MemoryBlock& block)
{
    const auto* bytes = static_cast<const char*> (block.getData());
    return std::string (bytes + 8, block.getSize() - 9);
}

// Reads the 32-bit length field stored little-endian at offsets 4 to 7, whatever the host's byte
// order.
juce::uint32 lengthFieldOf (const juce::MemoryBlock& block)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4);
}
} // namespace

TEST (StateBlock, DefaultStateBlockHasTheBinaryXmlLayout)
{
    QuindleAudioProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    // Checked first so that the byte reads below and the size - 9 in textOf stay inside the block.
    ASSERT_GT (block.getSize(), 9u);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // In the block the processor writes, the length field equals the size less the header and the
    // final byte.
    EXPECT_EQ (lengthFieldOf (block), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = textOf (block);
    // The text holds no line break and no zero byte of its own, so it can only end at the block's
    // final byte.
    EXPECT_EQ (text.find ('\n'), std::string::npos);
    EXPECT_EQ (text.find ('\r'), std::string::npos);
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    // rfind starting at position 0 can only match at the very start, so this checks that the text
    // opens with exactly this prefix: the default values, in this order and in this number
    // formatting.
    EXPECT_EQ (
        text.rfind (
            "<Quindle name=\"Quindle\" version=\"1.0.0\" sliceBank=\"0\" sliceSize=\"4\" sliceShift=\"0\" "
            "sliceTempo=\"1\" midiPath=\"\" midiBinaryDataString=\"\" midiBinaryDataSize=\"0\" "
            "lastBrowsedDirectory=\"\" presetName=\"Untitled\" presetWasLeftEdited=\"1\" "
            "customSampleRate=\"4.41e4\" useCustomSampleRate=\"0\" customBaseTempo=\"1.2e2\" "
            "useCustomBaseTempo=\"0\" transposeSemitones=\"0\" useChannelSum=\"0\" useInternalSound=\"1\" "
            "track0=\"1\" track1=\"1\"",
            0),
        0u);
    // The track attributes run on to track99, and the channel attributes follow it directly.
    EXPECT_NE (text.find ("track99=\"1\" channel0=\"0\""), std::string::npos);
    // The element is self-closed and ends with channel15, so it has no children.
    EXPECT_EQ (text.substr (text.size() - std::strlen ("channel15=\"0\"/>")), "channel15=\"0\"/>");
}

TEST (StateBlock, AttributesComeInTheirFixedOrder)
{
    QuindleState state (kPluginName);
    const auto xml = state.createStateXml();

    std::vector<juce::String> expected{ "name",
                                        "version",
                                        "sliceBank",
                                        "sliceSize",
                                        "sliceShift",
                                        "sliceTempo",
                                        "midiPath",
                                        "midiBinaryDataString",
                                        "midiBinaryDataSize",
                                        "lastBrowsedDirectory",
                                        "presetName",
                                        "presetWasLeftEdited",
                                        "customSampleRate",
                                        "useCustomSampleRate",
                                        "customBaseTempo",
                                        "useCustomBaseTempo",
                                        "transposeSemitones",
                                        "useChannelSum",
                                        "useInternalSound" };
    for (int i = 0; i < 100; ++i)
        expected.push_back ("track" + juce::String (i));
    for (int i = 0; i < 16; ++i)
        expected.push_back ("channel" + juce::String (i));

    // 19 named attributes, plus 100 tracks, plus 16 channels, make 135.
    ASSERT_EQ (xml.getNumAttributes(), 135);
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        EXPECT_EQ (xml.getAttributeName (i), expected[(size_t) i]) << "attribute " << i;

    EXPECT_EQ (xml.getTagName(), "Quindle");
    EXPECT_EQ (xml.getNumChildElements(), 0);
}

TEST (StateBlock, WriteAndReadGiveBackTheElement)
{
    juce::XmlElement xml ("Quindle");
    // The value mixes a line break, markup characters, quotes and non-ASCII letters, so the writer
    // must escape it for the round trip to be exact.
    xml.setAttribute ("presetName",
                      juce::String::fromUTF8 ("Line\nbreak & \"quotes\" <tag> \xc3\xa9t\xc3\xa9"));
    xml.setAttribute ("midiPath", "/music/song.mid");

    juce::MemoryBlock block;
    StateBlock::write (xml, block);

    const auto text = textOf (block);
    EXPECT_EQ (text.find ('\n'), std::string::npos) << "one line, with the line break escaped";
    // The writer leaves out the XML declaration.
    EXPECT_EQ (text.find ("<?xml"), std::string::npos);

    const auto back = StateBlock::read (block.getData(), (int) block.getSize());
    ASSERT_NE (back, nullptr);
    // Passing false makes the comparison respect attribute order; the check below then confirms
    // that the escaped string came back unchanged.
    EXPECT_TRUE (back->isEquivalentTo (&xml, false));
    EXPECT_EQ (back->getStringAttribute ("presetName"), xml.getStringAttribute ("presetName"));
}

TEST (StateBlock, ReadsTheTextTheHeaderAndTheSizeAllow)
{
    const std::string text = "<Quindle sliceSize=\"8\"/>";

    // A length beyond the block: only the bytes that are there are read (the zero byte ends the text).
    const auto longLength = makeBlock (text, 0x7fffffff);
    // 0x7fffffff claims far more text than the block holds; the read is bounded by the size it is
    // given, and it stops at the zero byte.
    auto xml = StateBlock::read (longLength.getData(), (int) longLength.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("sliceSize"), 8);

    // A length shorter than the text: the text is cut there.
    const auto shortLength = makeBlock (text, 10);
    // A length of 10 keeps only "<Quindle s", which is not a whole element.
    EXPECT_EQ (StateBlock::read (shortLength.getData(), (int) shortLength.getSize()), nullptr);

    // The block's size limits what is read, whatever the length field says.
    const auto block = makeBlock (text);
    // 20 bytes leave 12 bytes of text, "<Quindle sli", so no element can be read.
    EXPECT_EQ (StateBlock::read (block.getData(), 20), nullptr);
    // Dropping only the last byte still leaves the whole 24-character element text.
    EXPECT_NE (StateBlock::read (block.getData(), (int) block.getSize() - 1), nullptr);
}

// A block that should give no usable state, with a label that names it in the failure trace.
struct BadBlock
{
    const char* what;
    juce::MemoryBlock block;
    bool parses = false; // an element of another tag parses, and the restore ignores it
};

std::vector<BadBlock> makeBadBlocks()
{
    std::vector<BadBlock> blocks;
    const std::string good = "<Quindle sliceSize=\"8\" presetName=\"Bad\"/>";

    blocks.push_back ({ "empty", {} });
    // The header claims a length of 1, but no text follows it.
    blocks.push_back ({ "header only", juce::MemoryBlock ("VC2!\x01\0\0\0", 8) });

    auto wrongMagic = makeBlock (good);
    // Only the fourth magic byte differs from a good block.
    static_cast<char*> (wrongMagic.getData())[3] = '?';
    blocks.push_back ({ "wrong magic", wrongMagic });

    blocks.push_back ({ "length 0", makeBlock (good, 0) });
    // 0xffffffff, read as a signed 32-bit length, is -1.
    blocks.push_back ({ "negative length", makeBlock (good, 0xffffffffLL) });

    auto truncated = makeBlock (good);
    // 20 bytes keep the header and 12 bytes of text, which cuts it inside the attribute name.
    truncated.setSize (20);
    blocks.push_back ({ "truncated", truncated });

    blocks.push_back ({ "not XML", makeBlock ("this is not XML at all") });
    blocks.push_back ({ "attribute without value", makeBlock ("<Quindle sliceSize") });
    // This parses as XML, but its tag is not the state's, so read gives an element while the
    // restore still ends at the defaults.
    blocks.push_back ({ "another tag", makeBlock ("<Other sliceSize=\"8\" presetName=\"Bad\"/>"), true });
    blocks.push_back ({ "unmatched quotes", makeBlock ("<Quindle sliceSize=\"8/>") });
    blocks.push_back ({ "invalid UTF-8 in the markup", makeBlock ("<Quindle \xff\xfe sliceSize=\"8\"/>") });
    // The first 21 characters end right after the 8, so the zero byte cuts the text inside an open
    // quoted value.
    blocks.push_back ({ "zero byte inside a value",
                        makeBlock (std::string ("<Quindle sliceSize=\"8", 21) + '\0' + "\"/>") });
    // Entities that refer to each other inside a document type; the read must give no element for
    // them.
    blocks.push_back ({ "document type with entities",
                        makeBlock ("<!DOCTYPE q [<!ENTITY a \"&b;&b;&b;\"><!ENTITY b \"&a;&a;\">]><Quindle "
                                   "presetName=\"&a;\"/>") });
    blocks.push_back (
        { "document type after a comment",
          makeBlock ("<?xml version=\"1.0\"?> <!-- c --> <!DOCTYPE q><Quindle sliceSize=\"8\"/>") });

    // 200,000 opening tags, each nested in the one before, none of them closed.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<Quindle>";
    blocks.push_back ({ "deep nesting", makeBlock (deep) });

    // One root with 200 empty children makes 202 '<', more markup than the reader accepts.
    std::string siblings = "<Quindle sliceSize=\"8\">";
    for (int i = 0; i < 200; ++i)
        siblings += "<a/>";
    siblings += "</Quindle>";
    blocks.push_back ({ "too much markup", makeBlock (siblings) });

    return blocks;
}

TEST (StateBlock, BadBlocksLeaveTheDefaultsOfTheRestore)
{
    const auto defaults = test::describeDefaults();
    // Written once and reused for every bad block.
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "song.mid");

    for (const auto& bad : makeBadBlocks())
    {
        SCOPED_TRACE (bad.what);
        // read alone must return an element exactly for the blocks marked as parsing.
        EXPECT_EQ (StateBlock::read (bad.block.getData(), (int) bad.block.getSize()) != nullptr, bad.parses);

        // A processor holding a changed state and a MIDI file goes back to the restore's defaults.
        QuindleAudioProcessor processor;
        processor.state.sliceSize->setValue (16.0f);
        processor.state.presetName = "Before";
        test::loadIntoState (processor.state, fixture);

        processor.setStateInformation (bad.block.getData(), (int) bad.block.getSize());
        EXPECT_EQ (test::describeState (processor.state), defaults);
    }
}

TEST (StateBlock, NullDataReadsAsNothing)
{
    // A null pointer gives no element, even with a nonzero size.
    EXPECT_EQ (StateBlock::read (nullptr, 100), nullptr);

    QuindleAudioProcessor processor;
    processor.state.presetName = "Before";
    // Restoring from nothing still resets the state: the preset name goes back to the default,
    // Untitled.
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (processor.state.presetName, "Untitled");
}

TEST (StateBlock, TagInAnyLetterCaseIsAccepted)
{
    // The tag is matched regardless of letter case, and its attributes are then read as usual.
    for (const char* tag : { "quindle", "QUINDLE", "qUiNdLe" })
    {
        SCOPED_TRACE (tag);
        QuindleAudioProcessor processor;
        const auto block = makeBlock (std::string ("<") + tag + " sliceSize=\"8\" presetName=\"Lower\"/>");
        processor.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_FLOAT_EQ (processor.state.sliceSize->getValue(), 8.0f);
        EXPECT_EQ (processor.state.presetName, "Lower");
    }
}

TEST (StateBlock, InvalidUtf8InsideAValueIsReadWithoutHarm)
{
    // Bytes that are not UTF-8 end the text or the value wherever they end; nothing is read
    // beyond the block.
    for (const char* value : { "\xff\xfe\xc3", "\xf0", "abc\xe2\x82" })
    {
        // Each value holds bytes that do not form whole UTF-8 characters; the element must still
        // read, and the attribute before the value must keep its value.
        auto block = makeBlock (std::string ("<Quindle sliceSize=\"8\" presetName=\"") + value + "\"/>");
        const auto xml = StateBlock::read (block.getData(), (int) block.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getIntAttribute ("sliceSize"), 8);

        // The same with the last byte of the text at the very end of the block.
        auto cut = makeBlock (std::string ("<Quindle sliceSize=\"8\"/>") + value);
        // The bad bytes now follow the element, and the last byte is dropped, so the text runs to
        // the block's end with no closing zero.
        cut.setSize (cut.getSize() - 1);
        EXPECT_NE (StateBlock::read (cut.getData(), (int) cut.getSize()), nullptr);
    }
}

TEST (StateBlock, AFewSiblingsAndAnXmlDeclarationStillParse)
{
    // Markup below the limit is parsed as a whole document: children are ignored by the restore.
    const auto block = makeBlock (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quindle sliceSize=\"8\"><a/><b>text</b></Quindle>");
    const auto xml = StateBlock::read (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("sliceSize"), 8);
    EXPECT_EQ (xml->getNumChildElements(), 0) << "the content is checked, not kept";
}

TEST (StateBlock, TheBlockTheFrameworkNeverFinishesLeavesTheDefaults)
{
    // A processing instruction followed by text inside an unclosed element: the framework's XML
    // parser loops on it for ever. Restored by the host, and loaded as a preset.
    const test::Watchdog watchdog (120000, test::failTheRun ("the restore of the 18-byte block"));
    // 8 header bytes plus a length of 10, which covers the 9-character text and its zero byte: 18
    // bytes.
    const juce::MemoryBlock endless ("VC2!\x0a\0\0\0<a><?x?>a\0", 18);
    ASSERT_EQ (endless, makeBlock ("<a><?x?>a", 10)); // the length counts the zero byte

    const auto defaults = test::describeDefaults();
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "song.mid");

    QuindleAudioProcessor processor;
    processor.state.sliceSize->setValue (16.0f);
    test::loadIntoState (processor.state, fixture);
    // The host's restore path.
    processor.setStateInformation (endless.getData(), (int) endless.getSize());
    EXPECT_EQ (test::describeState (processor.state), defaults);

    // The same bytes are written as a preset file, so that the preset manager's load path is
    // tested as well.
    ASSERT_TRUE (getPresetsFolder().createDirectory());
    const auto preset = getPresetsFolder().getChildFile ("Endless.qdl");
    ASSERT_TRUE (preset.replaceWithData (endless.getData(), endless.getSize()));
    // The list is refreshed so that the new file can be found by name.
    processor.presetManager->refreshPresetList();
    processor.state.sliceSize->setValue (16.0f);
    test::loadIntoState (processor.state, fixture);

    processor.presetManager->loadPreset ("Endless");
    // The preset still counts as loaded by its name, even though its contents leave the defaults.
    EXPECT_EQ (processor.presetManager->getCurrentPresetName(), "Endless");
    EXPECT_EQ (test::describeState (processor.state), defaults);
    preset.deleteFile();
}

TEST (StateBlock, ANameOfManyEscapedAmpersandsRestores)
{
    // 640,000 ampersands are written as as many entities: a block of 3.2 MB.
    const test::Watchdog watchdog (120000, test::failTheRun ("the restore of 640,000 entities"));
    // Each '&' is written as a five-byte entity, which the size check below relies on.
    const auto name = juce::String::repeatedString ("&", 640000);

    juce::XmlElement element ("Quindle");
    element.setAttribute ("sliceSize", 8);
    element.setAttribute ("presetName", name);
    juce::MemoryBlock block;
    StateBlock::write (element, block);
    ASSERT_GT (block.getSize(), 5u * 640000u);

    QuindleAudioProcessor processor;
    processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_FLOAT_EQ (processor.state.sliceSize->getValue(), 8.0f);
    // The whole name, all 640,000 characters, comes back.
    EXPECT_TRUE (processor.state.presetName == name);
}

} // namespace bf
