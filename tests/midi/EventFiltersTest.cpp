/*
 * Tests the MIDI event filters, the event comparisons and the track-name lookup, mostly with
 * table-driven cases built by eventOf. The filters mark events rather than remove them:
 * transposeEvents, markEventsByChannel and markEventsByTrack each set or keep a mark per event.
 * getUnmarkedEvents runs track, channel and transposition in that order, then returns copies of
 * what stays unmarked. The comparison tests decide which note messages count as the same and how
 * addEventUnlessDuplicate keeps them out of a buffer at one sample. The name tests fix which
 * track-name meta event getTrackName picks and its fallback.
 */
#include "core/midi/EventFilters.h"
#include "core/midi/EventComparisons.h"
#include "core/midi/TrackNames.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

namespace
{
using namespace bf;
using bf::test::FlagGroups;

// Builds a three-byte message at time 0 and sets track index and mark in its MidiInfo.
MidiEvent eventOf (int status, int data1, int data2, int trackIndex = 0, bool marked = false)
{
    MidiInfo info;
    info.trackIndex = trackIndex;
    info.setMarked (marked);
    return MidiEvent (juce::MidiMessage (status, data1, data2, 0.0), info);
}

//==============================================================================
TEST (MidiEventFilters, TransposesNoteEventsAndMarksThoseLeavingTheRange)
{
    struct Case
    {
        int status, note, semitones;
        int expectedNote;
        bool marked;
    };

    // With the range given as 0 and 128, a note that would land outside keeps its number and is
    // marked: 125 + 5 = 130, 59 - 60 = -1, 0 - 1 = -1 and 120 + 12 = 132 all stay put. 122 + 5 =
    // 127 moves. A controller never moves, yet 126 + 3 = 129 still marks it.
    const Case cases[] = {
        { 0x90, 125, 5, 125, true },  { 0x90, 59, -60, 59, true },  { 0x90, 122, 5, 127, false },
        { 0x90, 0, -1, 0, true },     { 0x90, 64, 0, 64, false },   { 0x80, 60, 12, 72, false },
        { 0x80, 120, 12, 120, true }, { 0xa2, 60, -12, 48, false }, // polyphonic pressure moves too
        { 0xb0, 7, 3, 7, false },                                   // a controller keeps its bytes
        { 0xb0, 126, 3, 126, true }, // ... but is marked when its second byte leaves the range
    };

    for (const auto& c : cases)
    {
        MidiEventList events{ eventOf (c.status, c.note, 100) };
        transposeEvents (events, c.semitones, 0, 128);

        // Byte 1 is the note or controller number; byte 0 is checked to show that type and channel
        // never change.
        EXPECT_EQ (events[0].message.getRawData()[1], c.expectedNote) << c.note << " + " << c.semitones;
        EXPECT_EQ (events[0].isMarked(), c.marked) << c.note << " + " << c.semitones;
        EXPECT_EQ (events[0].message.getRawData()[0], c.status);
    }

    // A mark that was set stays set.
    MidiEventList marked{ eventOf (0x90, 60, 100, 0, true) };
    // 60 + 1 = 61 is in range, so the note moves and the earlier mark is kept, not cleared.
    transposeEvents (marked, 1, 0, 128);
    EXPECT_TRUE (marked[0].isMarked());
    EXPECT_EQ (marked[0].message.getNoteNumber(), 61);
}

TEST (MidiEventFilters, ChannelFilterMarksOnlyChannelEventsOfChannelsSwitchedOff)
{
    FlagGroups flags;
    // Flag indices start at 0 while channels start at 1, so index 2 is channel 3, the low nibble 2
    // of status 0x92.
    FlagGroups::set (flags.channels, 2, false); // channel 3 off

    MidiEventList events{ eventOf (0x92, 60, 100), // channel 3
                          eventOf (0x93, 60, 100), // channel 4
                          MidiEvent (juce::MidiMessage (0xf8), {}),
                          eventOf (0x93, 60, 100, 0, true) };
    markEventsByChannel (events, flags.channels);

    EXPECT_TRUE (events[0].isMarked());
    EXPECT_FALSE (events[1].isMarked());
    EXPECT_FALSE (events[2].isMarked()); // a system message is never marked by the channel filter
    EXPECT_TRUE (events[3].isMarked());  // a set mark stays

    // Every flag off: still no system message is marked.
    flags.channels.setAll (false);
    MidiEventList system{ MidiEvent (juce::MidiMessage (0xf8), {}) };
    markEventsByChannel (system, flags.channels);
    EXPECT_FALSE (system[0].isMarked());
}

TEST (MidiEventFilters, TrackFilterSetsEveryMarkAfresh)
{
    FlagGroups flags;
    // Track flags are indexed by trackIndex directly, so index 2 is the track with trackIndex 2.
    FlagGroups::set (flags.tracks, 2, false);

    struct Case
    {
        int trackIndex;
        bool markedBefore, markedAfter;
    };

    // Unlike the channel filter, a prior mark is cleared on a track that is on: track 0 goes from
    // marked to unmarked. Indices 99 is unmarked while 100 and -1 are marked, so indices past the
    // flag set count as switched off.
    const Case cases[] = { { 0, true, false },   { 0, false, false },  { 2, false, true }, { 2, true, true },
                           { 99, false, false }, { 100, false, true }, { -1, false, true } };

    for (const auto& c : cases)
    {
        MidiEventList events{ eventOf (0x90, 60, 100, c.trackIndex, c.markedBefore) };
        markEventsByTrack (events, flags.tracks);
        EXPECT_EQ (events[0].isMarked(), c.markedAfter) << "track " << c.trackIndex;
    }
}

TEST (MidiEventFilters, AppliesTrackThenChannelThenTransposition)
{
    FlagGroups flags;
    // Index 0 switches off channel 1, the channel of status 0x90.
    FlagGroups::set (flags.channels, 0, false); // channel 1 off

    MidiEventList events{
        eventOf (0x91, 60, 100, 1, true), // came in marked, track on, channel 2 on: unmarked and moved
        eventOf (0x90, 60, 100, 1),       // channel 1 off
        eventOf (0x91, 126, 100, 1),      // pushed out of range
        eventOf (0x81, 62, 0, 1),
    };
    // Tracing with a shift of 2: event 0 on track 1 loses its incoming mark and moves 60 to 62.
    // Event 1 on channel 1 is marked. Event 2 would reach 128 and is marked with 126 kept. The
    // note-off moves 62 to 64. That leaves two kept events, in list order.
    const auto kept = getUnmarkedEvents (events, flags.tracks, flags.channels, 2);

    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[0].message.getNoteNumber(), 62);
    EXPECT_TRUE (kept[0].message.isNoteOn());
    EXPECT_EQ (kept[1].message.getNoteNumber(), 64);
    EXPECT_TRUE (kept[1].message.isNoteOff());

