#include "core/state/StateXml.h"

#include "core/parameters/ParameterFunctions.h"
#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace bf
{
namespace
{
bool isTokenSeparator (char c) noexcept { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

/** The low 8 bits of what atoi gives for the token [begin, end): blanks of the C locale skipped,
    an optional sign, then decimal digits; a value beyond the range of a long saturates at its
    limit, as strtol (and with it atoi) does. */
juce::uint8 tokenByte (const char* begin, const char* end) noexcept
{
    const char* p = begin;

    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;

    bool negative = false;

    if (p < end && (*p == '+' || *p == '-'))
        negative = (*p++ == '-');

    // The magnitude limit of a long: LONG_MAX, or one more for a negative number.
    const auto limit = static_cast<std::uint64_t> (std::numeric_limits<long>::max()) + (negative ? 1u : 0u);
    std::uint64_t magnitude = 0;
    bool saturated = false;

    for (; p < end && *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = static_cast<std::uint64_t> (*p - '0');

        if (saturated || magnitude > (limit - digit) / 10)
            saturated = true;
        else
            magnitude = magnitude * 10 + digit;
    }

    if (saturated)
        magnitude = limit;

    const auto value = negative ? (std::uint64_t{ 0 } - magnitude) : magnitude;
    return static_cast<juce::uint8> (value & 0xffu);
}

/** "0 " to "255 ": the text of every byte value with its blank, and its length. */
struct ByteTexts
{
    ByteTexts()
    {
        for (int value = 0; value < 256; ++value)
        {
            const auto text = std::to_string (value) + ' ';
            auto& entry = entries[static_cast<size_t> (value)];
            entry.length = static_cast<juce::uint8> (text.size());
            std::memcpy (entry.text.data(), text.data(), text.size());
        }
    }

    struct Entry
    {
        std::array<char, 4> text{};
        juce::uint8 length = 0;
    };

    std::array<Entry, 256> entries;
};
} // namespace

//==============================================================================
juce::String dataStringFromBytes (const void* data, size_t size, int& numBytes)
{
    numBytes = 0;

    if (data == nullptr || size == 0 || size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return {};

    static const ByteTexts byteTexts;

    const auto* bytes = static_cast<const juce::uint8*> (data);
    std::vector<char> text (size * 4 + 4);
    char* out = text.data();

    for (size_t i = 0; i < size; ++i)
    {
        const auto& entry = byteTexts.entries[bytes[i]];
        std::memcpy (out, entry.text.data(), 4);
        out += entry.length;
    }

    // The last byte's blank is followed by "0 0".
    std::memcpy (out, "0 0", 3);
    out += 3;

    numBytes = static_cast<int> (size);
    return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (out));
}

juce::String dataStringFromFile (const juce::File& file, int& numBytes)
{
    juce::MemoryBlock data;

    if (!file.loadFileAsData (data))
    {
        numBytes = 0;
        return {};
    }

    return dataStringFromBytes (data.getData(), data.getSize(), numBytes);
}

void bytesFromDataString (const juce::String& text, juce::MemoryBlock& destination, int numBytes)
{
    const char* raw = text.toRawUTF8();
    const auto textLength = std::strlen (raw);

    size_t count = numBytes > 0 ? static_cast<size_t> (numBytes) : 0;
    count = std::min ({ count, textLength + 1, static_cast<size_t> (kMaxMidiFileBytes) });

    destination.reset();
    destination.setSize (count, true);

    if (count == 0 || textLength == 0)
        return; // empty text holds no token at all

    auto* bytes = static_cast<juce::uint8*> (destination.getData());
    const char* const end = raw + textLength;
    const char* tokenStart = raw;
    size_t index = 0;
    juce::uint32 value = 0;

    // One pass over plain tokens (digits only, the writer's form); a token holding anything else,
    // or so many digits that a long could not hold it, is read again from its start as atoi reads it.
    constexpr std::ptrdiff_t kMaxPlainDigits = 18;

    for (const char* p = raw;; ++p)
    {
        const bool atEnd = p == end;
        const char c = atEnd ? ' ' : *p;
        const auto digit = static_cast<unsigned> (c - '0');

        if (digit < 10u)
        {
            value = (value * 10u + digit) & 0xffffu; // the low 16 bits keep the low 8 bits right
            continue;
        }

        if (isTokenSeparator (c) && p - tokenStart <= kMaxPlainDigits)
        {
            bytes[index++] = static_cast<juce::uint8> (value & 0xffu);
        }
        else
        {
            while (p < end && !isTokenSeparator (*p))
                ++p;

            bytes[index++] = tokenByte (tokenStart, p);
        }

        if (p == end || index == count)
            break;

        value = 0;
        tokenStart = p + 1;
    }
}

juce::MidiFile midiFileFromDataString (const juce::String& text, int numBytes)
{
    juce::MemoryBlock bytes;
    bytesFromDataString (text, bytes, numBytes);

    juce::MidiFile file;
    juce::MemoryInputStream stream (bytes, false);
    file.readFrom (stream, true);
    return file;
}

int readIntAttribute (const juce::XmlElement& xml, const juce::String& name, int fallback)
{
    if (!xml.hasAttribute (name))
        return fallback;

    auto p = xml.getStringAttribute (name).getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    juce::uint32 value = 0;

    for (;;)
    {
        const auto c = p.getAndAdvance();

        if (c < '0' || c > '9')
            break;

        value = value * 10u + static_cast<juce::uint32> (c - '0');
    }

    if (negative)
        value = 0u - value;

    // Two's complement reinterpretation of the wrapped value.
    juce::int32 result;
    std::memcpy (&result, &value, sizeof (result));
    return result;
}

//==============================================================================
juce::XmlElement QuindleState::createStateXml() const
{
    juce::XmlElement xml (stateTag);

    xml.setAttribute ("name", kPluginName);
    xml.setAttribute ("version", kPluginVersionText);

    ParameterFunctions::saveParameter (xml, *sliceBank);
    ParameterFunctions::saveParameter (xml, *sliceSize);
    ParameterFunctions::saveParameter (xml, *sliceShift);
    ParameterFunctions::saveParameter (xml, *sliceTempo);

    ParameterFunctions::saveString (xml, midiPath, "midiPath");
    ParameterFunctions::saveString (xml, midiBinaryDataString, "midiBinaryDataString");
    xml.setAttribute ("midiBinaryDataSize", midiBinaryDataSize);
    ParameterFunctions::saveString (xml, lastBrowsedDirectory.getFullPathName(), "lastBrowsedDirectory");
    ParameterFunctions::saveString (xml, presetName, "presetName");
    xml.setAttribute ("presetWasLeftEdited", presetWasLeftEdited ? 1 : 0);

    ParameterFunctions::saveParameter (xml, *customSampleRate);
    ParameterFunctions::saveParameter (xml, *useCustomSampleRate);
    ParameterFunctions::saveParameter (xml, *customBaseTempo);
    ParameterFunctions::saveParameter (xml, *useCustomBaseTempo);
    ParameterFunctions::saveParameter (xml, *transposeSemitones);
    ParameterFunctions::saveParameter (xml, *useChannelSum);
    ParameterFunctions::saveParameter (xml, *useInternalSound);

    trackFlags.saveToXml (xml);
    channelFlags.saveToXml (xml);

    return xml;
}

void QuindleState::loadStateXml (const juce::XmlElement* xml)
{
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    loadMidiAttributes (xml);

    if (xml->hasAttribute ("lastBrowsedDirectory"))
    {
        // A folder is a full path; anything else (a path of another system, say) names no folder.
        const auto path = xml->getStringAttribute ("lastBrowsedDirectory");
        lastBrowsedDirectory = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    }
    else
    {
        lastBrowsedDirectory = factoryMidiFolder;
    }

    ParameterFunctions::loadString (*xml, presetName, "presetName", kUntitledName);
    presetWasLeftEdited = xml->getBoolAttribute ("presetWasLeftEdited", kPresetWasLeftEditedDefault);

    ParameterFunctions::loadParameter (*xml, *sliceBank);
    ParameterFunctions::loadParameter (*xml, *sliceSize);
    ParameterFunctions::loadParameter (*xml, *sliceShift);
    ParameterFunctions::loadParameter (*xml, *sliceTempo);
    ParameterFunctions::loadParameter (*xml, *customSampleRate);
    ParameterFunctions::loadParameter (*xml, *useCustomSampleRate);
    ParameterFunctions::loadParameter (*xml, *customBaseTempo);
    ParameterFunctions::loadParameter (*xml, *useCustomBaseTempo);
    ParameterFunctions::loadParameter (*xml, *transposeSemitones);
    ParameterFunctions::loadParameter (*xml, *useChannelSum);
    ParameterFunctions::loadParameter (*xml, *useInternalSound);

    trackFlags.loadFromXml (*xml);
    channelFlags.loadFromXml (*xml);

    reloadMidi (false);
}

void QuindleState::loadMidiAttributes (const juce::XmlElement* xml)
{
    if (xml == nullptr || !xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    ParameterFunctions::loadString (*xml, midiPath, "midiPath", {});
    ParameterFunctions::loadString (*xml, midiBinaryDataString, "midiBinaryDataString", {});
    midiBinaryDataSize = readIntAttribute (*xml, "midiBinaryDataSize", 0);

    if (midiBinaryDataString.isNotEmpty() && midiBinaryDataSize >= 1)
        sourceMidiFile = midiFileFromDataString (midiBinaryDataString, midiBinaryDataSize);
}

} // namespace bf
