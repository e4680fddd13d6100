/*
 * Tests NoteSequence. It is loaded from juce::MidiFile objects built by the fixtures, filled by
 * hand with makeNote, then checked for how notes pair up and which track and channel records
 * result. The tests also cover event ordering, shifting by beats, transposing and marking,
 * filtered and unmarked copies, clearing, and value copying. Most tests share makeBandFile's
 * four-track file, whose seven resulting notes are spelled out in the first test.
 */
#include "core/midi/NoteSequence.h"
#include "core/midi/NoteUtilities.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace bf;
using namespace bf::test;

/** A conductor track without notes, a bass on channel 1 (with a note ended by a note-on of velocity
    0), drums on channel 10, and a lead on channel 3 whose note 72 is struck twice before its note-off
    and whose last note-on is never released. */
juce::MidiFile makeBandFile()
{
    // Holds only meta events, so it yields no notes and, as the first test expects, no track
    // entry.
    auto conductor = makeTrack ({ trackNameAt ("Conductor"),
                                  juce::MidiMessage::tempoMetaEvent (500000),
                                  juce::MidiMessage::timeSignatureMetaEvent (4, 4) });
    // The final note-on of velocity 0 at tick 288 is what ends note 64.
    auto bass = makeTrack ({ trackNameAt ("Bass"),
                             noteOnAt (1, 60, 100, 0),
                             noteOffAt (1, 60, 96),
                             noteOnAt (1, 62, 100, 96),
                             noteOffAt (1, 62, 192),
                             noteOnAt (1, 64, 90, 192),
                             noteOnAt (1, 64, 0, 288) });
    auto drums = makeTrack ({ trackNameAt ("Drums"),
                              noteOnAt (10, 36, 120, 0),
                              noteOffAt (10, 36, 48),
                              noteOnAt (10, 38, 120, 48),
                              noteOffAt (10, 38, 96) });
    // Note 72 is struck at 0 and again at 100 with a single note-off at 200; note 74 is never
    // released.
    auto lead = makeTrack ({ trackNameAt ("Lead"),
                             noteOnAt (3, 72, 80, 0),
                             noteOnAt (3, 72, 81, 100),
                             noteOffAt (3, 72, 200),
                             noteOnAt (3, 74, 82, 300) });

    // Passes 96 as the file's ticks per quarter note, which the first test reads back from the
    // loaded record.
    return makeMidiFile (96, { conductor, bass, drums, lead });
}

// Times are in ticks; track is the index the sequence gives the note-bearing track, not the file's
// track number.
struct ExpectedNote
{
    int note, channel;
    double on, off;
    int track;
};

void expectNotes (const NoteSequence& sequence, const std::vector<ExpectedNote>& expected)
{
    // ASSERT stops the helper on a count mismatch, so the loop below never calls getNote with an
    // index out of range.
    ASSERT_EQ (sequence.getNumNotes(), static_cast<int> (expected.size()));

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& note = sequence.getNote (static_cast<int> (i));
        const auto& e = expected[i];
        EXPECT_EQ (note.noteOn.message.getNoteNumber(), e.note) << "note " << i;
        EXPECT_EQ (note.noteOn.message.getChannel(), e.channel) << "note " << i;
        EXPECT_EQ (note.noteOn.getTimeStamp(), e.on) << "note " << i;
        EXPECT_EQ (note.noteOff.getTimeStamp(), e.off) << "note " << i;
        EXPECT_EQ (note.noteOn.info.trackIndex, e.track) << "note " << i;
        EXPECT_EQ (note.noteOff.info.trackIndex, e.track) << "note " << i;
        // The track index is checked on the note and on both of its events, so all three must
        // agree.
        EXPECT_EQ (note.info.trackIndex, e.track) << "note " << i;
        // This holds even for the bass note ended by a velocity-0 note-on, which must come out as
        // a true note-off.
        EXPECT_TRUE (note.noteOff.message.isNoteOff()) << "note " << i;
    }
}

