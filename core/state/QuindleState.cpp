#include "core/state/QuindleState.h"

#include "core/state/DataFolders.h"
#include "core/state/MidiFiles.h"
#include "core/state/ParameterTable.h"
#include "core/state/PluginConstants.h"
#include "core/state/SettingsFile.h"
#include "core/state/StateXml.h"
#include "platform/Platform.h"

namespace bf
{
namespace
{
/** Deletes the instance's earlier source copy (at previousPath) unless keptName is its name or it
    carries one of the fixed names, so that loading file after file leaves one copy, not many. */
void deleteEarlierSourceCopy (InstanceTempFolder& folder,
                              const juce::String& previousPath,
                              const juce::String& keptName)
{
    if (previousPath.isEmpty())
        return;

    const auto name = juce::File (previousPath).getFileName();

    if (name != keptName && name != kTempBinaryMidiFileName && name != kSlicedMidiFileName)
        folder.deleteFile (name);
}
} // namespace

QuindleState::QuindleState (const juce::String& tag)
    : factoryMidiFolder (getFactoryMidiFolder())
    , trackFlags (kNumTrackFlags, "track", "Track ", kTrackFlagDefault)
    , channelFlags (kNumChannelFlags, "channel", "Channel ", kChannelFlagDefault)
    , stateTag (tag)
    , presetName (kUntitledName)
{
    reset (false, false);
}

QuindleState::~QuindleState()
{
    trackFlags.removeChangeListener (this);
    channelFlags.removeChangeListener (this);
    getAppProperties().saveIfNeeded();
}

//==============================================================================
void QuindleState::reset (bool parametersExist, bool clearPresetName)
{
    createFolders();

    midiPath = {};
    midiBinaryDataString = {};
    midiBinaryDataSize = 0;

    factoryMidiFolder = getFactoryMidiFolder();
    lastBrowsedDirectory = juce::File();

    presetName = clearPresetName ? juce::String() : kUntitledName;
    presetWasLeftEdited = kPresetWasLeftEditedDefault;

    trackFlags.setAll (kTrackFlagDefault);
    channelFlags.setAll (kChannelFlagDefault);

    sourceMidiFile.clear();
    indexedSequence.clear();
    indexedSequence.setBucketWidth (kBucketWidthBeats);
    sliceSnapshot.clear();
    processContext.reset();
    deleteEarlierSourceCopy (tempFolder, sourceCopyPath, {});
    sourceCopyPath = {};

    if (parametersExist)
    {
        for (const auto& row : kParameterTable)
        {
            auto* parameter = parameterOf (*this, row);
            parameter->setValue (parameter->getDefaultValue());
        }
    }
    else
    {
        createParameters();
    }

    // Registered once: a reset may run on the host's thread (a state restore), where the listener
    // lists must not change while the message thread delivers messages.
    if (!listeningToFlags)
    {
        trackFlags.addChangeListener (this);
        channelFlags.addChangeListener (this);
        listeningToFlags = true;
    }

    sendChangeMessage();
}

void QuindleState::createParameters()
{
    for (const auto& row : kParameterTable)
        createParameter (*this, row);
}

juce::String QuindleState::getMidiFileName() const
{
    if (midiPath.isEmpty())
        return {};

    return platform::textAfterLastSeparator (midiPath);
}

void QuindleState::reloadMidi (bool resetChannelSelection)
{
    indexedSequence.loadFromMidiFile (sourceMidiFile);

    // The saved text is the framework's type-1 rewrite of the file, also left on disk as
    // "tempBinaryMidi.mid" in this instance's folder; it is made from the written bytes themselves,
    // so a temporary file that cannot be written never loses the MIDI file.
    const auto bytes = midiFileToBytes (sourceMidiFile);
    tempFolder.writeFile (kTempBinaryMidiFileName, bytes.getData(), bytes.getSize());
    midiBinaryDataString = dataStringFromBytes (bytes.getData(), bytes.getSize(), midiBinaryDataSize);

    // The same bytes under the file's own name for the "Source" tile; without a usable name (no
    // path, or a restored path ending in "..") there is no copy.
    const auto fileName = getMidiFileName();
    const auto previousCopyPath = sourceCopyPath;
    sourceCopyPath = isPlainFileName (fileName)
                         ? tempFolder.writeFile (fileName, bytes.getData(), bytes.getSize()).getFullPathName()
                         : juce::String();
    deleteEarlierSourceCopy (tempFolder, previousCopyPath, juce::File (sourceCopyPath).getFileName());

    updateChannelFlags (resetChannelSelection);
}

void QuindleState::updateChannelFlags (bool resetChannelSelection)
{
    if (!resetChannelSelection)
        return;

    trackFlags.setAll (true);

    const bool hasNotes = indexedSequence.hasBuckets();
    const auto& usedChannels = indexedSequence.getSequence().getInfo().getChannels();

    for (int channel = 1; channel <= kNumChannelFlags; ++channel)
    {
        const bool used =
            hasNotes && std::find (usedChannels.begin(), usedChannels.end(), channel) != usedChannels.end();
        channelFlags.getFlag (channel - 1)->switchTo (used);
    }
}

void QuindleState::changeListenerCallback (juce::ChangeBroadcaster*) { sendChangeMessage(); }

//==============================================================================
juce::ApplicationProperties& QuindleState::getAppProperties()
{
    applySettingsOptions (*appProperties);
    return *appProperties;
}

int QuindleState::getGUIMainPanelWidth() { return bf::getGUIMainPanelWidth (getAppProperties()); }

int QuindleState::getGUIMainPanelHeight() { return bf::getGUIMainPanelHeight (getAppProperties()); }

juce::File QuindleState::getBrowseStartFolder() const
{
    return bf::getBrowseStartFolder (lastBrowsedDirectory, factoryMidiFolder);
}

} // namespace bf
