#include "core/state/StateBlock.h"

#include "core/state/StateElementReader.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace bf
{
namespace StateBlock
{
namespace
{
/** The length of the well-formed UTF-8 sequence at p (1 to 4 bytes), or 0 when the bytes there do
    not form one. */
int wellFormedSequenceLength (const unsigned char* p, const unsigned char* end) noexcept
{
    const unsigned first = p[0];

    if (first < 0x80)
        return 1;

    int length = 0;
    unsigned low = 0x80, high = 0xbf;

    // The second byte's range also excludes overlong forms, surrogates and code points past U+10FFFF.
    if (first >= 0xc2 && first <= 0xdf)
    {
        length = 2;
    }
    else if (first >= 0xe0 && first <= 0xef)
    {
        length = 3;
        low = first == 0xe0 ? 0xa0u : low;
        high = first == 0xed ? 0x9fu : high;
    }
    else if (first >= 0xf0 && first <= 0xf4)
    {
        length = 4;
        low = first == 0xf0 ? 0x90u : low;
        high = first == 0xf4 ? 0x8fu : high;
    }
    else
    {
        return 0;
    }

    if (end - p < length || p[1] < low || p[1] > high)
        return 0;

    for (int i = 2; i < length; ++i)
        if ((p[i] & 0xc0) != 0x80)
            return 0;

    return length;
}

/** The bytes as text. The framework's string and XML code steps over a multi-byte character by the
    length its first byte announces, without checking the bytes it skips, so every byte that is not
    part of a well-formed UTF-8 sequence becomes U+FFFD first; well-formed text is taken as it is. */
juce::String decodeUtf8 (const char* data, int size)
{
    const auto* begin = reinterpret_cast<const unsigned char*> (data);
    const auto* end = begin + size;
    const auto* p = begin;

    // Plain ASCII (all the state writer produces) is checked eight bytes at a time.
    for (std::uint64_t word; end - p >= 8; p += 8)
    {
        std::memcpy (&word, p, 8);

        if ((word & 0x8080808080808080ull) != 0)
            break;
    }

    for (int length; p < end && (length = wellFormedSequenceLength (p, end)) > 0;)
        p += length;

    if (p == end)
        return juce::String (juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + size));

    std::string text (data, static_cast<size_t> (p - begin));
    text.reserve (static_cast<size_t> (size) + 16);

    while (p < end)
    {
        const int length = wellFormedSequenceLength (p, end);

        if (length > 0)
        {
            text.append (reinterpret_cast<const char*> (p), static_cast<size_t> (length));
            p += length;
        }
        else
        {
            text.append ("\xef\xbf\xbd");
            ++p;
        }
    }

    return juce::String (juce::CharPointer_UTF8 (text.data()),
                         juce::CharPointer_UTF8 (text.data() + text.size()));
}

} // namespace

void write (const juce::XmlElement& element, juce::MemoryBlock& destination)
{
    destination.reset();

    {
        juce::MemoryOutputStream out (destination, false);
        out.writeInt (static_cast<int> (kMagic));
        out.writeInt (0);
        element.writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
        out.writeByte (0);
    }

    const auto textLength = static_cast<juce::uint32> (destination.getSize() - (kHeaderSize + 1));
    auto* lengthField = static_cast<char*> (destination.getData()) + 4;

    for (int i = 0; i < 4; ++i)
        lengthField[i] = static_cast<char> ((textLength >> (8 * i)) & 0xffu);
}

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= kHeaderSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != kMagic)
        return {};

    const auto declaredLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (declaredLength <= 0)
        return {};

    const auto textLength = juce::jmin (declaredLength, sizeInBytes - kHeaderSize);
    return StateElementReader::read (decodeUtf8 (bytes + kHeaderSize, textLength));
}
} // namespace StateBlock
} // namespace bf
