#include "core/state/DecimalText.h"

#include "core/midi/NoteOffMatching.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace bf
{
namespace
{
bool isTokenSeparator (char c) noexcept { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

/** The low 8 bits of what atoi gives for the token [begin, end): blanks of the C locale skipped,
    an optional sign, then decimal digits; a value beyond the range of a long saturates at its
    limit, as strtol (and with it atoi) does. Projects saved by every earlier version were read
    back this way, so odd tokens keep giving the bytes they always gave. */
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

/** tokenByte for the writer's tokens of one to three digits, without a branch per character;
    the four bytes at begin must be readable (the separator after the token is one of them). */
juce::uint8 shortTokenValue (const char* begin, const char* end) noexcept
{
    const auto length = static_cast<unsigned> (end - begin);

    if (length - 1u >= 3u)
        return tokenByte (begin, end);

    // Each byte minus '0' when it is a digit; a byte is a digit exactly when that is 9 or less.
    const auto offsets = juce::ByteOrder::littleEndianInt (begin) ^ 0x30303030u;
    const auto tokenBytes = (juce::uint32{ 1 } << (8u * length)) - 1u;
    const auto notDigit = (offsets | ((offsets & 0x7f7f7f7fu) + 0x76767676u)) & 0x80808080u & tokenBytes;

    if (notDigit != 0)
        return tokenByte (begin, end);

    // The digits moved up so that the last one is byte 2 (absent leading digits count as 0).
    const auto digits = (offsets & tokenBytes) << (8u * (3u - length));
    const auto number = (digits & 0xffu) * 100u + ((digits >> 8) & 0xffu) * 10u + ((digits >> 16) & 0xffu);
    return static_cast<juce::uint8> (number & 0xffu);
}

/** The index of the lowest set bit of bits, which must not be 0. */
inline int lowestSetBit (std::uint64_t bits) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_ctzll (bits);
#else
    int index = 0;

    for (; (bits & 1u) == 0; bits >>= 1)
        ++index;

    return index;
#endif
}

/** The high bit of each byte of x set exactly when that byte is 0. */
constexpr std::uint64_t zeroBytes (std::uint64_t x) noexcept
{
    return ~(((x & 0x7f7f7f7f7f7f7f7full) + 0x7f7f7f7f7f7f7f7full) | x) & 0x8080808080808080ull;
}

/** Bit i set when byte i of the 64 at p is a separator. */
std::uint64_t separatorBits (const char* p) noexcept
{
    constexpr auto ones = 0x0101010101010101ull;
    std::uint64_t bits = 0;

    for (unsigned k = 0; k < 8; ++k)
    {
        const auto word = juce::ByteOrder::littleEndianInt64 (p + 8 * k);
        auto flags = zeroBytes (word ^ (ones * ' '));

        // Bytes below 0x20 (line feed, carriage return, tab among them) are rare: tested only then.
        const auto belowBlank =
            ~(((word & 0x7f7f7f7f7f7f7f7full) + ones * 0x60) | word) & 0x8080808080808080ull;

        if (belowBlank != 0)
            flags |= zeroBytes (word ^ (ones * '\n')) | zeroBytes (word ^ (ones * '\r'))
                     | zeroBytes (word ^ (ones * '\t'));

        // The high bit of byte j becomes bit j.
        bits |= (((flags >> 7) * 0x0102040810204080ull) >> 56) << (8 * k);
    }

    return bits;
}
} // namespace

//==============================================================================
juce::String dataStringFromBytes (const void* data, size_t size, int& numBytes)
{
    numBytes = 0;

    if (data == nullptr || size == 0 || size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return {};

    static const ByteTexts byteTexts;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    // The text is written once, straight into the string's own storage: its exact length first
    // (the last byte's blank is followed by "0 0"), then storage for it that this new string alone
    // holds, then the texts of the bytes. Each is copied as four bytes; the last copy's spare bytes
    // land where "0 0" goes.
    size_t textLength = 3;

    for (size_t i = 0; i < size; ++i)
        textLength += byteTexts.entries[bytes[i]].length;

    juce::String text;
    text.preallocateBytes (textLength);
    char* const start = text.getCharPointer().getAddress();
    char* out = start;

    for (size_t i = 0; i < size; ++i)
    {
        const auto& entry = byteTexts.entries[bytes[i]];
        std::memcpy (out, entry.text.data(), 4);
        out += entry.length;
    }

    std::memcpy (out, "0 0", 3);
    out[3] = 0;
    jassert (out + 3 == start + textLength);

    numBytes = static_cast<int> (size);
    return text;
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

    // The separators are found 64 bytes at a time; every separator ends a token, and the token
    // after the last separator ends with the text. Tokens after the first count are ignored.
    for (size_t blockStart = 0; index < count; blockStart += 64)
    {
        const auto* const block = raw + blockStart;
        const bool isLastBlock = textLength - blockStart < 64;
        std::uint64_t bits = 0;

        if (isLastBlock)
        {
            for (size_t i = 0; block + i < end; ++i)
                if (isTokenSeparator (block[i]))
                    bits |= std::uint64_t{ 1 } << i;
        }
        else
        {
            bits = separatorBits (block);
        }

        for (; bits != 0 && index < count; bits &= bits - 1)
        {
            const auto* const separator = block + lowestSetBit (bits);
            bytes[index++] = shortTokenValue (tokenStart, separator);
            tokenStart = separator + 1;
        }

        if (isLastBlock)
        {
            if (index < count)
                bytes[index] = tokenByte (tokenStart, end);

            break;
        }
    }
}

juce::MidiFile midiFileFromDataString (const juce::String& text, int numBytes)
{
    juce::MemoryBlock bytes;
    bytesFromDataString (text, bytes, numBytes);

    // Complete, partial or empty: whatever the reader makes of the bytes is restored.
    juce::MidiFile file;
    juce::MemoryInputStream stream (bytes, false);
    readMidiFileWithMatchedNoteOffs (stream, file);
    return file;
}

} // namespace bf
