/*
 * Reads and writes the state blobs a host gets from VST3 and VST2 plug-ins, peeling off the header
 * layers to reach the plug-in's own bytes and wrapping new bytes back into them. For VST3 the host
 * state is JUCE's binary-wrapped XML, whose IComponent element holds base64 of a VstW header
 * followed by a CcnK/FBCh bank. That bank's chunk ends with JUCE's private data: a zero word, a
 * ValueTree holding the bypass flag, the tree's length and a magic string. For VST2 the host state
 * is the bank itself. pluginBytesFromHostState and withPluginBytes choose the path by PluginKind.
 * The parse functions collect every mismatch in the problems list and return nothing when they
 * added any, so a caller sees all faults at once.
 */
#include "tests/host/FormatState.h"

#include "tests/host/Vst3ClassId.h"

namespace bf::host
{

namespace
{
// The VstW header is four big-endian words: magic, header size, version and bypass flag.
constexpr int vstwHeaderSize = 16;
// The bank header runs to byte 160, and its last word, at 156, holds the chunk's size; the chunk
// follows it.
constexpr int bankHeaderSize = 160;
constexpr int bankChunkSizeOffset = 156;
// The magic is both the ValueTree's type and the chunk's last bytes; 15 is its length without the
// terminating zero, so the trailer is written and matched without that zero.
constexpr const char* privateDataMagic = "JUCEPrivateData";
constexpr int privateDataMagicSize = 15;

// There is no bounds check, so offset + 4 must lie inside bytes; parse makes sure of this by
// checking the size against the fixed header first.
juce::uint32 readBigEndian (const juce::MemoryBlock& bytes, size_t offset)
{
    return juce::ByteOrder::bigEndianInt (static_cast<const char*> (bytes.getData()) + offset);
}

void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value)
{
    out.writeIntBigEndian ((int) value);
}

/** Checks that a big-endian field holds the expected value; adds a problem when not. */
bool expectField (const juce::MemoryBlock& bytes,
                  size_t offset,
                  juce::uint32 expected,
                  const juce::String& what,
                  juce::StringArray& problems)
{
    // The result is returned as well as recorded, but the callers here ignore it and judge by how
    // much the problems list grew.
    const auto found = readBigEndian (bytes, offset);

    if (found == expected)
        return true;

    problems.add (what + " at byte " + juce::String ((juce::int64) offset) + " is " + hex32 (found)
                  + ", expected " + hex32 (expected));
    return false;
}

/** Splits JUCE's private data off the end of a VST3 chunk. */
juce::MemoryBlock splitPrivateData (const juce::MemoryBlock& chunk,
                                    std::optional<bool>& privateBypass,
                                    juce::StringArray& problems)
{
    const auto size = chunk.getSize();
    const auto* data = static_cast<const char*> (chunk.getData());
    // The chunk ends as [plugin bytes][8 zero bytes][tree][8-byte little-endian tree size][magic],
    // so the trailer is 15 + 8 = 23 bytes.
    const size_t trailer = (size_t) privateDataMagicSize + 8;

    // The chunk also needs room for the zero word; a shorter chunk, or one not ending in the
    // magic, is taken as the plug-in's alone, with no problem recorded.
    if (size < trailer + 8
        || std::memcmp (data + size - privateDataMagicSize, privateDataMagic, privateDataMagicSize) != 0)
        return chunk; // written without private data: all of it is the plug-in's

    const auto treeSize = (juce::uint64) juce::ByteOrder::littleEndianInt64 (data + size - trailer);

    // The tree must fit between the zero word and the trailer; a 100-byte chunk leaves at most 100
    // - 23 - 8 = 69 bytes for it.
    if (treeSize > size - trailer - 8)
    {
        problems.add ("JUCE's private data claims " + juce::String ((juce::int64) treeSize)
                      + " bytes in a chunk of " + juce::String ((juce::int64) size));
        return chunk;
    }

    // Walks back from the trailer: with 100 bytes and a 20-byte tree, the tree starts at 57, the
    // zero word sits at 49 to 56 and the plug-in owns bytes 0 to 48.
    const auto treeStart = size - trailer - (size_t) treeSize;
    const auto pluginSize = treeStart - 8;

    if (juce::ByteOrder::littleEndianInt64 (data + pluginSize) != 0)
        problems.add ("the word before JUCE's private data is not zero");

    // An empty tree leaves privateBypass unset, and write then falls back to the VstW flag.
    if (treeSize > 0)
    {
        const auto tree = juce::ValueTree::readFromData (data + treeStart, (size_t) treeSize);

        // Needs both the tree type and a Bypass property; otherwise the recorded problem makes
        // parse fail, even though the bytes were split.
        if (tree.hasType (privateDataMagic) && tree.hasProperty ("Bypass"))
            privateBypass = (bool) tree.getProperty ("Bypass");
        else
            problems.add ("JUCE's private data does not hold the bypass flag");
    }

    return juce::MemoryBlock (data, pluginSize);
}
} // namespace