//==============================================================================
TEST (MidiNoteSequence, LoadsNotesTrackAfterTrackNumberedByNoteBearingTrack)
{
    NoteSequence sequence;
    sequence.loadFromMidiFile (makeBandFile());

    EXPECT_EQ (sequence.getInfo().ticksPerQuarterNote, 96);
    expectNotes (sequence,
                 {
                     { 60, 1, 0, 96, 0 },
                     { 62, 1, 96, 192, 0 },
                     { 64, 1, 192, 288, 0 }, // ended by a note-on of velocity 0
                     { 36, 10, 0, 48, 1 },
                     { 38, 10, 48, 96, 1 },
                     { 72, 3, 0, 100, 2 }, // struck again: the first ends where the second starts
                     { 72, 3, 100, 200, 2 },
                     // the final note-on without note-off gives no note
                 });

    // The conductor track is skipped, so Bass is 0, Drums 1 and Lead 2, each named from its
    // track-name event.
    const std::vector<MidiTrackEntry> tracks{ { 0, "Bass" }, { 1, "Drums" }, { 2, "Lead" } };
    EXPECT_EQ (sequence.getInfo().getTracks(), tracks);
    // Channels are listed in order of first use, not sorted.
    EXPECT_EQ (sequence.getInfo().getChannels(), (std::vector<int>{ 1, 10, 3 }));
    // Note 3 is the first drums note, and its event record carries its track's name.
    EXPECT_EQ (sequence.getNote (3).noteOn.info.name, "Drums");
    EXPECT_EQ (sequence.getNote (3).noteOn.message.getVelocity(), 120);

    // Loading does not touch the sequence's own track index and name, nor tempo defaults.
    EXPECT_EQ (sequence.getInfo().trackIndex, 0);
    EXPECT_EQ (sequence.getInfo().name, "Track 0");
    EXPECT_EQ (sequence.getInfo().tempo, 80.0);
}

TEST (MidiNoteSequence, FilesWithoutNotesLoadEmpty)
{
    struct Case
    {
        const char* what;
        juce::MidiFile file;
        int expectedTicksPerQuarter;
    };

    // The file with no tracks is expected to give 1024, the same value clear() restores; the
    // others take their file's own division.
    const Case cases[] = {
        { "no tracks at all", juce::MidiFile(), 1024 },
        { "only a conductor track",
          makeMidiFile (480, { makeTrack ({ juce::MidiMessage::tempoMetaEvent (400000) }) }),
          480 },
        { "only note-ons of velocity 0 and unmatched note-ons",
          makeMidiFile (96, { makeTrack ({ noteOnAt (1, 60, 0, 0), noteOnAt (2, 61, 100, 10) }) }),
          96 },
    };

    for (const auto& c : cases)
    {
        NoteSequence sequence;
        // This note must be gone after loading, which shows loading replaces the contents rather
        // than adding to them.
        sequence.addNote (makeNote (0, 10));
        sequence.loadFromMidiFile (c.file);

        EXPECT_TRUE (sequence.isEmpty()) << c.what;
        EXPECT_TRUE (sequence.getInfo().getTracks().empty()) << c.what;
        EXPECT_TRUE (sequence.getInfo().getChannels().empty()) << c.what;
        EXPECT_EQ (sequence.getInfo().ticksPerQuarterNote, c.expectedTicksPerQuarter) << c.what;
        // With no notes the length is zero.
        EXPECT_EQ (sequence.getLengthInBeats(), 0.0) << c.what;
    }
}

