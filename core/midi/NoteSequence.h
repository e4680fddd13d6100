#pragma once

#include "core/midi/Midi.h"
#include "core/midi/MidiNote.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf
{

class AudioParamBoolGroup;

/** A list of notes, in the order they were added, with the information record of their source.

    The loaded MIDI file, the slices cut out of it, the slice view's copy and the drag-out all use
    it. Filters never remove notes: they set the filtered mark, and the filtered copies leave marked
    notes out. A value: copying copies every note. */
class NoteSequence : public Midi
{
public:
    NoteSequence() = default;
    NoteSequence (const NoteSequence&) = default;
    NoteSequence (NoteSequence&&) noexcept = default;
    NoteSequence& operator= (const NoteSequence&) = default;
    NoteSequence& operator= (NoteSequence&&) noexcept = default;
    ~NoteSequence() override;

    /** A sequence with the other's record and, in order, every note of the other whose mark is clear. */
    static NoteSequence withUnmarkedNotesOf (const NoteSequence& other);

    //==============================================================================
    void addNote (MidiNote note);
    void addNotes (const NoteSequence& other);

    /** Removes every note and sets the record back to its defaults (1024 ticks per quarter, 80 bpm,
        factor 1, velocity 80, no mark, no tracks, no channels). The record's track index and name stay.
        The note storage is kept, so refilling up to the earlier size does not allocate. */
    void clear();

    /** Reserves storage for that many notes (to refill the sequence later without allocating). */
    void reserve (int numNotes);

    bool isEmpty() const override { return notes.empty(); }
    int getNumNotes() const noexcept { return static_cast<int> (notes.size()); }
    std::vector<MidiNote>& getNotes() noexcept { return notes; }
    const std::vector<MidiNote>& getNotes() const noexcept { return notes; }
    /** The note at the index, which must be valid. */
    MidiNote& getNote (int index) { return notes[static_cast<size_t> (index)]; }
    const MidiNote& getNote (int index) const { return notes[static_cast<size_t> (index)]; }

    //==============================================================================
    /** Replaces the content by the notes of the file: track after track, each track's notes in the
        order of their note-ons, numbered by note-bearing track. The record takes the file's ticks per
        quarter note, the track list and the channel list.

        A file whose time format is not a positive number of ticks per quarter note (0, or SMPTE
        frames), or whose notes reach beyond kMaxLoadableLengthBeats, loads as an empty sequence. */
    void loadFromMidiFile (const juce::MidiFile& file);

    /** Fills target with the matched notes (note-on with velocity above 0 and a matched note-off) of
        one track. The track is numbered by the number of entries in info's track list so far; when it
        gave a note, its entry is appended to that list and the result is true. */
    static bool addTrackNotes (const juce::MidiMessageSequence& track, MidiInfo& info, NoteSequence& target);

    /** Rebuilds the record's channel list from the note-ons (in order of first use) and returns a copy. */
    std::vector<int> collectChannels();

    //==============================================================================
    /** For each note in order, its note-on event and then its note-off event (note order, not time order). */
    MidiEventList getEvents() const;
    /** The same events, appended to the list given. */
    void getEvents (MidiEventList& destination) const;

    /** The events of getEvents in time order (events of equal time keep the order of getEvents), with
        note-offs matched as the framework matches them (matchNoteOffs). */
    juce::MidiMessageSequence toMidiMessageSequence() const override;

    /** The time stamp (ticks) of the last event in time order, or 0 when there are no notes. */
    double getEndTime() const;

    /** getEndTime truncated to whole ticks, divided by the ticks per quarter note. */
    double getLengthInBeats() const;

    //==============================================================================
    /** Moves every note by ticks per quarter (of each note) x beats, rounded halves to even. */
    void shiftByBeats (double beats);

    /** Moves each note-on's number by the semitones when the result lies in [lowest, end); otherwise
        the number stays and the note is marked. Note-offs are not changed. */
    void transposeNotes (int semitones, int lowest, int end);

    /** Marks every note whose note-on channel has its flag off (flag i is channel i + 1). Marks that
        are set stay set. */
    void markChannels (const AudioParamBoolGroup& channelFlags);

    /** Sets every note's mark afresh: marked when its track's flag is off or the track has no flag. */
    void markTracks (const AudioParamBoolGroup& trackFlags);

    /** The notes of the sequence that pass the track flags, the channel flags and the transposition
        (within 0..127), transposed. The caller's sequence is not changed. */
    static NoteSequence getFilteredCopy (const AudioParamBoolGroup& trackFlags,
                                         NoteSequence sequence,
                                         const AudioParamBoolGroup& channelFlags,
                                         int semitones);

    //==============================================================================
    /** The longest sequence a loaded file may give, in beats: 2^20 beats, which is more than 145 hours
        at 120 bpm or 29 hours at 600 bpm. Longer files load empty, which keeps the time index, the
        slice counts and the sample positions derived from this length well inside their ranges. */
    static constexpr double kMaxLoadableLengthBeats = 1048576.0;

private:
    std::vector<MidiNote> notes;
};

} // namespace bf
