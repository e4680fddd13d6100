#include "core/state/QuindleState.h"

#include "core/state/DataFolders.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"
#include "core/state/SettingsFile.h"
#include "core/state/StateXml.h"
#include "platform/Platform.h"

namespace bf
{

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
    sourceCopyPath = {};

    if (parametersExist)
    {
        for (auto* parameter :
             std::initializer_list<juce::AudioProcessorParameter*>{ sliceBank.get(),
                                                                    sliceSize.get(),
                                                                    sliceShift.get(),
                                                                    sliceTempo.get(),
                                                                    customSampleRate.get(),
                                                                    useCustomSampleRate.get(),
                                                                    customBaseTempo.get(),
                                                                    useCustomBaseTempo.get(),
                                                                    transposeSemitones.get(),
                                                                    useChannelSum.get(),
                                                                    useInternalSound.get() })
            parameter->setValue (parameter->getDefaultValue());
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
    const auto makeFloat =
        [] (const char* id, const char* name, float min, float max, float interval, float def, bool wrap)
    {
        return std::make_shared<NonNormalisedParameterFloat> (
            id, name, juce::String(), min, max, interval, def, wrap);
    };

    const auto makeBool = [] (const char* id, const char* name, bool def)
    {
        return std::make_shared<AudioParameterBoolChangeBroadcaster> (
            id, name, def, juce::String(), nullptr, nullptr);
    };

    sliceBank = makeFloat ("sliceBank", "Bank #", 0.0f, 127.0f, 1.0f, 0.0f, true);
    sliceSize = makeFloat ("sliceSize", "Size", 0.125f, 128.0f, 1.0f, 4.0f, false);
    sliceShift = makeFloat ("sliceShift", "Shift", 0.0f, 5120.0f, 0.5f, 0.0f, true);
    sliceTempo = makeFloat ("sliceTempo", "Tempo X", 0.0f, 32.0f, 0.25f, 1.0f, false);
    customSampleRate =
        makeFloat ("customSampleRate", "Custom Sample Rate", 5.0f, 100000000.0f, 0.0f, 44100.0f, false);
    useCustomSampleRate = makeBool ("useCustomSampleRate", "Use Custom Sample Rate", false);
    customBaseTempo = makeFloat ("customBaseTempo", "Custom Base Tempo", 5.0f, 990.0f, 0.0f, 120.0f, false);
    useCustomBaseTempo = makeBool ("useCustomBaseTempo", "Use Custom Base Tempo", false);
    transposeSemitones = makeFloat ("transposeSemitones", "Transpose", -48.0f, 48.0f, 1.0f, 0.0f, false);
    useChannelSum = makeBool ("useChannelSum", "Sum to Midi Channel 1", false);
    useInternalSound = makeBool ("useInternalSound", "Use Internal Sound", true);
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
    // "tempBinaryMidi.mid"; it is made from the written bytes themselves, so a temporary file that
    // cannot be written (or that another instance rewrites meanwhile) never loses the MIDI file.
    const auto bytes = midiFileToBytes (sourceMidiFile);
    writeTempFile (kTempBinaryMidiFileName, bytes.getData(), bytes.getSize());
    midiBinaryDataString = dataStringFromBytes (bytes.getData(), bytes.getSize(), midiBinaryDataSize);

    // The same bytes under the file's own name for the "Source" tile; without a usable name (no
    // path, or a restored path ending in "..") there is no copy.
    const auto fileName = getMidiFileName();
    sourceCopyPath = isPlainFileName (fileName)
                         ? writeTempFile (fileName, bytes.getData(), bytes.getSize()).getFullPathName()
                         : juce::String();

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