TEST (MidiNoteSequence, LoadingASecondFileLeavesNothingOfTheFirst)
{
    NoteSequence sequence;
    sequence.loadFromMidiFile (makeBandFile());
    // A single unnamed track on channel 5; every note, track entry and channel of the band file
    // must be gone.
    sequence.loadFromMidiFile (
        makeMidiFile (480, { makeTrack ({ noteOnAt (5, 40, 1, 0), noteOffAt (5, 40, 1) }) }));

    expectNotes (sequence, { { 40, 5, 0, 1, 0 } });
    // A track without a name event is expected to be listed as "Track 1".
    EXPECT_EQ (sequence.getInfo().getTracks(), (std::vector<MidiTrackEntry>{ { 0, "Track 1" } }));
    EXPECT_EQ (sequence.getInfo().getChannels(), (std::vector<int>{ 5 }));
    EXPECT_EQ (sequence.getInfo().ticksPerQuarterNote, 480);
}

TEST (MidiNoteSequence, CollectsChannelsInOrderOfFirstUse)
{
    NoteSequence sequence;

    // Channel 10 appears twice but must be listed once.
    for (const auto channel : { 10, 1, 10, 3 })
        sequence.addNote (makeNote (0, 1, 60, channel));

    EXPECT_EQ (sequence.collectChannels(), (std::vector<int>{ 10, 1, 3 }));
    // After collectChannels, the record's channel list matches what it returned.
    EXPECT_EQ (sequence.getInfo().getChannels(), (std::vector<int>{ 10, 1, 3 }));

    sequence.clear();
    EXPECT_TRUE (sequence.collectChannels().empty());
}

//==============================================================================
TEST (MidiNoteSequence, EventsComeInNoteOrderAndTheMessageSequenceInTimeOrder)
{
    NoteSequence sequence;
    sequence.addNote (makeNote (100, 200, 60));
    sequence.addNote (makeNote (50, 60, 61));
    // A note whose on and off fall at the same time.
    sequence.addNote (makeNote (70, 70, 62)); // on and off at one time

    std::vector<double> eventTimes;
    for (const auto& event : sequence.getEvents())
        eventTimes.push_back (event.getTimeStamp());

    // getEvents holds each note's on then off, in the order the notes were added, unsorted.
    EXPECT_EQ (eventTimes, (std::vector<double>{ 100, 200, 50, 60, 70, 70 }));

    const auto messages = sequence.toMidiMessageSequence();
    std::vector<double> sortedTimes;
    for (const auto* holder : messages)
        sortedTimes.push_back (holder->message.getTimeStamp());

    // toMidiMessageSequence sorts by time.
    EXPECT_EQ (sortedTimes, (std::vector<double>{ 50, 60, 70, 70, 100, 200 }));
    EXPECT_TRUE (messages.getEventPointer (2)->message.isNoteOn());
    // At the shared time 70, the note-on stays ahead of its note-off.
    EXPECT_TRUE (messages.getEventPointer (3)->message.isNoteOff());

    // The note-offs are matched to their note-ons.
    EXPECT_EQ (messages.getTimeOfMatchingKeyUp (0), 60.0);
    EXPECT_EQ (messages.getTimeOfMatchingKeyUp (4), 200.0);

    EXPECT_EQ (sequence.getEndTime(), 200.0);
    EXPECT_FALSE (sequence.isEmpty());
    EXPECT_EQ (NoteSequence().toMidiMessageSequence().getNumEvents(), 0);
    // An empty sequence yields no messages and an end time of 0.
    EXPECT_EQ (NoteSequence().getEndTime(), 0.0);
}

TEST (MidiNoteSequence, LengthTruncatesTheEndTimeToWholeTicks)
{
    NoteSequence sequence;
    sequence.getInfo().ticksPerQuarterNote = 48;
    sequence.addNote (makeNote (0, 95.9, 60, 1, infoWithTicks (48)));
    // The end time 95.9 is cut to 95 whole ticks, so the length is 95 / 48 beats, not rounded to
    // 96.
    EXPECT_EQ (sequence.getLengthInBeats(), 95.0 / 48.0);

    // The greatest time wins even when it is a note-on of a later-added, earlier note.
    sequence.addNote (makeNote (120, 121, 60, 1, infoWithTicks (48)));
    sequence.addNote (makeNote (10, 20, 60, 1, infoWithTicks (48)));
    // getEndTime takes the greatest time over all notes, not the last note added.
    EXPECT_EQ (sequence.getEndTime(), 121.0);
}

