#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>

namespace bf::host
{

/** A VST3 class ID as its 16 bytes. */
using ClassId = std::array<juce::uint8, 16>;

/** The class ID that JUCE's VST3 wrapper gives a plug-in built to replace a VST2 plug-in
    (JUCE_VST3_CAN_REPLACE_VST2): the bytes of the hex text "VST" or "VSE" (processor or
    controller class), the VST2 unique ID as 8 hex digits and the first nine bytes of the
    lower-cased plug-in name (zero-padded), in that order on Linux. A VST3 host that knows
    the VST2 plug-in recognises its replacement by these IDs. */
ClassId
    classIdReplacingVst2 (juce::uint32 vst2UniqueId, const juce::String& pluginName, bool controllerClass);

/** The two numbers that JUCE's VST3 host stores in a PluginDescription for a class ID:
    uniqueId hashes the ID's four 32-bit words, deprecatedUid its sixteen bytes. */
int descriptionUniqueIdFor (const ClassId& id);
int descriptionDeprecatedUidFor (const ClassId& id);

/** The controller class ID that a loaded VST3 plug-in's component names (what a VST3 host
    creates the edit controller from); empty when the instance is not a VST3 plug-in. */
std::optional<ClassId> queryControllerClassId (juce::AudioPluginInstance& instance);

/** The ID as 32 upper-case hex digits. */
juce::String toHex (const ClassId& id);

/** Four ASCII characters as a big-endian 32-bit code, the way plug-in codes are written. */
juce::uint32 fourCharCode (const char (&code)[5]);

} // namespace bf::host
