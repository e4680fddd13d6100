#include "core/processor/QuindleProcessor.h"

#include "core/presets/PresetManager.h"
#include "core/state/PluginConstants.h"
#include "core/state/StateBlock.h"

namespace bf
{

void QuindleProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const juce::ScopedLock lock (stateLock);

    juce::XmlElement xml (kPluginName);

    if (presetManager != nullptr)
        presetManager->getStateXml (xml);
    else
        xml = state.createStateXml();

    StateBlock::write (xml, destData);
}

void QuindleProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const juce::ScopedLock lock (stateLock);

    state.reset (true, false);
    // engine ready := false (wired with the engine)
    const auto xml = StateBlock::read (data, sizeInBytes);
    state.loadStateXml (xml.get());
    reloadEngine();
    updateFromParameters();
}

} // namespace bf
