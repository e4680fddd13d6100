#pragma once

#include "tests/host/HostSession.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace bf::host
{

/** The plug-in's own state bytes as they travel inside each format's wrapping, read and written
    at byte level so that the host sees exactly what the plug-in wrappers produce and consume.

    VST3: JUCE's host stores a "VST3PluginState" XML element whose "IComponent" child holds the
    component state in base64. JUCE's VST3 wrapper, when it replaces a VST2 plug-in, writes that
    component state as a 16-byte "VstW" header (header size 8, version 1, bypass flag) followed
    by an fxb bank: "CcnK", byte size, "FBCh", version 2, the VST2 ID, the plug-in version, the
    program count and current program, 124 reserved bytes, the chunk size at byte 156 and the
    chunk from byte 160. The chunk is the plug-in's own bytes followed by JUCE's private data
    (a zero 64-bit word, a "JUCEPrivateData" value tree with the bypass flag, the tree's size as
    a little-endian 64-bit word and the text "JUCEPrivateData").

    VST2: JUCE's host stores an fxb chunk bank itself: "CcnK", byte size, "FBCh", version 1, the
    VST2 ID, the plug-in version, the program count, 128 reserved bytes, the chunk size at byte
    156 and the plug-in's own bytes from byte 160. All numbers in both banks are big-endian. */
struct Vst3ComponentState
{
    bool bypassed = false;
    juce::uint32 fxId = 0;
    juce::int32 fxVersion = 0;
    juce::MemoryBlock pluginBytes;
    std::optional<bool> privateBypass; // the bypass flag in JUCE's private data, if present

    /** Reads a component state, adding every deviation from the layout above to `problems`. */
    static std::optional<Vst3ComponentState> parse (const juce::MemoryBlock& bytes,
                                                    juce::StringArray& problems);

    /** Writes the layout above (with JUCE's private data holding the bypass flag). */
    juce::MemoryBlock write() const;

    /** The component state inside a state block of JUCE's VST3 host. */
    static std::optional<juce::MemoryBlock> fromHostState (const juce::MemoryBlock& hostState);

    /** A copy of a VST3 host state block with its component state replaced. */
    static juce::MemoryBlock replaceInHostState (const juce::MemoryBlock& hostState,
                                                 const juce::MemoryBlock& componentState);
};

struct Vst2ChunkBank
{
    juce::uint32 fxId = 0;
    juce::int32 fxVersion = 0;
    juce::int32 numPrograms = 0;
    juce::MemoryBlock pluginBytes;

    /** Reads a state block of JUCE's VST2 host, adding every deviation to `problems`. */
    static std::optional<Vst2ChunkBank> parse (const juce::MemoryBlock& hostState,
                                               juce::StringArray& problems);

    /** Writes a state block that JUCE's VST2 host can restore. */
    juce::MemoryBlock write() const;
};

/** The plug-in's own bytes inside a state block of JUCE's host for the given format. */
std::optional<juce::MemoryBlock> pluginBytesFromHostState (PluginKind kind,
                                                           const juce::MemoryBlock& hostState,
                                                           juce::StringArray& problems);

/** A state block of JUCE's host for the given format holding `pluginBytes`: `hostState` (a block
    the same host wrote for an instance of that format) with its plug-in bytes replaced, so that
    everything around them stays as the format writes it. Adds to `problems` and gives nothing
    when `hostState` cannot be read. */
std::optional<juce::MemoryBlock> withPluginBytes (PluginKind kind,
                                                  const juce::MemoryBlock& hostState,
                                                  const juce::MemoryBlock& pluginBytes,
                                                  juce::StringArray& problems);

/** A 32-bit value as "0x" and its hex digits, without leading zeros. */
juce::String hex32 (juce::uint32 value);

/** A printable summary of a byte block: its size and first bytes. */
juce::String describeBytes (const juce::MemoryBlock& bytes);

/** Up to `length` bytes from `offset` as text, with every unprintable byte shown as '.'. */
juce::String excerpt (const juce::MemoryBlock& bytes, juce::int64 offset, int length);

/** The first byte offset from `from` on at which two blocks differ, or -1 when they agree there. */
juce::int64 firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b, juce::int64 from = 0);

} // namespace bf::host