//==============================================================================
std::optional<Vst3ComponentState> Vst3ComponentState::parse (const juce::MemoryBlock& bytes,
                                                             juce::StringArray& problems)
{
    const auto size = bytes.getSize();

    // Only the fixed 176 bytes are checked here, and every later fixed-offset read lies inside
    // them.
    if (size < (size_t) (vstwHeaderSize + bankHeaderSize))
    {
        problems.add ("component state of " + juce::String ((juce::int64) size)
                      + " bytes is shorter than its " + juce::String (vstwHeaderSize + bankHeaderSize)
                      + "-byte header");
        return std::nullopt;
    }

    // Only problems added by this call decide the result; earlier entries in the list do not.
    const auto problemsBefore = problems.size();
    Vst3ComponentState state;

    expectField (bytes, 0, fourCharCode ("VstW"), "VstW magic", problems);
    expectField (bytes, 4, 8, "VstW header size", problems);
    expectField (bytes, 8, 1, "VstW version", problems);

    // Any non-zero word counts as bypassed, but only 0 and 1 pass as valid.
    const auto bypassWord = readBigEndian (bytes, 12);
    state.bypassed = bypassWord != 0;

    if (bypassWord > 1)
        problems.add ("VstW bypass flag is " + hex32 (bypassWord));

    const size_t bank = vstwHeaderSize;
    expectField (bytes, bank + 0, fourCharCode ("CcnK"), "bank magic", problems);
    expectField (bytes, bank + 8, fourCharCode ("FBCh"), "bank chunk magic", problems);
    expectField (bytes, bank + 12, 2, "bank version", problems);

    state.fxId = readBigEndian (bytes, bank + 16);
    state.fxVersion = (juce::int32) readBigEndian (bytes, bank + 20);

    // Program count, current program and the reserved bytes are all zero in a chunk bank.
    for (size_t offset = 24; offset < (size_t) bankChunkSizeOffset; offset += 4)
    {
        if (readBigEndian (bytes, bank + offset) != 0)
        {
            problems.add ("bank bytes 24 to 155 (programs and reserved) are not zero, first at byte "
                          + juce::String ((juce::int64) offset) + ": the chunk size is not at byte 156");
            break;
        }
    }

    const auto chunkSize = (size_t) readBigEndian (bytes, bank + bankChunkSizeOffset);
    // chunkRoom is what actually follows the header. A size field that disagrees is a problem, and
    // the copy below takes the smaller of the two so it never reads past the end.
    const auto chunkRoom = size - bank - bankHeaderSize;

    if (chunkSize != chunkRoom)
        problems.add ("chunk size at bank byte 156 is " + juce::String ((juce::int64) chunkSize) + " but "
                      + juce::String ((juce::int64) chunkRoom) + " bytes follow byte 160");

    // The bank's byte size counts everything after its first two words: 160 - 8 header bytes plus
    // the chunk, so a 40-byte chunk gives 192.
    expectField (
        bytes, bank + 4, (juce::uint32) (bankHeaderSize - 8 + chunkRoom), "bank byte size", problems);

    const juce::MemoryBlock chunk (static_cast<const char*> (bytes.getData()) + bank + bankHeaderSize,
                                   juce::jmin (chunkSize, chunkRoom));
    state.pluginBytes = splitPrivateData (chunk, state.privateBypass, problems);

    if (problems.size() > problemsBefore)
        return std::nullopt;

    return state;
}

