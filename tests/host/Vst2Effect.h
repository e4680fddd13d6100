#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace bf::host
{

/** The output arrangement a VST2 plug-in reports when a host asks for its speaker arrangement
    (the query that hosts make when they set or check a bus layout). */
struct Vst2OutputArrangement
{
    int type = 0;        // the VST2 arrangement type, see vst2MonoType/vst2StereoType
    int numChannels = 0; // as the plug-in reports it
    juce::Array<int> speakerTypes;
};

/** The VST2 arrangement type codes for mono and stereo, from the VST2 interface headers. */
int vst2MonoType();
int vst2StereoType();

/** The sizes the VST2 interface headers give the arrangement and a speaker. JUCE's VST2 code
    allocates an arrangement as the struct plus (channels - 8) further speakers, so the struct
    must hold eight speakers inline after its two 32-bit fields. */
struct Vst2ArrangementLayout
{
    size_t arrangementSize = 0;
    size_t speakersOffset = 0;
    size_t speakerSize = 0;

    bool holdsEightSpeakers() const noexcept { return arrangementSize >= speakersOffset + 8 * speakerSize; }
};

Vst2ArrangementLayout getVst2ArrangementLayout();

/** Asks the VST2 plug-in behind `instance` for its speaker arrangement directly through its
    dispatcher; empty when the instance is not a VST2 plug-in or the plug-in declines. */
std::optional<Vst2OutputArrangement> queryVst2OutputArrangement (juce::AudioPluginInstance& instance);

/** The MIDI input and output channel counts that the VST2 plug-in behind `instance` reports
    when a host asks with the VST 2.4 opcode numbers (78 and 79); empty when the instance is
    not a VST2 plug-in. */
struct Vst2MidiChannels
{
    juce::int64 inputs = 0;
    juce::int64 outputs = 0;
};

std::optional<Vst2MidiChannels> queryVst2MidiChannels (juce::AudioPluginInstance& instance);

} // namespace bf::host
