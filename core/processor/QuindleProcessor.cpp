#include "core/processor/QuindleProcessor.h"

#include "core/midi/MidiFileReader.h"
#include "core/parameters/ParameterFunctions.h"
#include "core/presets/PresetManager.h"
#include "core/state/DataFolders.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"

namespace bf
{

QuindleProcessor::QuindleProcessor (const BusesProperties& buses, bool withInternalSynth)
    : juce::AudioProcessor (buses)
    , state (kPluginName)
    , engine (state)
    , internalSynth (withInternalSynth)
{
    createFolders();

    state.sliceBank->addChangeListener (this);
    state.sliceSize->addChangeListener (this);
    state.sliceShift->addChangeListener (this);
    state.transposeSemitones->addChangeListener (this);

    internalSoundValue = false;
    internalSoundValue.addListener (this);

    startTimer (33);

    engine.setReady (false);

    presetManager.reset (new PresetManager (*this, state));

    reloadEngine();
}

QuindleProcessor::~QuindleProcessor()
{
    // Hosts may destroy an instance on a thread of their own while the message thread runs the
    // 33 ms timer: with the message thread locked, no timer callback is running or can start, and
    // the listeners are removed while nobody delivers messages to them.
    const juce::MessageManagerLock messageThreadLock;
    stopTimer();

    // Only this instance's own files go: other instances (and files an older version left in the
    // shared folder) keep theirs.
    state.tempFolder.deleteOwnFiles();

    internalSoundValue.removeListener (this);

    state.sliceBank->removeChangeListener (this);
    state.sliceSize->removeChangeListener (this);
    state.sliceShift->removeChangeListener (this);
    state.transposeSemitones->removeChangeListener (this);

    presetManager.reset();
}

//==============================================================================
const juce::String QuindleProcessor::getName() const { return kPluginName; }

void QuindleProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Everything a block copies into or renders into is sized here, so blocks never allocate.
    state.processContext.prepare (sampleRate,
                                  juce::jmax (2, getTotalNumOutputChannels()),
                                  samplesPerBlock,
                                  MidiSlicer::kMidiBytesPerBlock);
    updateFromParameters();
    previewSynth.setRateAndBufferSizeDetails (sampleRate, samplesPerBlock);
    previewSynth.prepareToPlay (sampleRate, samplesPerBlock);
}

void QuindleProcessor::releaseResources() {}

juce::AudioPlayHead::CurrentPositionInfo
    QuindleProcessor::readHostPosition (const juce::AudioPlayHead::CurrentPositionInfo& previous)
{
    auto position = previous;

    if (auto* hostPlayHead = getPlayHead())
    {
        juce::AudioPlayHead::CurrentPositionInfo fromHost;

        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        // The whole record is replaced when the host answers, fields it leaves out at their
        // defaults (120 bpm, 4/4); when it does not answer the previous position stays.
        if (hostPlayHead->getCurrentPosition (fromHost))
            position = fromHost;
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    return position;
}

void QuindleProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;
    auto& context = state.processContext;

    if (context.tryBeginBlock())
    {
        context.currentPositionInfo = readHostPosition (context.currentPositionInfo);
        context.copyFromHost (buffer, midiMessages);
        context.setLastPosition (context.currentPositionInfo);

        {
            // A reload holds this lock while it replaces the engine's notes: one try, and a block
            // that does not get it counts as not ready (it only stops what sounds).
            const juce::ScopedTryLock reloadTry (reloadLock);
            engine.processBlock (reloadTry.isLocked());
        }

        // The host receives exactly what the engine produced for this block; its own MIDI is
        // dropped, and midiOut starts the next block empty, with the host's storage made as large
        // as ours (once: the two buffers then keep trading the same storage).
        midiMessages.clear();
        midiMessages.swapWith (context.midiOut);
        context.midiOut.ensureSize (static_cast<size_t> (MidiSlicer::kMidiBytesPerBlock));
        context.endBlock();
    }
    else
    {
        midiMessages.clear();
    }

    if (internalSynth && isOn (*state.useInternalSound))
    {
        previewSynth.processBlock (buffer, midiMessages);
    }
    else
    {
        previewSynth.handlePendingStop();

        // Output channels without an input hold whatever the host or its wrapper left in them
        // (the VST3 wrapper hands back the previous block's audio); an instrument must not pass
        // that on, so they go out silent. Channels that carry an input pass unchanged.
        for (auto channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
            buffer.clear (channel, 0, buffer.getNumSamples());
    }
}

double QuindleProcessor::getTailLengthSeconds() const { return 0.0; }
bool QuindleProcessor::acceptsMidi() const { return true; }
bool QuindleProcessor::producesMidi() const { return true; }
bool QuindleProcessor::isMidiEffect() const { return false; }
juce::AudioProcessorEditor* QuindleProcessor::createEditor() { return nullptr; }
bool QuindleProcessor::hasEditor() const { return false; }
int QuindleProcessor::getNumPrograms() { return 1; }
int QuindleProcessor::getCurrentProgram() { return 0; }
void QuindleProcessor::setCurrentProgram (int) {}
const juce::String QuindleProcessor::getProgramName (int) { return {}; }
void QuindleProcessor::changeProgramName (int, const juce::String&) {}

bool QuindleProcessor::isBusesLayoutSupported (const BusesLayout&) const { return true; }

//==============================================================================
void QuindleProcessor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    state.sliceBank->setMaximum (static_cast<float> (engine.getNumBanks()));
    state.sliceShift->setMaximum (state.sliceSize->getValue());
}

