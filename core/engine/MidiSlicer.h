#pragma once

#include "core/engine/MidiPlayerProcessor.h"
#include "core/engine/MidiSegmentList.h"
#include "core/midi/NoteSequence.h"
#include "core/midi/SliceMap.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace bf
{

class QuindleState;

/** The slice engine. Once per audio block it reads the host's MIDI from the state's process context,
    turns every note-on into the start of its key's slice, loops that slice while keys are held,
    stops it at the last release, and writes the result into the context's midiOut. It also keeps
    the current slice (the notes of the last trigger's slice, re-based to tick 0) for the editor.

    Threads. The audio thread runs processBlock and owns the transport, the held keys, the sounding
    notes and the trigger. The message thread stores the settings (atomics, read whole by the
    audio thread once per block), reloads the engine, and builds the current slice:
    - The processor keeps a reload apart from a running block by a single try of its reload lock;
      processBlock is told whether that try succeeded and takes the reset path when it did not.
    - The slice settings live twice: the message thread's SliceMap, which answers getNumBanks and
      builds the current slice, and the atomics it publishes, from which the audio thread rebuilds
      its own SliceMap at the start of every block.
    - The re-trigger that updateCurrentSlice asks for (a settings change moves the loop of a playing
      slice; the stored note-on's velocity replaces a channel pressure) is carried out by the audio
      thread at the start of its next block, so loop range, velocity and last trigger have a single
      writer.
    - After a block with a note-on the audio thread does not rebuild the current slice itself: it
      only publishes the new trigger and marks the slice as stale, and the message thread's 33 ms
      refresh (updateCurrentSlice) rebuilds it. Every wait on the slice lock thus stays off the
      audio thread, and so does every allocation of the slice's notes. */
class MidiSlicer final
{
public:
    explicit MidiSlicer (QuindleState& stateToUse);
    ~MidiSlicer();

    //==============================================================================
    /** Message thread, under the processor's reload lock: takes a copy of the state's indexed
        sequence (which shares its notes and index with the state's instead of copying them) and its
        length; the engine's previous notes are released here, never on the audio thread. ready is
        cleared first and set last. */
    void reloadFromState();

    /** Audio thread: processes the context's block. reloadLockHeld tells whether the processor's
        single try of its reload lock succeeded; when not, the block counts as not ready. */
    void processBlock (bool reloadLockHeld = true);

    /** Audio thread: the loop range and trigger velocity of the message's key and velocity (its
        second and third bytes), and the message becomes the last trigger. */
    void triggerSlice (juce::MidiMessage message);

    /** Audio thread: triggerSlice with a copy of the last trigger. */
    void retrigger();

    /** Message thread: asks the audio thread to re-trigger before its next block and rebuilds the
        current slice from the message thread's slice settings and the last trigger. */
    void updateCurrentSlice();

    /** A copy of the current slice, or an empty sequence when it is being rewritten right now. */
    NoteSequence getCurrentSlice();

    /** Empties the current slice. */
    void clearCurrentSlice();

    /** True after a block with a note-on, until the current slice has been rebuilt. */
    bool isCurrentSliceStale() const noexcept { return sliceStale.load (std::memory_order_relaxed); }

    //==============================================================================
    // Settings, written by the message thread; each is one value stored whole.

    /** The slice map's settings; true when the value changed. */
    bool setSize (double sizeInBeats);
    bool setShift (double shiftInBeats);
    bool setBankIndex (int bankIndex);
    int getBankIndex() const noexcept { return publishedBank.load (std::memory_order_relaxed); }
    /** Number of banks of the loaded MIDI at the current size and shift. */
    int getNumBanks() const;

    void setTempo (double bpm) noexcept { tempo.store (bpm); }
    double getTempo() const noexcept { return tempo.load(); }

    /** The tempo factor, kept at 1e-7 or more; a factor of exactly 0 switches hold mode on. */
    void setTempoMultiplier (double multiplier) noexcept;
    double getTempoMultiplier() const noexcept { return tempoMultiplier.load(); }

    void setSampleRate (double rate) noexcept { engineSampleRate.store (rate); }
    double getSampleRate() const noexcept { return engineSampleRate.load(); }

    /** True when the value changed. */
    bool setTranspose (int semitones) noexcept { return player.setTranspose (semitones); }
    int getTranspose() const noexcept { return player.getTranspose(); }

    void setSumToChannelOne (bool shouldSum) noexcept { player.setSumToChannelOne (shouldSum); }
    bool isSumToChannelOne() const noexcept { return player.isSumToChannelOne(); }

    void setReady (bool isNowReady) noexcept { ready.store (isNowReady); }
    bool isReady() const noexcept { return ready.load(); }

    void setResetRequested (bool shouldReset) noexcept { resetRequested.store (shouldReset); }
    bool isResetRequested() const noexcept { return resetRequested.load(); }

    void setHold (bool shouldHold) noexcept { hold.store (shouldHold); }
    bool isHold() const noexcept { return hold.load(); }

    /** The transport's playing flag. Any thread. */
    bool isPlaying() const noexcept { return player.isPlaying(); }

    /** The transport and renderer. Its loop length, playing flag and progress may be read from any
        thread; everything else belongs to the audio thread. */
    MidiPlayerProcessor& getPlayer() noexcept { return player; }
    const MidiPlayerProcessor& getPlayer() const noexcept { return player; }

    /** Storage reserved at construction for the audio thread: events of one rendering (the
        renderer's window and its two output buffers, the open segment's buffer) and of the block's
        output. Segments take no storage of their own beyond the one open segment, so the number of
        note events in a block does not matter: every note-on of every channel in one block (2,048)
        allocates nothing. The block's output holds at most kMaxEventsPerBlock events (note-ons
        beyond are left out, every note-off of a sounding note still goes out). Blocks within these
        never allocate; each MIDI buffer kept for them (the host's copy, the output, the open
        segment, the renderer's two) takes kMidiBytesPerBlock, about 36 KB. */
    static constexpr int kMaxEventsPerBlock = 4096;
    /** Room for the MIDI of one block: the host's copy and the engine's output. */
    static constexpr int kMidiBytesPerBlock = kMaxEventsPerBlock * MidiPlayerProcessor::kBytesPerEvent;

private:
    void processResetPath();
    void processNormalPath();
    /** Renders the events of the open segment, which were left for later when it was appended; a
        segment that a cut at cutSample would leave empty is not rendered at all. Called before
        every change of the player within a block, and before the segment is written. */
    void renderOpenSegment (int cutSample);
    void refreshAudioSliceMap() noexcept;
    void advancePosition (int numSamples) noexcept;
    void updateProgress() noexcept;
    int getLastTriggerNote() const noexcept;
    void publishLastTrigger() noexcept;

    SliceMap sliceMap;
    MidiPlayerProcessor player;
    QuindleState& state;

    std::atomic<double> tempo{ 120.0 };
    std::atomic<double> tempoMultiplier{ 1.0 };
    std::atomic<double> engineSampleRate{ 44100.0 };
    std::atomic<bool> hold{ false };
    std::atomic<bool> ready{ false };
    std::atomic<bool> resetRequested{ false };

    NoteSequence currentSlice;
    NoteSequence sliceUnderConstruction;
    juce::MidiMessage lastTrigger;
    MidiSegmentList segmentList;
    /** The open segment while its events are still to be rendered, else nullptr. */
    MidiSegment* openSegmentToRender = nullptr;
    /** The trigger keys held: only their number counts, not which keys they are. */
    int numHeldKeys = 0;
    int lastTriggerSample = -1;
    juce::SpinLock sliceLock;

    // Published by the message thread for the audio thread.
    std::atomic<double> publishedSize{ 1.0 };
    std::atomic<double> publishedShift{ 0.0 };
    std::atomic<int> publishedBank{ 0 };
    std::atomic<double> publishedLength{ 0.0 };
    std::atomic<bool> retriggerRequested{ false };

    // Published by the audio thread for the message thread.
    std::atomic<int> lastTriggerNote{ 0 };
    std::atomic<bool> sliceStale{ false };

    // Audio thread only.
    SliceMap audioSliceMap;
    juce::MidiBuffer blockOutput;

    /** Serialises the message-thread side (settings, reload, current-slice building) against a
        reload from a host thread. The audio thread never takes it. */
    juce::CriticalSection messageThreadLock;

    JUCE_DECLARE_NON_COPYABLE (MidiSlicer)
};

} // namespace bf
