#pragma once

#include "core/midi/NoteSequence.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bf
{

/** The loaded file's notes with a time index.

    The beat axis is cut into buckets of bucketWidth beats; bucket k covers [k w, (k + 1) w) and
    lists, in ascending order, the notes that touch it: note i lies in every bucket from
    floor(start beat / w) to floor(end beat / w). The table has ceil(L / tpq / w) + 10 buckets, L
    being the sequence's end time in whole ticks. Queries visit the buckets of a beat range and give
    each note once, at the first visited bucket it lies in, in ascending order within that bucket.

    Storage grows with the number of notes, never with the length of the file: a note lists itself
    in every bucket it touches only while it spans at most kMaxListedSpan buckets; a longer note is
    listed at its first bucket and found in later buckets through a small search tree. So a file of
    long held notes costs no more memory than one of short notes.

    The extraction and event queries have forms that fill a list the caller gives and reserved: they
    allocate nothing then, and may run on the audio thread.

    A value type. The notes and the index are immutable once built and shared between copies, so a
    copy costs a reference count and no note is copied; loading, clearing or rebuilding gives the
    changed object storage of its own and leaves every copy as it was. The last copy to go releases
    the storage, so a thread that must not free memory (the audio thread) must never drop a copy
    that may be the last one. */
class IndexedSequence
{
public:
    IndexedSequence();

    IndexedSequence (const IndexedSequence&) = default;
    IndexedSequence& operator= (const IndexedSequence&) = default;
    /** A move shares like a copy and leaves the source as it was, so that no object is ever without
        its (possibly empty) index. */
    IndexedSequence (IndexedSequence&& other) noexcept;
    IndexedSequence& operator= (IndexedSequence&& other) noexcept;
    ~IndexedSequence() = default;

    //==============================================================================
    /** Loads the file into the sequence (NoteSequence::loadFromMidiFile) and rebuilds the index. */
    void loadFromMidiFile (const juce::MidiFile& file);

    /** Replaces the sequence and rebuilds the index. */
    void setSequence (NoteSequence newSequence);

    /** Empties the sequence and the bucket table (no buckets at all until the next rebuild). */
    void clear();

    /** Rebuilds the bucket table from the sequence. Notes with a ticks per quarter note of 0 or less,
        and the parts of notes outside the table, are not listed. */
    void rebuildIndex();

    const NoteSequence& getSequence() const noexcept { return content->sequence; }

    /** getSequence().getLengthInBeats(), found once when the index was built (0 before any build). */
    double getLengthInBeats() const noexcept { return content->lengthInBeats; }

    /** The width of a bucket in beats; a change takes effect at the next rebuild. */
    void setBucketWidth (double newWidthInBeats) noexcept { bucketWidth = newWidthInBeats; }
    double getBucketWidth() const noexcept { return bucketWidth; }

    int getNumBuckets() const noexcept { return content->numBuckets; }
    bool hasBuckets() const noexcept { return content->numBuckets > 0; }

    /** The number of entries the index stores (its memory grows with this, not with the bucket count). */
    size_t getNumIndexEntries() const noexcept { return content->entries.size() + content->longNotes.size(); }

    //==============================================================================
    /** floor(beat / width), with remainder := fmod(beat, width). */
    int getBucketIndex (double beat, double& remainder) const;

    /** The notes listed in buckets first to last: empty when both are negative, first > last or there
        are no buckets; otherwise the range is limited to the table (a range past its end still visits
        the last bucket) and every note comes once, in order of first appearance. */
    std::vector<int> getNoteIndices (int firstBucket, int lastBucket) const;
    /** The same, appended to destination. */
    void getNoteIndices (int firstBucket, int lastBucket, std::vector<int>& destination) const;

    //==============================================================================
    /** The notes of [startBeat, endBeat), clipped to it and moved so that startBeat is tick 0. Without
        buckets the result is empty with the default record, else it has the sequence's record. */
    NoteSequence extractSlice (double startBeat, double endBeat) const;
    /** The same into destination, whose notes and record are replaced; no allocation while its
        storage holds the notes. */
    void extractSlice (double startBeat, double endBeat, NoteSequence& destination) const;

    /** The notes that sound at startBeat (those of the first bucket width whose note-on lands on
        tick 0 after clipping), each rebuilt from beat 0 to lengthInBeats with the record's velocity. */
    NoteSequence extractHeldSlice (double startBeat, double lengthInBeats) const;
    void extractHeldSlice (double startBeat, double lengthInBeats, NoteSequence& destination) const;

    /** The note-on and note-off events of the notes clipped to the loop [loopStart, loopEnd) whose
        beat lies in the window: note-ons in [fromBeat, toBeat), note-offs in [fromBeat, toBeat]. The
        events keep their absolute ticks and their records; a note's on comes before its off. */
    MidiEventList getEventsInRange (double loopStart, double loopEnd, double fromBeat, double toBeat) const;
    /** The same, appended to destination. */
    void getEventsInRange (double loopStart,
                           double loopEnd,
                           double fromBeat,
                           double toBeat,
                           MidiEventList& destination) const;

    /** getEventsInRange for a window that may pass the loop end once: the events up to the loop end,
        then those of the loop's start for the rest of the window, moved later by one loop length. */
    MidiEventList
        getWrappedEventsInRange (double loopStart, double loopEnd, double fromBeat, double toBeat) const;
    /** The same, appended to destination. */
    void getWrappedEventsInRange (double loopStart,
                                  double loopEnd,
                                  double fromBeat,
                                  double toBeat,
                                  MidiEventList& destination) const;

    //==============================================================================
    /** Notes that span more buckets than this are kept out of the per-bucket lists. */
    static constexpr int kMaxListedSpan = 64;

private:
    /** The notes and their bucket table, built once and then only read. */
    struct Index
    {
        Index() = default;
        ~Index();

        NoteSequence sequence;
        double lengthInBeats = 0.0;
        int numBuckets = 0;

        /** First and last bucket of each note, limited to the table; first > last for an unlisted note. */
        std::vector<std::int32_t> firstBuckets, lastBuckets;
        /** Sorted (bucket << 32 | note index) keys: short notes in each bucket they touch, long notes at
            their first bucket only. */
        std::vector<std::uint64_t> entries;
        /** Long notes in ascending index order, and a tree over them holding, per node, the lowest first
            bucket and the highest last bucket below it (leaves from longTreeLeaves on). */
        std::vector<std::int32_t> longNotes;
        std::vector<std::int32_t> longTreeMinFirst, longTreeMaxLast;
        int longTreeLeaves = 0;
    };

    template <typename Visitor>
    void visitNoteIndices (int firstBucket, int lastBucket, Visitor&& visit) const;

    /** A new, empty index whose sequence has the record of the current one (its track index and
        name stay, as NoteSequence::clear keeps them). */
    std::shared_ptr<Index> makeEmptyIndex() const;
    /** The index of a new object: no notes, no buckets; one instance shared by all. */
    static const std::shared_ptr<const Index>& getEmptyIndex();
    /** Fills the bucket table of target from its sequence, at the current bucket width. */
    void buildIndex (Index& target) const;
    static void buildLongNoteTree (Index& target);

    /** Never null; shared by copies, never changed once published here. */
    std::shared_ptr<const Index> content;
    double bucketWidth = 0.05;
};

} // namespace bf
