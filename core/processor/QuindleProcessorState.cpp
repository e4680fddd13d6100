/*
 * Saves the plug-in's state into the host's memory block, restores it from one, and writes the
 * current slice as a MIDI file for dragging out, alongside plain getters and setters for state
 * fields. Every method holds stateLock, so a restore never runs while another thread reads or
 * writes the same fields. A save goes preset manager (or state) to XML to StateBlock; a restore
 * goes StateBlock to XML to state, then engine and parameters.
 */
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

    // With a preset manager it adds to the named element; without one the whole element is
    // replaced by the state's own XML.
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
    // The engine is marked not ready before the state is replaced, and is reloaded only once all
    // of the XML is loaded.
    engine.setReady (false);
    const auto xml = StateBlock::read (data, sizeInBytes);
    state.loadStateXml (xml.get());
    reloadEngine();
    updateFromParameters();
}

juce::String QuindleProcessor::createSlicedMidiFile()
{
    // The snapshot, the flags and the temporary folder are the state's, which a restore replaces.
    const juce::ScopedLock lock (stateLock);

    // The engine hands out an empty slice while the slice is being rewritten; then nothing is
    // written and the earlier file stays.
    state.sliceSnapshot = engine.getCurrentSlice();

    if (state.sliceSnapshot.isEmpty())
        return {};

    // The settings are read under the same lock as the snapshot, so they come from the same state
    // as the slice.
    SliceExportSettings settings;
    settings.transposeSemitones = state.transposeSemitones->getValue();
    settings.tempoFactor = state.sliceTempo->getValue();
    settings.holdMode = engine.isHold();
    settings.sumToChannelOne = isOn (*state.useChannelSum);

    auto file = createSliceExportFile (state.sliceSnapshot, state.trackFlags, state.channelFlags, settings);
    // The path comes back even if writing failed; it is empty only when there is no instance
    // folder or the name is not plain.
    return state.tempFolder.writeMidiFile (kSlicedMidiFileName, file).getFullPathName();
}

//==============================================================================
juce::String QuindleProcessor::getPresetName() const
{
    // A restore can replace these fields on another thread, so each read and write here holds the
    // lock.
    const juce::ScopedLock lock (stateLock);
    return state.presetName;
}

void QuindleProcessor::setPresetName (const juce::String& name)
{
    const juce::ScopedLock lock (stateLock);
    state.presetName = name;
}

juce::String QuindleProcessor::getMidiPath() const
{
    const juce::ScopedLock lock (stateLock);
    return state.midiPath;
}

juce::String QuindleProcessor::getMidiFileName() const
{
    const juce::ScopedLock lock (stateLock);
    return state.getMidiFileName();
}

juce::File QuindleProcessor::getBrowseStartFolder() const
{
    const juce::ScopedLock lock (stateLock);
    return state.getBrowseStartFolder();
}

juce::File QuindleProcessor::getFactoryMidiFolder() const
{
    const juce::ScopedLock lock (stateLock);
    return state.factoryMidiFolder;
}

void QuindleProcessor::setLastBrowsedDirectory (const juce::File& folder)
{
    const juce::ScopedLock lock (stateLock);
    state.lastBrowsedDirectory = folder;
}

// Unlike getStateInformation, this leaves out the preset manager's XML.
juce::XmlElement QuindleProcessor::createStateXml() const
{
    const juce::ScopedLock lock (stateLock);
    return state.createStateXml();
}

} // namespace bf