// Builds the layers from the inside out: first the chunk with its private data, since the bank
// header needs the chunk's size, then the VstW and bank headers.
juce::MemoryBlock Vst3ComponentState::write() const
{
    juce::MemoryOutputStream chunk;
    chunk << pluginBytes;
    // This is the zero word that splitPrivateData checks between the plug-in bytes and the tree.
    chunk.writeInt64 (0);

    juce::MemoryOutputStream tree;
    juce::ValueTree privateData (privateDataMagic);
    // When no private bypass was read, the VstW bypass flag is used, so both flags agree.
    privateData.setProperty ("Bypass", privateBypass.value_or (bypassed), nullptr);
    privateData.writeToStream (tree);

    chunk << tree.getMemoryBlock();
    chunk.writeInt64 ((juce::int64) tree.getDataSize());
    chunk.write (privateDataMagic, privateDataMagicSize);

    juce::MemoryOutputStream out;
    writeBigEndian (out, fourCharCode ("VstW"));
    writeBigEndian (out, 8);
    writeBigEndian (out, 1);
    writeBigEndian (out, bypassed ? 1u : 0u);

    writeBigEndian (out, fourCharCode ("CcnK"));
    writeBigEndian (out, (juce::uint32) (bankHeaderSize - 8 + chunk.getDataSize()));
    writeBigEndian (out, fourCharCode ("FBCh"));
    writeBigEndian (out, 2);
    writeBigEndian (out, fxId);
    writeBigEndian (out, (juce::uint32) fxVersion);
    // Zero-fills the program count, current program and reserved bytes, 132 bytes from bank offset
    // 24, so the chunk size lands at 156.
    out.writeRepeatedByte (0, (size_t) (bankChunkSizeOffset - 24));
    writeBigEndian (out, (juce::uint32) chunk.getDataSize());
    out << chunk.getMemoryBlock();
    return out.getMemoryBlock();
}

// Returns nothing when the blob is not JUCE's XML wrapper, lacks IComponent or holds invalid
// base64; it records no problem, and its callers add their own.
std::optional<juce::MemoryBlock> Vst3ComponentState::fromHostState (const juce::MemoryBlock& hostState)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr)
        return std::nullopt;

    const auto* component = xml->getChildByName ("IComponent");

    if (component == nullptr)
        return std::nullopt;

    juce::MemoryBlock bytes;

    if (!bytes.fromBase64Encoding (component->getAllSubText()))
        return std::nullopt;

    return bytes;
}

// Keeps every other element of the host state. An unreadable state starts a fresh VST3PluginState
// root, and a missing IComponent is created.
juce::MemoryBlock Vst3ComponentState::replaceInHostState (const juce::MemoryBlock& hostState,
                                                          const juce::MemoryBlock& componentState)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> ("VST3PluginState");

    auto* component = xml->getChildByName ("IComponent");

    if (component == nullptr)
        component = xml->createNewChildElement ("IComponent");

    // Removes the old text so the new base64 is the element's only content.
    component->deleteAllChildElements();
    component->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

//==============================================================================
std::optional<Vst2ChunkBank> Vst2ChunkBank::parse (const juce::MemoryBlock& hostState,
                                                   juce::StringArray& problems)
{
    // Unlike the VST3 bank, this one has no VstW header in front, and its version must be 1. The
    // program count is kept rather than required to be zero, and bytes 28 to 155 are not checked.
    const auto size = hostState.getSize();

    if (size < (size_t) bankHeaderSize)
    {
        problems.add ("VST2 state of " + juce::String ((juce::int64) size) + " bytes is shorter than the "
                      + juce::String (bankHeaderSize) + "-byte bank header");
        return std::nullopt;
    }

    const auto problemsBefore = problems.size();
    Vst2ChunkBank bank;

    expectField (hostState, 0, fourCharCode ("CcnK"), "bank magic", problems);
    expectField (hostState, 8, fourCharCode ("FBCh"), "bank chunk magic", problems);
    expectField (hostState, 12, 1, "bank version", problems);

    bank.fxId = readBigEndian (hostState, 16);
    bank.fxVersion = (juce::int32) readBigEndian (hostState, 20);
    bank.numPrograms = (juce::int32) readBigEndian (hostState, 24);

    const auto chunkSize = (size_t) readBigEndian (hostState, bankChunkSizeOffset);
    const auto chunkRoom = size - bankHeaderSize;

    if (chunkSize != chunkRoom)
        problems.add ("chunk size at byte 156 is " + juce::String ((juce::int64) chunkSize) + " but "
                      + juce::String ((juce::int64) chunkRoom) + " bytes follow byte 160");

    bank.pluginBytes = juce::MemoryBlock (static_cast<const char*> (hostState.getData()) + bankHeaderSize,
                                          juce::jmin (chunkSize, chunkRoom));

    if (problems.size() > problemsBefore)
        return std::nullopt;

    return bank;
}

