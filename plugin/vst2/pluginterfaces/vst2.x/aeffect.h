// VST 2.4 interface for JUCE's VST2 plug-in wrapper and plug-in host, built on the
// free FST headers from Debian's fst-dev package.
//
// FST reconstructs the interface from observation and leaves some names as placeholders: values
// it has not established, and two structs with a shape that differs from what JUCE reads and
// writes. JUCE relies on those names, so this layer hides FST's placeholders (by renaming them
// while FST's header is read) and declares them with the values and layouts that VST2 hosts use:
// - VstSpeakerArrangement: FST has a flexible speakers[] array, while JUCE allocates, copies and
//   writes the arrangement with eight speakers inline; with FST's layout a host that queries the
//   bus layout writes past the end of the allocation.
// - VstPinProperties: FST lacks the 48 reserved bytes at the end, into which JUCE's 9-byte short
//   labels spill.
// - the pin flags (FST gives 0, so hosts never see a stereo or active output) and the opcodes for
//   the MIDI channel counts, bypass, tail size, keyboard focus, I/O and display changes.
// JUCE's VST2 host also declares `struct AEffect` itself, so FST's effect struct takes that name.
#pragma once

#ifndef FST_DONT_DEPRECATE_UNKNOWN
#define FST_DONT_DEPRECATE_UNKNOWN
#endif

#define _fstEffect AEffect
#define VstSpeakerArrangement QuindleFstSpeakerArrangementPlaceholder
#define VstPinProperties QuindleFstPinPropertiesPlaceholder
#define kVstPinIsActive QuindleFstPinIsActivePlaceholder
#define kVstPinIsStereo QuindleFstPinIsStereoPlaceholder
#define kVstPinUseSpeaker QuindleFstPinUseSpeakerPlaceholder
#define effGetNumMidiInputChannels QuindleFstGetNumMidiInputChannelsPlaceholder
#define effGetNumMidiOutputChannels QuindleFstGetNumMidiOutputChannelsPlaceholder
#define effSetBypass QuindleFstSetBypassPlaceholder
#define effGetTailSize QuindleFstGetTailSizePlaceholder
#define effKeysRequired QuindleFstKeysRequiredPlaceholder
#define audioMasterIOChanged QuindleFstIOChangedPlaceholder
#define audioMasterUpdateDisplay QuindleFstUpdateDisplayPlaceholder

#include <pluginterfaces/fst/fst.h>

#undef _fstEffect
#undef VstSpeakerArrangement
#undef VstPinProperties
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef effSetBypass
#undef effGetTailSize
#undef effKeysRequired
#undef audioMasterIOChanged
#undef audioMasterUpdateDisplay

#ifndef QUINDLE_VST2_LAYER_DEFINED
#define QUINDLE_VST2_LAYER_DEFINED

struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[8];
    char future[48];
};

enum
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

// Opcodes keep the enumeration types FST declares for them, so that code storing them in
// variables of those types compiles.
constexpr t_fstHostOpcode audioMasterIOChanged = static_cast<t_fstHostOpcode> (13);
constexpr t_fstHostOpcode audioMasterUpdateDisplay = static_cast<t_fstHostOpcode> (42);
constexpr t_fstPluginOpcode effSetBypass = static_cast<t_fstPluginOpcode> (44);
constexpr t_fstPluginOpcode effGetTailSize = static_cast<t_fstPluginOpcode> (52);
constexpr t_fstPluginOpcode effKeysRequired = static_cast<t_fstPluginOpcode> (57);
constexpr t_fstPluginOpcode effGetNumMidiInputChannels = static_cast<t_fstPluginOpcode> (78);
constexpr t_fstPluginOpcode effGetNumMidiOutputChannels = static_cast<t_fstPluginOpcode> (79);

static_assert (sizeof (VstSpeakerProperties) == 112, "a speaker record is 112 bytes");
static_assert (sizeof (VstPinProperties) == 128, "a pin record is 128 bytes");
#endif