void QuindleProcessor::valueChanged (juce::Value& value)
{
    if (value == internalSoundValue && !static_cast<bool> (value.getValue()))
        stopPreviewVoices();
}

void QuindleProcessor::stopPreviewVoices()
{
    // The voices are stopped, without tail-off, by the audio thread before its next block: the
    // message thread never holds the synthesiser's lock while a block might need it.
    previewSynth.requestStopAllVoices();
}

void QuindleProcessor::timerCallback() { updateFromParameters(); }

//==============================================================================
void QuindleProcessor::reloadEngine()
{
    {
        const juce::ScopedLock lock (reloadLock);
        engine.reloadFromState();
    }

    sendChangeMessage();
}

MidiFileReadResult QuindleProcessor::loadMidiFile (const juce::String& path)
{
    // The file is read before anything changes: a file that cannot be read as a MIDI file leaves
    // the loaded song, the selection and the playing engine as they were. The reading holds no
    // lock, so a host restoring a state meanwhile never waits for the disk.
    juce::MidiFile midiFile;
    const auto result = readMidiFileIfReadable (
        juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File(), midiFile);

    if (result != MidiFileReadResult::read)
        return result;

    // A host restoring a state meanwhile would write the same members.
    const juce::ScopedLock lock (stateLock);

    engine.setReady (false);
    state.midiPath = path;
    state.sourceMidiFile = std::move (midiFile);
    state.reloadMidi (true);
    reloadEngine();
    return result;
}

void QuindleProcessor::updateFromParameters()
{
    // Bank and transpose are used truncated toward zero.
    if (engine.setBankIndex (static_cast<int> (state.sliceBank->getValue())))
        sendChangeMessage();

    if (engine.setSize (static_cast<double> (state.sliceSize->getValue())))
        sendChangeMessage();

    if (engine.setShift (static_cast<double> (state.sliceShift->getValue())))
        sendChangeMessage();

    if (engine.setTranspose (static_cast<int> (state.transposeSemitones->getValue())))
        sendChangeMessage();

    engine.setSumToChannelOne (isOn (*state.useChannelSum));

    engine.setTempo (isOn (*state.useCustomBaseTempo)
                         ? static_cast<double> (state.customBaseTempo->getValue())
                         : state.processContext.getLastBpm());

    engine.setTempoMultiplier (static_cast<double> (state.sliceTempo->getValue()));

    engine.setSampleRate (isOn (*state.useCustomSampleRate)
                              ? static_cast<double> (state.customSampleRate->getValue())
                              : getSampleRate());

    // The rest belongs to the message thread: the switch's juce::Value, the progress the slice view
    // reads and the current slice are never touched by a host thread restoring a state; the next
    // timer tick brings them up to date within 33 ms.
    if (!juce::MessageManager::existsAndIsCurrentThread())
        return;

    internalSoundValue = isOn (*state.useInternalSound);

    // The progress lock is tried once: a busy lock reads as 0.
    auto progress = 0.0;
    playbackProgress = engine.getPlayer().tryGetProgress (progress) ? progress : 0.0;

    engine.updateCurrentSlice();
}

NoteSequence QuindleProcessor::getCurrentSlice() { return engine.getCurrentSlice(); }

void QuindleProcessor::updateCurrentSlice() { engine.updateCurrentSlice(); }

bool QuindleProcessor::isHoldModePlaying() const
{
    return engine.isPlaying() && state.sliceTempo->getValue() == 0.0f;
}

void QuindleProcessor::requestReset() { engine.setResetRequested (true); }

MidiInfo QuindleProcessor::getMidiInfo() const
{
    const juce::ScopedLock lock (stateLock);
    return state.indexedSequence.getSequence().getInfo();
}

juce::String QuindleProcessor::getSourceFilePath() const
{
    const juce::ScopedLock lock (stateLock);
    return state.sourceMidiFile.getNumTracks() > 0 ? state.sourceCopyPath : juce::String();
}

} // namespace bf
