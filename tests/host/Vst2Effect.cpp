#include "tests/host/Vst2Effect.h"

#include <cstddef>
#include <cstdint>

// The VST2 interface headers go into their own namespace, as in JUCE's VST2 host, so that their
// names cannot meet JUCE's.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

namespace bf::host
{

int vst2MonoType() { return Vst2::kSpeakerArrMono; }
int vst2StereoType() { return Vst2::kSpeakerArrStereo; }

Vst2ArrangementLayout getVst2ArrangementLayout()
{
    Vst2ArrangementLayout layout;
    layout.arrangementSize = sizeof (Vst2::VstSpeakerArrangement);
    layout.speakersOffset = offsetof (Vst2::VstSpeakerArrangement, speakers);
    layout.speakerSize = sizeof (Vst2::VstSpeakerProperties);
    return layout;
}

namespace
{
/** The AEffect behind a VST2 instance loaded by JUCE's host, or nullptr. */
Vst2::AEffect* getEffect (juce::AudioPluginInstance& instance)
{
    struct Visitor final : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override
        {
            effect = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr());
        }

        Vst2::AEffect* effect = nullptr;
    };

    Visitor visitor;
    instance.getExtensions (visitor);
    return visitor.effect;
}
} // namespace

std::optional<Vst2OutputArrangement> queryVst2OutputArrangement (juce::AudioPluginInstance& instance)
{
    auto* effect = getEffect (instance);

    if (effect == nullptr)
        return std::nullopt;

    Vst2::VstSpeakerArrangement* input = nullptr;
    Vst2::VstSpeakerArrangement* output = nullptr;

    const auto answer = effect->dispatcher (
        effect, Vst2::effGetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output, 0.0f);

    if (answer == 0 || output == nullptr)
        return std::nullopt;

    Vst2OutputArrangement result;
    result.type = output->type;
    result.numChannels = output->numChannels;

    for (int i = 0; i < juce::jlimit (0, 8, output->numChannels); ++i)
        result.speakerTypes.add (output->speakers[i].type);

    return result;
}

std::optional<Vst2MidiChannels> queryVst2MidiChannels (juce::AudioPluginInstance& instance)
{
    // The opcode numbers that VST 2.4 hosts send; the VST2 headers may not name them.
    constexpr int getNumMidiInputChannels = 78;
    constexpr int getNumMidiOutputChannels = 79;

    auto* effect = getEffect (instance);

    if (effect == nullptr)
        return std::nullopt;

    Vst2MidiChannels channels;
    channels.inputs = effect->dispatcher (effect, getNumMidiInputChannels, 0, 0, nullptr, 0.0f);
    channels.outputs = effect->dispatcher (effect, getNumMidiOutputChannels, 0, 0, nullptr, 0.0f);
    return channels;
}

} // namespace bf::host
