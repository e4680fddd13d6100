#include "core/processor/QuindleProcessor.h"

#include "core/presets/PresetManager.h"
#include "core/state/DataFolders.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"

namespace bf
{

QuindleProcessor::QuindleProcessor (const BusesProperties& buses, bool withInternalSynth)
    : juce::AudioProcessor (buses)
    , state (kPluginName)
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

    presetManager.reset (new PresetManager (*this, state));

    reloadEngine();
}

QuindleProcessor::~QuindleProcessor()
{
    deleteOwnTempFiles (state.sourceCopyPath);

    internalSoundValue.removeListener (this);

    state.sliceBank->removeChangeListener (this);
    state.sliceSize->removeChangeListener (this);
    state.sliceShift->removeChangeListener (this);
    state.transposeSemitones->removeChangeListener (this);

    presetManager.reset();

    stopTimer();
}

//==============================================================================
const juce::String QuindleProcessor::getName() const { return kPluginName; }

void QuindleProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    state.processContext.sampleRate = sampleRate;
    state.processContext.reserve (juce::jmax (2, getTotalNumOutputChannels()), samplesPerBlock, 4096);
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

        // The host receives exactly what the engine produced for this block; its own MIDI is
        // dropped, and midiOut starts the next block empty.
        midiMessages.clear();
        midiMessages.swapWith (context.midiOut);
        context.endBlock();
    }
    else
    {
        midiMessages.clear();
    }

    if (internalSynth && state.useInternalSound->getValue() >= 0.5f)
        previewSynth.processBlock (buffer, midiMessages);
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
    auto& shift = *state.sliceShift;
    shift.setMaximum (state.sliceSize->getValue());
}

void QuindleProcessor::valueChanged (juce::Value& value)
{
    if (value == internalSoundValue && ! static_cast<bool> (value.getValue()))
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
    }

    sendChangeMessage();
}

void QuindleProcessor::loadMidiFile (const juce::String& path)
{
    state.midiPath = path;
    reloadEngine();
}

void QuindleProcessor::updateFromParameters()
{
    internalSoundValue = state.useInternalSound->getValue() >= 0.5f;
}

juce::String QuindleProcessor::getSourceFilePath() const
{
    return state.sourceMidiFile.getNumTracks() > 0 ? state.sourceCopyPath : juce::String();
}

} // namespace bf
