/*
 * Writes and reads the plug-in's state block. makeElement turns StateSettings into a Quindle
 * element, and makeBlock frames its single-line text with a magic, a length and a trailing 0 byte.
 * readBlock undoes the framing on a block the plug-in wrote, recording every deviation as a
 * problem string rather than stopping. midiBytesOf then recovers the MIDI file bytes from the
 * element's decimal text.
 */
#include "tests/host/StateBlockText.h"

namespace bf::host::StateBlockText
{

namespace
{
constexpr const char* magic = "VC2!";
// The four magic bytes plus the four-byte length field; the text starts at this offset.
constexpr int headerSize = 8;
} // namespace

juce::String decimalText (const juce::MemoryBlock& bytes)
{
    // Written into a stream: appending to a juce::String measures the whole text on every append,
    // which takes minutes for a file of a few megabytes.
    juce::MemoryOutputStream text (bytes.getSize() * 4 + 8);

    for (size_t i = 0; i < bytes.getSize(); ++i)
        text << (int) static_cast<juce::uint8> (bytes[i]) << ' ';

    // For the bytes 77 and 84 the text is "77 84 0 0"; midiBytesOf checks for this closing pair.
    text << "0 0";
    return text.toString();
}

std::unique_ptr<juce::XmlElement> makeElement (const StateSettings& settings)
{
    auto element = std::make_unique<juce::XmlElement> ("Quindle");
    element->setAttribute ("name", "Quindle");
    element->setAttribute ("version", "1.0.0");
    // Bank, shift and tempo factor are fixed at 0, 0 and 1, so only the slice size varies between
    // states.
    element->setAttribute ("sliceBank", 0);
    element->setAttribute ("sliceSize", settings.sliceSize);
    element->setAttribute ("sliceShift", 0);
    element->setAttribute ("sliceTempo", 1);
    element->setAttribute ("midiPath", settings.midiPath);

    // An empty file writes an empty string and a size of 0, which midiBytesOf reports as a state
    // without a MIDI file.
    if (settings.midiFile.isEmpty())
    {
        element->setAttribute ("midiBinaryDataString", juce::String());
        element->setAttribute ("midiBinaryDataSize", 0);
    }
    else
    {
        element->setAttribute ("midiBinaryDataString", decimalText (settings.midiFile));
        element->setAttribute ("midiBinaryDataSize", (int) settings.midiFile.getSize());
    }

    element->setAttribute ("presetName", settings.presetName);
    element->setAttribute ("presetWasLeftEdited", 0);
    element->setAttribute ("useInternalSound", settings.internalSound ? 1 : 0);

    // The attributes are named channel0 to channel15, with index 0 standing for MIDI channel 1.
    for (int channel = 0; channel < 16; ++channel)
        element->setAttribute ("channel" + juce::String (channel),
                               settings.channels[(size_t) channel] ? 1 : 0);

    return element;
}

juce::MemoryBlock makeBlock (const juce::XmlElement& element)
{
    // Single line and no XML declaration, which readBlock checks for.
    const auto text = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto utf8Size = text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out;
    out.write (magic, 4);
    // The length counts only the UTF-8 text, not the final 0 byte, so a block is 8 + length + 1
    // bytes; 100 bytes of text give a 109-byte block.
    out.writeInt ((int) utf8Size); // little-endian
    out.write (text.toRawUTF8(), utf8Size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock makeBlock (const StateSettings& settings) { return makeBlock (*makeElement (settings)); }

std::unique_ptr<juce::XmlElement> readBlock (const juce::MemoryBlock& block, juce::StringArray& problems)
{
    const auto size = block.getSize();
    const auto* data = static_cast<const char*> (block.getData());

    // A block of at most 8 bytes has no room for text, so reading stops here. Every later check
    // only adds a problem and lets reading go on.
    if (size <= (size_t) headerSize)
    {
        problems.add ("a state block of " + juce::String ((juce::int64) size) + " bytes");
        return nullptr;
    }

    if (std::memcmp (data, magic, 4) != 0)
        problems.add ("the block starts with " + juce::String::toHexString (data, 4) + ", not \"VC2!\"");

    const auto length = (juce::int64) juce::ByteOrder::littleEndianInt (data + 4);

    if (length != (juce::int64) size - 9)
        problems.add ("the length field says " + juce::String (length) + " in a block of "
                      + juce::String ((juce::int64) size) + " bytes (expected the size minus 9)");

    if (data[size - 1] != 0)
        problems.add ("the block does not end in a 0 byte");

    // Takes the smaller of the length field and the room before the final byte, so a length field
    // larger than the block does not make the read run past it.
    const auto text =
        juce::String::fromUTF8 (data + headerSize, (int) juce::jmin (length, (juce::int64) size - 9));

    if (text.startsWith ("<?xml"))
        problems.add ("the text starts with an XML declaration");

    if (text.containsAnyOf ("\r\n"))
        problems.add ("the text is not one line");

    auto element = juce::parseXML (text);

    if (element == nullptr)
        problems.add ("the text is not XML: \"" + text.substring (0, 60) + "\"");
    else if (!element->hasTagName ("Quindle"))
        problems.add ("the element is <" + element->getTagName() + ">, not <Quindle>");

    // The element is returned even when its tag is wrong. It is null only when the text does not
    // parse or the block is too short.
    return element;
}

std::optional<juce::MemoryBlock> midiBytesOf (const juce::XmlElement& element, juce::StringArray& problems)
{
    // A missing size attribute reads as -1 and so counts as no MIDI file.
    const auto count = element.getIntAttribute ("midiBinaryDataSize", -1);
    const auto text = element.getStringAttribute ("midiBinaryDataString");

    if (count <= 0 || text.isEmpty())
    {
        problems.add ("the state holds no MIDI file (count " + juce::String (count) + ", "
                      + juce::String (text.length()) + " characters of text)");
        return std::nullopt;
    }

    juce::StringArray tokens;
    tokens.addTokens (text, " ", {});

    // For a count of 3, "1 2 3 0 0" passes. A mismatch is only reported, and the loop below still
    // converts the tokens that are there.
    if (tokens.size() != count + 2 || tokens[count] != "0" || tokens[count + 1] != "0")
        problems.add ("the decimal text holds " + juce::String (tokens.size()) + " numbers for a count of "
                      + juce::String (count) + " (expected the count plus a final \"0 0\")");

    // Zero-filled, so when the text holds fewer numbers than the count, the bytes past them stay
    // 0.
    juce::MemoryBlock bytes ((size_t) count, true);

    for (int i = 0; i < juce::jmin (count, tokens.size()); ++i)
    {
        const auto& token = tokens[i];
        const auto value = token.getIntValue();

        // A token that is empty, not all digits, or above 255 aborts the whole read, unlike the
        // count mismatch above.
        if (!token.containsOnly ("0123456789") || value > 255 || token.isEmpty())
        {
            problems.add ("number " + juce::String (i) + " of the decimal text is \"" + token + "\"");
            return std::nullopt;
        }

        bytes[(size_t) i] = (char) value;
    }

    return bytes;
}

} // namespace bf::host::StateBlockText
