#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace bf
{

/** The record of one audio block: copies of the host's audio and incoming MIDI, the MIDI the
    engine produces for the block, the host's play position of this block and the last one, and
    the sample rate the engine renders at.

    The audio thread writes the record in every block. Other threads only reset it, and the reset
    never overlaps a block: the audio thread brackets its work with tryBeginBlock/endBlock, and a
    reset that meets a running block leaves the clearing to the start of the next one. */
class ProcessContext final
{
public:
    ProcessContext();

    //==============================================================================
    /** Gives the number and velocity of the first note-on of midiIn whose velocity is above 0;
        false (outputs untouched) when there is none. */
    bool findFirstNoteOn (int& noteNumber, juce::uint8& velocity) const;

    /** True when midiIn holds any note-off or note-on (velocity 0 included). */
    bool hasNoteEvents() const;

    //==============================================================================
    /** Clears the record: silent audio, both MIDI buffers empty, both positions back to 120 bpm
        in 4/4 with everything else 0, and a sample rate of 44100. Safe from any thread: when a
        block is running the clearing happens at the start of the next block instead. */
    void reset();

    /** Before playback (prepareToPlay): stores the host's sample rate and reserves the copies'
        storage so that blocks of up to maxBlockSize samples in numChannels channels and up to
        maxMidiBytes of MIDI are copied without allocating. Not for the audio thread: it waits
        until no block holds the record. */
    void prepare (double hostSampleRate, int numChannels, int maxBlockSize, int maxMidiBytes);

    /** The storage part of prepare, for a caller that knows no block runs. */
    void reserve (int numChannels, int maxBlockSize, int maxMidiBytes);

    /** Audio thread: claims the record for one block and applies a pending reset. Fails only when
        another thread is clearing it right now; the block must then leave the record alone. */
    bool tryBeginBlock();

    /** Audio thread: ends the claim of tryBeginBlock. */
    void endBlock();

    /** Copies the host's block into audioBuffer and midiIn without allocating once reserve has
        covered the sizes (same channel and sample count, samples copied). */
    void copyFromHost (const juce::AudioBuffer<float>& hostAudio, const juce::MidiBuffer& hostMidi);

    /** Stores the host position of this block and publishes its tempo for other threads. */
    void setLastPosition (const juce::AudioPlayHead::CurrentPositionInfo& info);

    /** The tempo of lastPositionInfo as last published by the audio thread (120 until a host
        position has arrived); the message thread reads this instead of the record itself. */
    double getLastBpm() const { return lastBpm.load (std::memory_order_relaxed); }

    //==============================================================================
    juce::AudioBuffer<float> audioBuffer;
    juce::MidiBuffer midiIn;
    juce::MidiBuffer midiOut;
    juce::AudioPlayHead::CurrentPositionInfo lastPositionInfo;
    double sampleRate = 44100.0;
    juce::AudioPlayHead::CurrentPositionInfo currentPositionInfo;

private:
    void clearNow();

    juce::SpinLock claimed;
    std::atomic<bool> clearPending{ false };
    std::atomic<double> lastBpm{ 120.0 };

    JUCE_DECLARE_NON_COPYABLE (ProcessContext)
};

} // namespace bf
