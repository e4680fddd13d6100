#pragma once

#include "core/engine/Transport.h"
#include "core/midi/IndexedSequence.h"
#include "core/midi/MidiInfo.h"
#include "core/midi/NoteSequence.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace bf
{

class AudioParamBoolGroup;
class ProcessContext;

/** Turns the playing slice into the MIDI events of one audio block.

    The engine sets the loop range, the trigger velocity, the transpose and the sum-to-channel-1
    flag, advances the play position after every block and calls renderBlock once for a block
    without note events and once for every triggering note-on. Every rendered note-on carries the
    trigger velocity; at any one sample every note-off comes before every note-on.

    renderBlock runs on the audio thread and allocates nothing once reserve has sized its scratch
    storage for the block's events. */
class MidiPlayerProcessor : public Transport
{
public:
    MidiPlayerProcessor (ProcessContext* contextToUse,
                         const AudioParamBoolGroup* trackFlags,
                         const AudioParamBoolGroup* channelFlags);
    virtual ~MidiPlayerProcessor();

    /** Bytes a juce::MidiBuffer takes for one three-byte message (position, size and data). */
    static constexpr int kBytesPerEvent = static_cast<int> (sizeof (juce::int32) + sizeof (juce::uint16) + 3);

    /** Sizes the scratch storage for windows of up to maxEvents events. */
    void reserve (int maxEvents);

    //==============================================================================
    /** Replaces out by the events of the block that starts at the play position: the window of
        (block length / samples per beat) beats, wrapped once at the loop end, filtered by track,
        channel and transpose, at their sample positions plus sampleOffset. Nothing when the
        transport is not playing, nothing is loaded, the loop is kInvalidRange or the tempo and rate
        give no usable samples per beat. */
    void renderBlock (int sampleOffset, juce::MidiBuffer& out);

    /** The notes of the slice at range: empty for kInvalidRange; with hold, those sounding at its
        start stretched over lengthInBeats; else the slice's notes, re-based to tick 0. */
    NoteSequence getSliceNotes (juce::Range<double> range, bool hold, double lengthInBeats) const;
    /** The same into destination. */
    void getSliceNotes (juce::Range<double> range,
                        bool hold,
                        double lengthInBeats,
                        NoteSequence& destination) const;

    /** Samples per beat from the context's rate and the tempo and factor of midiInfo; 0 when they
        give no finite positive value. */
    double getSamplesPerBeat() const noexcept;

    //==============================================================================
    /** Replaces the engine's copy of the loaded notes: the notes and index are shared with source,
        not copied, and those held before are released on the calling thread (so never call this
        on the audio thread). Only while no block renders. */
    void setIndexedCopy (const IndexedSequence& source);

    void setTriggerVelocity (int newVelocity) noexcept { triggerVelocity = newVelocity; }

    int getTranspose() const noexcept { return transpose.load (std::memory_order_relaxed); }
    /** Any thread; true when the value changed. */
    bool setTranspose (int semitones) noexcept;

    bool isSumToChannelOne() const noexcept { return sumToChannelOne.load (std::memory_order_relaxed); }
    void setSumToChannelOne (bool shouldSum) noexcept { sumToChannelOne.store (shouldSum); }

    /** Ticks per quarter note of the loaded file; tempo and factor of the current block. */
    MidiInfo midiInfo;

private:
    ProcessContext* context;
    IndexedSequence indexedCopy;
    int triggerVelocity = 0;
    std::atomic<int> transpose{ 0 };
    const AudioParamBoolGroup* trackFlagList;
    const AudioParamBoolGroup* channelFlagList;
    std::atomic<bool> sumToChannelOne{ false };
    juce::MidiBuffer noteOnBuffer, noteOffBuffer;
    MidiEventList windowEvents;

    JUCE_DECLARE_NON_COPYABLE (MidiPlayerProcessor)
};

} // namespace bf
