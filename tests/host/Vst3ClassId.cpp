/*
 * Rebuilds and reads VST3 class IDs. classIdReplacingVst2 writes 32 hex digits and parses them
 * pairwise into the 16 bytes. The two description functions hash any ClassId the way the header
 * describes. queryControllerClassId asks a loaded instance's VST3 component, reached through
 * JUCE's extensions visitor, for its controller's ID, and toHex prints an ID.
 */
#include "tests/host/Vst3ClassId.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor",
                                     "-Wshadow",
                                     "-Wconversion",
                                     "-Wsign-conversion",
                                     "-Wpedantic")
#include <pluginterfaces/vst/ivstcomponent.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace bf::host
{

ClassId classIdReplacingVst2 (juce::uint32 vst2UniqueId, const juce::String& pluginName, bool controllerClass)
{
    // The ID is written as text first and then read back as bytes, so build the same text.
    juce::String text = controllerClass ? "565345" : "565354"; // "VSE" / "VST"
    // The unique ID adds 8 digits to the 6 of the prefix, zero-padded: 0x1234 becomes "00001234".
    text << juce::String::toHexString ((juce::int64) vst2UniqueId).paddedLeft ('0', 8);

    const auto* name = pluginName.toRawUTF8();
    const auto nameLength = std::strlen (name);

    // Nine name bytes add 18 digits, so 6 + 8 + 18 = 32 digits, 16 bytes; shorter names are padded
    // with zero bytes, longer ones cut after the ninth byte.
    for (size_t i = 0; i < 9; ++i)
    {
        auto c = i < nameLength ? (juce::uint8) name[i] : (juce::uint8) 0;

        // Only ASCII capitals are lowered; any other byte, including UTF-8 multibyte bytes, passes
        // unchanged.
        if (c >= 'A' && c <= 'Z')
            c = (juce::uint8) (c + ('a' - 'A'));

        text << juce::String::toHexString ((int) c).paddedLeft ('0', 2);
    }

    jassert (text.length() == 32);

    ClassId id{};

    // Each two-digit pair becomes one byte: "56" gives 0x56.
    for (size_t i = 0; i < id.size(); ++i)
        id[i] = (juce::uint8) text.substring ((int) i * 2, (int) i * 2 + 2).getHexValue32();

    return id;
}

int descriptionUniqueIdFor (const ClassId& id)
{
    // JUCE hashes the four words as the VST3 SDK reads them on Linux: big-endian.
    juce::uint32 hash = 0;

    for (size_t word = 0; word < 4; ++word)
    {
        // Bytes 4w to 4w+3 form word w, the first of them most significant.
        const auto value = ((juce::uint32) id[word * 4] << 24) | ((juce::uint32) id[word * 4 + 1] << 16)
                           | ((juce::uint32) id[word * 4 + 2] << 8) | (juce::uint32) id[word * 4 + 3];
        // Unsigned arithmetic wraps modulo 2^32 before the final cast to int.
        hash = hash * 31 + value;
    }

    return (int) hash;
}

int descriptionDeprecatedUidFor (const ClassId& id)
{
    // The VST3 SDK's class ID is an array of plain chars, which are signed here: every byte
    // enters the hash sign-extended.
    juce::uint32 hash = 0;

    for (auto byte : id)
        hash = hash * 31 + (juce::uint32) (juce::int32) (juce::int8) byte;

    return (int) hash;
}

std::optional<ClassId> queryControllerClassId (juce::AudioPluginInstance& instance)
{
    struct Visitor final : juce::ExtensionsVisitor
    {
        // Only a VST3 client sets the component; for other formats it stays null.
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        Steinberg::Vst::IComponent* component = nullptr;
    };

    Visitor visitor;
    instance.getExtensions (visitor);

    if (visitor.component == nullptr)
        return std::nullopt;

    Steinberg::TUID tuid{};

    if (visitor.component->getControllerClassId (tuid) != Steinberg::kResultOk)
        return std::nullopt;

    ClassId id{};

    for (size_t i = 0; i < id.size(); ++i)
        id[i] = (juce::uint8) tuid[i];

    return id;
}

juce::String toHex (const ClassId& id)
{
    // A separator interval of 0 puts no spaces between the byte pairs.
    return juce::String::toHexString (id.data(), (int) id.size(), 0).toUpperCase();
}

juce::uint32 fourCharCode (const char (&code)[5])
{
    // "abcd" gives 0x61626364; the fifth array element, the terminator, is not read.
    return ((juce::uint32) (juce::uint8) code[0] << 24) | ((juce::uint32) (juce::uint8) code[1] << 16)
           | ((juce::uint32) (juce::uint8) code[2] << 8) | (juce::uint32) (juce::uint8) code[3];
}

} // namespace bf::host
