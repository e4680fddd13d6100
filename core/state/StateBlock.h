#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace bf
{

/** The binary form of the state element that the host keeps in its project and that preset
    files hold byte for byte, all integers little-endian:

        offset 0      4 bytes   the magic "VC2!" (0x21324356)
        offset 4      4 bytes   N, the length of the XML text in bytes (block size minus 9)
        offset 8      N bytes   the element as one line of UTF-8 XML, without an XML declaration
        offset 8 + N  1 byte    0 */
namespace StateBlock
{
constexpr juce::uint32 kMagic = 0x21324356;
constexpr int kHeaderSize = 8;

/** Replaces the content of destination with the block of the element. */
void write (const juce::XmlElement& element, juce::MemoryBlock& destination);

/** The element of a block, or nullptr when the block cannot be read: it has 8 bytes or fewer, a
    wrong magic, a length N of 0 or less (read as a signed number), or text that does not parse as
    an XML document. The text read is the first min(N, size - 8) bytes after the header, up to its
    first zero byte; bytes that are not UTF-8 become U+FFFD. The element is read by
    StateElementReader: what the framework's XML parser gives for the text, in time linear in it,
    with its refusals (a document type, too much markup) and without the framework's endless loop.
    Never reads outside data[0, sizeInBytes). */
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
} // namespace StateBlock

} // namespace bf
