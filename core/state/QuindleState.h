#pragma once

#include "core/engine/ProcessContext.h"
#include "core/midi/IndexedSequence.h"
#include "core/midi/NoteSequence.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"
#include "core/parameters/NonNormalisedParameterFloat.h"
#include "core/state/InstanceTempFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace bf
{

/** Everything of one plug-in instance that outlives an audio block: the eleven parameters, the
    track and channel flags, the loaded MIDI file with its note sequence and time index, the saved
    text form of the file, the preset name, the browsing folder, the per-block record that the
    processor hands to the engine, and the shared settings file.

    The state broadcasts a change at the end of every reset and passes on every change of the
    track and channel flags, so that the editor refreshes its filters. */
class QuindleState final : public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    explicit QuindleState (const juce::String& tag);
    ~QuindleState() override;

    //==============================================================================
    /** Back to the state of a new instance: folders created, MIDI cleared, flags to their defaults,
        parameters to their defaults (created when parametersExist is false, kept otherwise so that
        widgets holding them keep working). The preset name becomes empty when clearPresetName is
        true, else "Untitled". */
    void reset (bool parametersExist, bool clearPresetName);

    /** Creates the eleven parameters, in table order. */
    void createParameters();

    /** The file name (with extension) of midiPath: the text after its last path separator. */
    juce::String getMidiFileName() const;

    /** Rebuilds everything that derives from sourceMidiFile: the note sequence and its index, the
        saved text of the file, the copy for the "Source" tile; with resetChannelSelection true every
        track flag is switched on and exactly the channels the file uses. */
    void reloadMidi (bool resetChannelSelection);

    /** With resetChannelSelection true: every track on, and channel c on exactly when the loaded
        file uses it. With false nothing is touched. */
    void updateChannelFlags (bool resetChannelSelection);

    /** Passes on a change of the track or channel flags. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    /** The state element: tag stateTag, and in a fixed order the name and version, every parameter,
        the MIDI path, the file's decimal text and byte count, the browsing folder, the preset name
        and its edited flag, every track flag and every channel flag. */
    juce::XmlElement createStateXml() const;

    /** Applies an element written by createStateXml: nothing happens for nullptr or another tag
        (letter case aside); absent attributes take their defaults; the MIDI file is rebuilt from
        its decimal text and the saved track and channel selection stays. */
    void loadStateXml (const juce::XmlElement* xml);

    /** The MIDI part of loadStateXml: path, decimal text and byte count, and the file rebuilt from
        them when the text is not empty and the count at least 1. */
    void loadMidiAttributes (const juce::XmlElement* xml);

    //==============================================================================
    /** The settings object shared by every instance of this plug-in in the process, with the
        storage options applied. */
    juce::ApplicationProperties& getAppProperties();
    int getGUIMainPanelWidth();
    int getGUIMainPanelHeight();
    /** The folder the MIDI browser opens in: the last browsed one while it exists, else the
        factory MIDI folder. */
    juce::File getBrowseStartFolder() const;

    //==============================================================================
    // Parameters, in table order.
    std::shared_ptr<NonNormalisedParameterFloat> sliceBank;
    std::shared_ptr<NonNormalisedParameterFloat> sliceSize;
    std::shared_ptr<NonNormalisedParameterFloat> sliceShift;
    std::shared_ptr<NonNormalisedParameterFloat> sliceTempo;
    std::shared_ptr<NonNormalisedParameterFloat> customSampleRate;
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> useCustomSampleRate;
    std::shared_ptr<NonNormalisedParameterFloat> customBaseTempo;
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> useCustomBaseTempo;
    std::shared_ptr<NonNormalisedParameterFloat> transposeSemitones;
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> useChannelSum;
    std::shared_ptr<AudioParameterBoolChangeBroadcaster> useInternalSound;

    juce::String midiPath;
    juce::String midiBinaryDataString;
    int midiBinaryDataSize = 0;

    juce::File factoryMidiFolder;
    juce::File lastBrowsedDirectory;

    static constexpr int kNumTrackFlags = 100;
    static constexpr int kNumChannelFlags = 16;
    static constexpr bool kTrackFlagDefault = true;
    static constexpr bool kChannelFlagDefault = false;
    AudioParamBoolGroup trackFlags;
    AudioParamBoolGroup channelFlags;

    /** The width of the time index's buckets in beats. */
    static constexpr double kBucketWidthBeats = 0.125;

    juce::MidiFile sourceMidiFile;
    IndexedSequence indexedSequence;
    NoteSequence sliceSnapshot;
    ProcessContext processContext;

    juce::String sourceCopyPath;
    /** This instance's own folder for the files it writes (the rewrite, the source copy and the
        current slice); they are deleted when the state ends. */
    InstanceTempFolder tempFolder;
    const juce::String stateTag;
    juce::String presetName;

    static constexpr bool kPresetWasLeftEditedDefault = true;
    bool presetWasLeftEdited = kPresetWasLeftEditedDefault;

private:
    bool listeningToFlags = false;
    juce::SharedResourcePointer<juce::ApplicationProperties> appProperties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuindleState)
};

} // namespace bf