TEST (MidiNoteSequence, ShiftsByBeatsHalvesToEven)
{
    struct Case
    {
        int ticksPerQuarter;
        double beats, delta;
    };

    // Deltas are ticksPerQuarter * beats, with halves rounded to even: 3 * 0.5 = 1.5 gives 2, 1 *
    // 0.5 = 0.5 gives 0, 2.5 gives 2, 96 * 0.25 = 24, and -1.5 gives -2.
    const Case cases[] = { { 3, 0.5, 2 }, { 1, 0.5, 0 }, { 1, 2.5, 2 }, { 96, 0.25, 24 }, { 1, -1.5, -2 } };

    for (const auto& c : cases)
    {
        NoteSequence sequence;
        // The expected deltas are worked from the ticks given to each note's own record.
        sequence.addNote (makeNote (10, 20, 60, 1, infoWithTicks (c.ticksPerQuarter)));
        sequence.addNote (makeNote (30, 40, 61, 1, infoWithTicks (c.ticksPerQuarter)));
        sequence.shiftByBeats (c.beats);

        EXPECT_EQ (sequence.getNote (0).noteOn.getTimeStamp(), 10 + c.delta);
        EXPECT_EQ (sequence.getNote (0).noteOff.getTimeStamp(), 20 + c.delta);
        EXPECT_EQ (sequence.getNote (1).noteOn.getTimeStamp(), 30 + c.delta);
        EXPECT_EQ (sequence.getNote (1).noteOff.getTimeStamp(), 40 + c.delta);
    }
}

//==============================================================================
TEST (MidiNoteSequence, TransposesNoteOnsWithinTheRangeAndMarksTheRest)
{
    struct Case
    {
        int note, semitones, lowest, end;
        int expected;
        bool marked;
    };

    // The range is lowest up to, but not including, end. 125 + 5 = 130 and 3 - 5 = -2 fall
    // outside, so the note stays put and is marked. 122 + 5 = 127 is the top valid note, and with
    // range [60, 61) a shift to 61 hits end and is marked.
    const Case cases[] = { { 60, 5, 0, 128, 65, false }, { 125, 5, 0, 128, 125, true },
                           { 3, -5, 0, 128, 3, true },   { 122, 5, 0, 128, 127, false },
                           { 60, 0, 60, 61, 60, false }, { 60, 1, 60, 61, 60, true } };

    for (const auto& c : cases)
    {
        NoteSequence sequence;
        sequence.addNote (makeNote (0, 10, c.note));
        sequence.transposeNotes (c.semitones, c.lowest, c.end);

        const auto& note = sequence.getNote (0);
        EXPECT_EQ (note.noteOn.message.getNoteNumber(), c.expected) << c.note << " + " << c.semitones;
        EXPECT_EQ (note.isMarked(), c.marked) << c.note << " + " << c.semitones;
        EXPECT_EQ (note.noteOff.message.getNoteNumber(), c.note); // the note-off is not changed
    }
}

