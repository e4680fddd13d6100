#pragma once

#include "core/engine/MidiSlicer.h"
#include "core/midi/MidiFileReader.h"
#include "core/midi/MidiInfo.h"
#include "core/midi/NoteSequence.h"
#include "core/state/QuindleState.h"
#include "core/synth/SineWaveSynthProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace bf
{

class PresetManager;

/** The processor proper: owns the plug-in state, the preview synthesiser and the preset manager,
    runs the audio block, copies parameter values into the engine every 33 ms, keeps the ranges of
    the bank and shift parameters in step with the loaded file, and saves and restores the host
    state. It broadcasts a change after every engine reload and whenever the slicing moved, so that
    the editor redraws. */
class QuindleProcessor : public juce::AudioProcessor,
                         public juce::ChangeBroadcaster,
                         public juce::ChangeListener,
                         public juce::Value::Listener,
                         public juce::Timer
{
public:
    QuindleProcessor (const BusesProperties& buses, bool withInternalSynth);
    ~QuindleProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Follows the bank, size, shift and transpose parameters: moves the maxima of the bank and
        shift parameters to the current number of banks and the current slice size. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    /** The internal-sound switch: turning it off stops every preview voice at once. */
    void valueChanged (juce::Value& value) override;
    void timerCallback() override;

    //==============================================================================
    /** Rebuilds the engine from the state under the reload lock, then broadcasts. */
    void reloadEngine();
    /** Loads the MIDI file at the path: the engine stops, the state takes the file and switches
        every track and exactly the file's channels on, and the engine reloads. A file that cannot
        be read as a MIDI file (readMidiFileIfReadable) changes nothing: the loaded song stays and
        keeps playing, and the result says why the file was not read. */
    MidiFileReadResult loadMidiFile (const juce::String& path);
    /** Copies the parameter values into the engine, the engine's progress into playbackProgress,
        and rebuilds the current slice; runs every 33 ms on the message thread. */
    void updateFromParameters();

    /** A copy of the engine's current slice; empty while the slice is being rewritten. */
    NoteSequence getCurrentSlice();
    /** Rebuilds the engine's current slice. */
    void updateCurrentSlice();
    /** True while the engine plays and the tempo factor is exactly 0. */
    bool isHoldModePlaying() const;
    /** The next audio block stops every note that sounds ("Notes off"). */
    void requestReset();
    /** The record of the loaded note sequence: ticks per quarter note, tracks, used channels. */
    MidiInfo getMidiInfo() const;

    /** True when this processor renders the outgoing notes through its preview synthesiser. */
    bool hasInternalSynth() const noexcept { return internalSynth; }

    /** The "Source" tile's file: the copy of the loaded file, or empty text without a file. */
    juce::String getSourceFilePath() const;

    //==============================================================================
    // The state's texts and folders as the window reads and writes them. A host may restore a
    // state on a thread of its own while the window's timers and refreshes run on the message
    // thread; a text read while another thread replaces it may read freed memory. Each of these
    // takes the lock a restore (and a save) holds, so the message thread waits for a restore in
    // progress and gets a copy of its own. Not for the audio thread, which must never wait.

    /** The state's preset name. */
    juce::String getPresetName() const;
    /** Sets the state's preset name. */
    void setPresetName (const juce::String& name);
    /** The full path of the loaded MIDI file as chosen or restored. */
    juce::String getMidiPath() const;
    /** The loaded MIDI file's name with its extension; empty without a file. */
    juce::String getMidiFileName() const;
    /** The folder the MIDI browser opens in (the state's getBrowseStartFolder). */
    juce::File getBrowseStartFolder() const;
    /** The root of the MIDI browser. */
    juce::File getFactoryMidiFolder() const;
    /** Remembers the folder the MIDI browser shows. */
    void setLastBrowsedDirectory (const juce::File& folder);
    /** The state element of the current state, as the host state and preset files hold it. */
    juce::XmlElement createStateXml() const;

    /** The lock that keeps a state restore, a state save and the calls above apart; for callers
        that change several parts of the state in one go on the message thread. */
    const juce::CriticalSection& getStateLock() const noexcept { return stateLock; }

    /** Writes the current slice, as it sounds, as "slicedMidi.mid" in this instance's own temporary
        folder for dragging out and returns the file's full path; empty text, writing nothing, when
        the current slice is empty. No other instance ever writes that file. */
    juce::String createSlicedMidiFile();

    //==============================================================================
    QuindleState state;
    MidiSlicer engine;
    SineWaveSynthProcessor previewSynth;

    /** Position of the playing slice in 0..1; written by the timer, read by the slice view. */
    double playbackProgress = 0.0;

    juce::CriticalSection reloadLock;
    juce::Value internalSoundValue;

    /** The presets; the editor's preset panel copies the pointer for the length of each call. */
    std::shared_ptr<PresetManager> presetManager;

private:
    void stopPreviewVoices();
    juce::AudioPlayHead::CurrentPositionInfo
        readHostPosition (const juce::AudioPlayHead::CurrentPositionInfo& previous);

    const bool internalSynth;

    /** Keeps a state save, a state restore and the message thread's reads and writes of the
        state apart: the host may save or restore on a thread of its own while the message thread
        saves or loads a preset, loads a MIDI file or reads what the window shows. */
    mutable juce::CriticalSection stateLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuindleProcessor)
};

} // namespace bf
