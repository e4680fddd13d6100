#include "core/processor/QuindleProcessor.h"

#include "core/parameters/ParameterFunctions.h"
#include "core/presets/PresetManager.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"
#include "core/state/SliceExport.h"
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
    engine.setReady (false);
    const auto xml = StateBlock::read (data, sizeInBytes);
    state.loadStateXml (xml.get());
    reloadEngine();
    updateFromParameters();
}

juce::String QuindleProcessor::createSlicedMidiFile()
{
    // The engine hands out an empty slice while the slice is being rewritten; then nothing is
    // written and the earlier file stays.
    state.sliceSnapshot = engine.getCurrentSlice();

    if (state.sliceSnapshot.isEmpty())
        return {};

    SliceExportSettings settings;
    settings.transposeSemitones = state.transposeSemitones->getValue();
    settings.tempoFactor = state.sliceTempo->getValue();
    settings.holdMode = engine.isHold();
    settings.sumToChannelOne = isOn (*state.useChannelSum);

    auto file = createSliceExportFile (state.sliceSnapshot, state.trackFlags, state.channelFlags, settings);
    return state.tempFolder.writeMidiFile (kSlicedMidiFileName, file).getFullPathName();
}

} // namespace bf