TEST (MidiNoteSequence, MarksByTrackAfreshAndByChannelCumulatively)
{
    FlagGroups flags;
    // Flags are 0-based: track index 2 is switched off, and index 9 is channel 10.
    FlagGroups::set (flags.tracks, 2, false);
    FlagGroups::set (flags.channels, 9, false); // channel 10 off

    struct Case
    {
        int track, channel;
        bool markedBefore;
        bool afterTracks, afterChannels;
    };

    // markTracks sets each mark afresh to whether the track is off. Tracks 100 and -1 have no flag
    // and count as off, while 99 has one and is on. markChannels only adds marks, never clears
    // them.
    const Case cases[] = {
        { 0, 1, true, false, false }, // an earlier mark is cleared when the track is on
        { 2, 1, false, true, true },  // track off
        { 2, 1, true, true, true },      { 100, 1, false, true, true }, // no flag for track 100
        { -1, 1, false, true, true },    { 0, 10, false, false, true }, // channel off
        { 99, 16, false, false, false },
    };

    for (const auto& c : cases)
    {
        MidiInfo info;
        info.trackIndex = c.track;
        NoteSequence sequence;
        sequence.addNote (makeNote (0, 1, 60, c.channel, info));
        // Sets a prior mark so the test shows whether markTracks overwrites it.
        sequence.getNote (0).setMarked (c.markedBefore);

        sequence.markTracks (flags.tracks);
        EXPECT_EQ (sequence.getNote (0).isMarked(), c.afterTracks) << c.track << "/" << c.channel;

        sequence.markChannels (flags.channels);
        EXPECT_EQ (sequence.getNote (0).isMarked(), c.afterChannels) << c.track << "/" << c.channel;
    }
}

TEST (MidiNoteSequence, FilteredCopyKeepsPassingNotesAndLeavesTheCallersSequence)
{
    FlagGroups flags;
    NoteSequence sequence;
    sequence.loadFromMidiFile (makeBandFile());
    // Note 0 is a bass note, and the bass track stays on.
    sequence.getNote (0).setMarked (true); // an old mark of a track that is on does not matter

    // The last argument is a semitone shift; with all flags on and 0 it keeps every note
    // unchanged.
    const auto all = NoteSequence::getFilteredCopy (flags.tracks, sequence, flags.channels, 0);
    EXPECT_EQ (all.getNumNotes(), sequence.getNumNotes());
    EXPECT_EQ (all.getInfo().getTracks(), sequence.getInfo().getTracks());
    // The filtering works on its own copy, so the mark set on the caller's note stays.
    EXPECT_TRUE (sequence.getNote (0).isMarked()); // the caller's copy is untouched

    FlagGroups::set (flags.tracks, 1, false);   // no drums
    FlagGroups::set (flags.channels, 2, false); // no channel 3 (the lead)
    // With the drums track and channel 3 off, only the bass is left, and a shift of 3 raises its
    // notes from 60, 62 and 64 to 63, 65 and 67.
    const auto filtered = NoteSequence::getFilteredCopy (flags.tracks, sequence, flags.channels, 3);

    expectNotes (filtered, { { 63, 1, 0, 96, 0 }, { 65, 1, 96, 192, 0 }, { 67, 1, 192, 288, 0 } });
    // The source keeps its original note numbers.
    EXPECT_EQ (sequence.getNote (0).noteOn.message.getNoteNumber(), 60);

    // withUnmarkedNotesOf keeps the record and the unmarked notes in order.
    auto marked = sequence;
    marked.getNote (1).setMarked (false);
    marked.getNote (2).setMarked (true);
    // Notes 0 and 2 are marked and so dropped, leaving 5 of 7 with note 62 first.
    const auto unmarked = NoteSequence::withUnmarkedNotesOf (marked);
    EXPECT_EQ (unmarked.getNumNotes(), sequence.getNumNotes() - 2);
    EXPECT_EQ (unmarked.getNote (0).noteOn.message.getNoteNumber(), 62);
    EXPECT_EQ (unmarked.getInfo().getChannels(), sequence.getInfo().getChannels());
}