// Mirrors parse: 128 zero bytes follow the program count, filling bytes 28 to 155.
juce::MemoryBlock Vst2ChunkBank::write() const
{
    juce::MemoryOutputStream out;
    writeBigEndian (out, fourCharCode ("CcnK"));
    writeBigEndian (out, (juce::uint32) (bankHeaderSize - 8 + pluginBytes.getSize()));
    writeBigEndian (out, fourCharCode ("FBCh"));
    writeBigEndian (out, 1);
    writeBigEndian (out, fxId);
    writeBigEndian (out, (juce::uint32) fxVersion);
    writeBigEndian (out, (juce::uint32) numPrograms);
    out.writeRepeatedByte (0, (size_t) (bankChunkSizeOffset - 28));
    writeBigEndian (out, (juce::uint32) pluginBytes.getSize());
    out << pluginBytes;
    return out.getMemoryBlock();
}

//==============================================================================
std::optional<juce::MemoryBlock> pluginBytesFromHostState (PluginKind kind,
                                                           const juce::MemoryBlock& hostState,
                                                           juce::StringArray& problems)
{
    if (kind == PluginKind::vst2)
    {
        if (auto bank = Vst2ChunkBank::parse (hostState, problems))
            return bank->pluginBytes;

        return std::nullopt;
    }

    // A failed unwrap records one general problem here, because fromHostState records none.
    const auto component = Vst3ComponentState::fromHostState (hostState);

    if (!component.has_value())
    {
        problems.add ("the VST3 host state holds no readable component state");
        return std::nullopt;
    }

    if (auto state = Vst3ComponentState::parse (*component, problems))
        return state->pluginBytes;

    return std::nullopt;
}

// Reparses the existing state so that the id, version, program count or bypass flags carry over;
// only the plug-in's bytes change.
std::optional<juce::MemoryBlock> withPluginBytes (PluginKind kind,
                                                  const juce::MemoryBlock& hostState,
                                                  const juce::MemoryBlock& pluginBytes,
                                                  juce::StringArray& problems)
{
    if (kind == PluginKind::vst2)
    {
        auto bank = Vst2ChunkBank::parse (hostState, problems);

        if (!bank.has_value())
            return std::nullopt;

        bank->pluginBytes = pluginBytes;
        return bank->write();
    }

    const auto component = Vst3ComponentState::fromHostState (hostState);

    if (!component.has_value())
    {
        problems.add ("the VST3 host state holds no readable component state");
        return std::nullopt;
    }

    auto state = Vst3ComponentState::parse (*component, problems);

    if (!state.has_value())
        return std::nullopt;

    state->pluginBytes = pluginBytes;
    return Vst3ComponentState::replaceInHostState (hostState, state->write());
}

// Adds no zero padding, so 1 shows as 0x1.
juce::String hex32 (juce::uint32 value) { return "0x" + juce::String::toHexString ((juce::int64) value); }

// Gives the size plus up to the first 24 bytes in space-separated hex, with " ..." when more
// follow.
juce::String describeBytes (const juce::MemoryBlock& bytes)
{
    const auto shown = juce::jmin ((size_t) 24, bytes.getSize());
    auto text = juce::String ((juce::int64) bytes.getSize()) + " bytes";

    if (shown > 0)
        text << " [" << juce::String::toHexString (bytes.getData(), (int) shown, 1)
             << (shown < bytes.getSize() ? " ..." : "") << "]";

    return text;
}

// Shows printable ASCII as is and other bytes as dots. The range is clamped to the block, so a
// negative offset or a length past the end only shortens the text.
juce::String excerpt (const juce::MemoryBlock& bytes, juce::int64 offset, int length)
{
    juce::String text;
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());

    for (auto i = juce::jmax ((juce::int64) 0, offset);
         i < juce::jmin ((juce::int64) bytes.getSize(), offset + length);
         ++i)
        text << (data[i] >= 0x20 && data[i] < 0x7f ? (char) data[i] : '.');

    return text;
}

// Returns the first differing index at or after from. When the common part matches, the shorter
// length marks the difference, so 10 and 12 matching bytes give 10; -1 means the rest is
// identical.
juce::int64 firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b, juce::int64 from)
{
    const auto common = (juce::int64) juce::jmin (a.getSize(), b.getSize());
    const auto* x = static_cast<const juce::uint8*> (a.getData());
    const auto* y = static_cast<const juce::uint8*> (b.getData());

    for (auto i = juce::jmax ((juce::int64) 0, from); i < common; ++i)
        if (x[i] != y[i])
            return i;

    return a.getSize() == b.getSize() ? -1 : common;
}

} // namespace bf::host