    // The given list was filtered in place.
    EXPECT_FALSE (events[0].isMarked());
    EXPECT_TRUE (events[1].isMarked());
    EXPECT_TRUE (events[2].isMarked());
    EXPECT_EQ (events[2].message.getNoteNumber(), 126);

    MidiEventList appended{ eventOf (0xb0, 1, 1) };
    // Appends after what the list already holds: 1 existing plus the 2 unmarked events gives 3.
    copyUnmarkedEvents (events, appended);
    EXPECT_EQ (appended.size(), 3u);
}

//==============================================================================
TEST (MidiEventComparisons, TellsSameNoteEvents)
{
    struct Case
    {
        juce::MidiMessage a, b;
        bool same;
    };

    // Same time, channel and note decide and velocity does not, with one exception: a note-on of
    // velocity 0 matches a note-off. A note-on with velocity above 0 never matches a note-off.
    // Polyphonic pressure never counts, even against an identical message.
    const Case cases[] = {
        { juce::MidiMessage (0x90, 60, 100, 1.0), juce::MidiMessage (0x90, 60, 30, 1.0), true },
        { juce::MidiMessage (0x90, 60, 100, 1.0), juce::MidiMessage (0x90, 60, 30, 2.0), false },
        { juce::MidiMessage (0x90, 60, 100, 1.0), juce::MidiMessage (0x91, 60, 100, 1.0), false },
        { juce::MidiMessage (0x90, 60, 100, 1.0), juce::MidiMessage (0x90, 61, 100, 1.0), false },
        { juce::MidiMessage (0x90, 60, 100, 1.0), juce::MidiMessage (0x80, 60, 0, 1.0), false },
        { juce::MidiMessage (0x90, 60, 0, 1.0), juce::MidiMessage (0x80, 60, 64, 1.0), true },
        { juce::MidiMessage (0x80, 60, 0, 1.0), juce::MidiMessage (0x80, 60, 0, 1.0), true },
        { juce::MidiMessage (0xa0, 60, 5, 1.0), juce::MidiMessage (0xa0, 60, 5, 1.0), false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (isSameNoteEvent (c.a, c.b), c.same)
            << c.a.getDescription() << " / " << c.b.getDescription();
        // The reversed order must agree, so the relation is symmetric.
        EXPECT_EQ (isSameNoteEvent (c.b, c.a), c.same);
    }

    EXPECT_TRUE (isSameChannelAndNote (juce::MidiMessage (0x93, 60, 1), juce::MidiMessage (0xa3, 60, 9)));
    EXPECT_FALSE (isSameChannelAndNote (juce::MidiMessage (0x93, 60, 1), juce::MidiMessage (0x94, 60, 1)));

    // Only 1 to 16 are valid, matching the 1-based channel numbers of juce::MidiMessage.
    const std::pair<int, bool> channels[] = {
        { 0, false }, { 1, true }, { 16, true }, { 17, false }, { -1, false }
    };

    for (const auto& [channel, valid] : channels)
        EXPECT_EQ (isValidMidiChannel (channel), valid) << channel;
}

TEST (MidiEventComparisons, AddsEventsUnlessTheSameNoteEventIsAtThatSample)
{
    const auto noteOn = MidiEvent (juce::MidiMessage (0x90, 60, 100), {});

    struct Case
    {
        juce::MidiMessage existing;
        int existingSample;
        MidiEvent added;
        bool expectAdded;
    };

    // Each case adds at sample 10. Only a same-note event at that very sample blocks the add,
    // including a note-off against a velocity-0 note-on. Controllers are always added.
    const Case cases[] = {
        { juce::MidiMessage (0x90, 60, 30), 10, noteOn, false },
        { juce::MidiMessage (0x90, 60, 30), 11, noteOn, true },
        { juce::MidiMessage (0x80, 60, 0), 10, noteOn, true },
        { juce::MidiMessage (0x90, 61, 30), 10, noteOn, true },
        { juce::MidiMessage (0x91, 60, 30), 10, noteOn, true },
        { juce::MidiMessage (0x80, 60, 0), 10, MidiEvent (juce::MidiMessage (0x90, 60, 0), {}), false },
        { juce::MidiMessage (0xb0, 60, 100), 10, MidiEvent (juce::MidiMessage (0xb0, 60, 100), {}), true },
    };

    for (const auto& c : cases)
    {
        juce::MidiBuffer buffer;
        buffer.addEvent (c.existing, c.existingSample);

        EXPECT_EQ (addEventUnlessDuplicate (buffer, c.added, 10), c.expectAdded)
            << c.existing.getDescription();
        EXPECT_EQ (buffer.getNumEvents(), c.expectAdded ? 2 : 1);
    }

    // Of equal events at one sample the first stays; an added event goes after those already there.
    juce::MidiBuffer buffer;
    EXPECT_TRUE (addEventUnlessDuplicate (buffer, MidiEvent (juce::MidiMessage (0x90, 60, 100), {}), 5));
    EXPECT_TRUE (addEventUnlessDuplicate (buffer, MidiEvent (juce::MidiMessage (0x80, 61, 0), {}), 5));
    // Rejected as the same note as the first event at sample 5, so the remaining order is velocity
    // 100, then the note-off's 0.
    EXPECT_FALSE (addEventUnlessDuplicate (buffer, MidiEvent (juce::MidiMessage (0x90, 60, 1), {}), 5));

    std::vector<int> velocities;
    for (const auto metadata : buffer)
        velocities.push_back (metadata.getMessage().getVelocity());

    EXPECT_EQ (velocities, (std::vector<int>{ 100, 0 }));
}

//==============================================================================
TEST (MidiTrackNames, LastValidAsciiNameWins)
{
    using bf::test::makeTrack;
    using bf::test::trackNameAt;

    struct Case
    {
        juce::MidiMessageSequence track;
        int index;
        const char* expected;
    };

    // The last valid name wins. A name with a byte above 0x7f, an empty name, text meta type 1 and
    // non-meta messages are skipped. Text is cut at its first zero, so a leading zero leaves
    // nothing. Without a name the result is "Track " plus index + 1, so index 99 gives "Track
    // 100".
    const Case cases[] = {
        { makeTrack ({ trackNameAt ("Piano"), trackNameAt ("Strings", 10) }), 0, "Strings" },
        { makeTrack ({ trackNameAt ({ 'C', 'a', 'f', 0xe9 }) }), 3, "Track 4" },
        { makeTrack ({ trackNameAt ("Piano"), trackNameAt ({ 'C', 'a', 'f', 0xe9 }) }), 0, "Piano" },
        { makeTrack ({ trackNameAt ("Piano"), trackNameAt ("") }), 0, "Piano" },
        { makeTrack ({ trackNameAt ({ 0x80, 'A' }) }), 0, "Track 1" },
        { makeTrack ({ trackNameAt ({ 'A', 'B', 0, 'C' }) }), 0, "AB" }, // text ends at its first zero
        { makeTrack ({ trackNameAt ({ 0, 'C' }) }), 0, "Track 1" },
        { makeTrack ({ juce::MidiMessage::textMetaEvent (1, "Not a name") }), 1, "Track 2" },
        { makeTrack ({ juce::MidiMessage (0xff), juce::MidiMessage (0x90, 60, 1) }), 0, "Track 1" },
        { juce::MidiMessageSequence(), 99, "Track 100" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (getTrackName (c.track, c.index), juce::String (c.expected));
}

TEST (MidiTrackNames, AsciiTextTest)
{
    EXPECT_TRUE (isAsciiText (juce::String()));
    EXPECT_TRUE (isAsciiText (juce::String ("Bass 2 ~")));
    // A UTF-8 string containing a byte above 0x7f is not ASCII.
    EXPECT_FALSE (isAsciiText (juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9"))));

    const juce::uint8 bytes[] = { 'A', 0, 0xff };
    // The check stops at the zero, so the 0xff after it is never seen; checked on its own, 0xff
    // fails.
    EXPECT_TRUE (isAsciiText (bytes, 3)); // stops at the zero
    EXPECT_FALSE (isAsciiText (bytes + 2, 1));
}

} // namespace