//==============================================================================
TEST (MidiNoteSequence, ClearResetsTheRecordButKeepsItsTrackIndexAndName)
{
    NoteSequence sequence;
    sequence.loadFromMidiFile (makeBandFile());
    // Sets every field so the test below can show which ones clear() resets and which it keeps.
    sequence.getInfo().trackIndex = 3;
    sequence.getInfo().name = "Keys";
    sequence.getInfo().tempo = 133.0;
    sequence.getInfo().tempoMultiplier = 2.0;
    sequence.getInfo().noteVelocity = 3;
    sequence.getInfo().setMarked (true);

    sequence.clear();

    EXPECT_TRUE (sequence.isEmpty());
    EXPECT_EQ (sequence.getNumNotes(), 0);
    // These are the values clear() restores.
    EXPECT_EQ (sequence.getInfo().ticksPerQuarterNote, 1024);
    EXPECT_EQ (sequence.getInfo().tempo, 80.0);
    EXPECT_EQ (sequence.getInfo().tempoMultiplier, 1.0);
    EXPECT_EQ (sequence.getInfo().noteVelocity, 80);
    EXPECT_FALSE (sequence.getInfo().isMarked());
    EXPECT_TRUE (sequence.getInfo().getTracks().empty());
    EXPECT_TRUE (sequence.getInfo().getChannels().empty());
    // Only the track index and name survive clear().
    EXPECT_EQ (sequence.getInfo().trackIndex, 3);
    EXPECT_EQ (sequence.getInfo().name, "Keys");
}

TEST (MidiNoteSequence, CopiesAreIndependentValues)
{
    NoteSequence original;
    original.loadFromMidiFile (makeBandFile());

    // A value copy: every change to it below, including the nested track list and per-event names,
    // must leave the original alone.
    auto copy = original;
    copy.getInfo().addTrack ({ 7, "Extra" });
    copy.getInfo().setChannels ({ 16 });
    copy.getNote (0).noteOn.message.setNoteNumber (1);
    copy.getNote (0).noteOn.info.name = "Changed";
    copy.addNote (makeNote (0, 1));

    EXPECT_EQ (original.getInfo().getTracks().size(), 3u);
    EXPECT_EQ (original.getInfo().getChannels(), (std::vector<int>{ 1, 10, 3 }));
    EXPECT_EQ (original.getNote (0).noteOn.message.getNoteNumber(), 60);
    EXPECT_EQ (original.getNote (0).noteOn.info.name, "Bass");
    // The band file yields 7 notes, as spelled out in the first test.
    EXPECT_EQ (original.getNumNotes(), 7);
    EXPECT_EQ (copy.getInfo().getTracks().size(), 4u);

    // addNotes appends copies in order.
    NoteSequence combined;
    combined.addNotes (original);
    combined.addNotes (original);
    EXPECT_EQ (combined.getNumNotes(), 14);
    // Note 7 is the first note of the second appended copy, so it is the bass's 60 again.
    EXPECT_EQ (combined.getNote (7).noteOn.message.getNoteNumber(), 60);
}

TEST (MidiNoteSequence, AddTrackNotesSkipsTracksWithoutNotes)
{
    // The record already has one track entry, so the next note-bearing track gets index 1.
    MidiInfo info = infoWithTicks (96);
    info.addTrack ({ 0, "First" });
    NoteSequence target;

    // A track with no notes returns false and adds neither a track entry nor notes.
    EXPECT_FALSE (NoteSequence::addTrackNotes (makeTrack ({ trackNameAt ("Empty") }), info, target));
    EXPECT_EQ (info.getTracks().size(), 1u);
    EXPECT_TRUE (target.isEmpty());

    const auto track = makeMidiFile (
        96, { makeTrack ({ trackNameAt ("Second"), noteOnAt (2, 50, 99, 4), noteOffAt (2, 50, 8) }) });
    EXPECT_TRUE (NoteSequence::addTrackNotes (*track.getTrack (0), info, target));
    // The new entry takes index 1 and the track's name.
    EXPECT_EQ (info.getTracks().back(), (MidiTrackEntry{ 1, "Second" }));
    expectNotes (target, { { 50, 2, 4, 8, 1 } });
    EXPECT_EQ (target.getNote (0).noteOn.info.name, "Second");
}

} // namespace
