// Note-off matching against the framework's own (juce::MidiMessageSequence::updateMatchedPairs):
// the same links, the same added note-offs at the same places, for a table of awkward cases, for
// seeded random sequences and for whole files read both ways.

#include "core/midi/NoteOffMatching.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace bf;
using namespace bf::test;

using Holder = juce::MidiMessageSequence::MidiEventHolder;

/** A sequence holding the messages in the order given, whatever their times (the framework's
    addEvent would sort them): each is added at a growing stand-in time, then given its own. */
juce::MidiMessageSequence inListOrder (const std::vector<juce::MidiMessage>& messages)
{
    juce::MidiMessageSequence sequence;

    for (size_t i = 0; i < messages.size(); ++i)
        sequence.addEvent (messages[i].withTimeStamp (static_cast<double> (i)));

    for (int i = 0; i < sequence.getNumEvents(); ++i)
        sequence.getEventPointer (i)->message.setTimeStamp (messages[static_cast<size_t> (i)].getTimeStamp());

    return sequence;
}

juce::MidiMessage raw (std::vector<juce::uint8> bytes, double time)
{
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()), time);
}

/** Every event of the sequence as text: its bytes, its time, and the list index its link points to
    ("-" for none, "?" for an object outside the list). */
std::vector<std::string> describe (const juce::MidiMessageSequence& sequence)
{
    std::vector<std::string> lines;

    for (int i = 0; i < sequence.getNumEvents(); ++i)
    {
        const auto* holder = sequence.getEventPointer (i);
        std::ostringstream line;
        const auto* data = holder->message.getRawData();

        for (int b = 0; b < holder->message.getRawDataSize(); ++b)
            line << std::hex << static_cast<int> (data[b]) << ' ';

        line << std::dec << '@' << holder->message.getTimeStamp() << " -> ";

        if (holder->noteOffObject == nullptr)
            line << '-';
        else if (const auto index = sequence.getIndexOf (holder->noteOffObject); index >= 0)
            line << index;
        else
            line << '?';

        lines.push_back (line.str());
    }

    return lines;
}

/** The framework's matching and ours, each on its own copy of the list, described. */
struct BothWays
{
    std::vector<std::string> framework, ours;
};

BothWays matchBothWays (const std::vector<juce::MidiMessage>& messages, int rounds = 1)
{
    auto theirs = inListOrder (messages);
    auto mine = inListOrder (messages);

    for (int round = 0; round < rounds; ++round)
    {
        theirs.updateMatchedPairs();
        matchNoteOffs (mine);
    }

    return { describe (theirs), describe (mine) };
}

//==============================================================================
struct MatchingCase
{
    const char* what;
    std::vector<juce::MidiMessage> messages;
    /** Events after matching; the framework's count, stated so that the case shows what it covers. */
    int eventsAfter;
};

TEST (NoteOffMatching, GivesTheFrameworksLinksAndAddedNoteOffs)
{
    const auto cc = [] (int channel, int controller, double time)
    { return juce::MidiMessage::controllerEvent (channel, controller, 64).withTimeStamp (time); };

    // A system exclusive message too long to be held inside the message object. (Built by
    // push_back: GCC 12's optimiser reports a false out-of-bounds copy for a range insert here.)
    std::vector<juce::uint8> sysexBytes{ 0xf0 };

    for (int i = 0; i < 40; ++i)
        sysexBytes.push_back (0x11);

    sysexBytes.push_back (0xf7);

    const MatchingCase cases[] = {
        { "nothing", {}, 0 },
        { "a note", { noteOnAt (1, 60, 100, 0), noteOffAt (1, 60, 10) }, 2 },
        { "a note-on of velocity 0 ends a note", { noteOnAt (1, 60, 100, 0), noteOnAt (1, 60, 0, 10) }, 2 },
        { "a re-struck note gets a note-off before the second strike",
          { noteOnAt (1, 60, 100, 0), noteOnAt (1, 60, 90, 5), noteOffAt (1, 60, 10) },
          4 },
        { "three strikes, one note-off",
          { noteOnAt (1, 60, 100, 0),
            noteOnAt (1, 60, 90, 5),
            noteOnAt (1, 60, 80, 7),
            noteOffAt (1, 60, 10) },
          6 },
        { "strikes at one time",
          { noteOnAt (2, 40, 100, 0), noteOnAt (2, 40, 100, 0), noteOffAt (2, 40, 0), noteOffAt (2, 40, 0) },
          5 },
        { "a note-off without a note-on",
          { noteOffAt (1, 60, 0), noteOnAt (1, 60, 100, 5), noteOffAt (1, 60, 10), noteOffAt (1, 60, 12) },
          4 },
        { "a final note-on without an end",
          { noteOnAt (1, 60, 100, 0), noteOffAt (1, 60, 5), noteOnAt (1, 60, 100, 10) },
          3 },
        { "channels kept apart",
          { noteOnAt (1, 60, 100, 0),
            noteOnAt (2, 60, 100, 1),
            noteOffAt (2, 60, 2),
            noteOnAt (16, 60, 1, 2),
            noteOffAt (1, 60, 3) },
          5 },
        { "note numbers kept apart",
          { noteOnAt (1, 60, 100, 0),
            noteOnAt (1, 61, 100, 0),
            noteOffAt (1, 61, 4),
            noteOffAt (1, 60, 4),
            noteOnAt (1, 61, 9, 4) },
          5 },
        { "controllers, aftertouch and pressure with the note's number are passed over",
          { noteOnAt (1, 60, 100, 0),
            cc (1, 60, 1),
            raw ({ 0xa0, 60, 30 }, 2),
            raw ({ 0xd0, 60 }, 3),
            raw ({ 0xc0, 60 }, 3),
            noteOnAt (1, 60, 100, 4),
            noteOffAt (1, 60, 8) },
          8 },
        { "meta and system events between",
          { noteOnAt (3, 10, 100, 0),
            juce::MidiMessage::tempoMetaEvent (400000).withTimeStamp (0),
            raw (sysexBytes, 1),
            trackNameAt ("x", 1),
            noteOnAt (3, 10, 100, 2),
            raw (sysexBytes, 3),
            noteOffAt (3, 10, 3) },
          8 },
        { "a list out of time order keeps its order",
          { noteOnAt (1, 60, 100, 50),
            noteOnAt (1, 60, 100, 10),
            noteOffAt (1, 60, 5),
            noteOnAt (1, 62, 100, 40),
            noteOffAt (1, 62, 0) },
          6 },
        { "a note byte above 127 is its own key; the added note-off keeps its low bits",
          { raw ({ 0x90, 200, 100 }, 0),
            raw ({ 0x90, 72, 100 }, 1),
            raw ({ 0x90, 200, 90 }, 2),
            raw ({ 0x80, 200, 0 }, 3),
            raw ({ 0x80, 72, 0 }, 4) },
          6 },
        { "many keys waiting at once, re-struck in turn",
          { noteOnAt (1, 60, 100, 0),
            noteOnAt (1, 62, 100, 0),
            noteOnAt (1, 64, 100, 0),
            noteOnAt (1, 60, 100, 0),
            noteOnAt (1, 64, 100, 0),
            noteOnAt (1, 62, 100, 0),
            noteOffAt (1, 64, 1),
            noteOffAt (1, 62, 1) },
          11 },
    };

    for (const auto& c : cases)
    {
        const auto once = matchBothWays (c.messages);
        EXPECT_EQ (once.ours, once.framework) << c.what;
        EXPECT_EQ (static_cast<int> (once.framework.size()), c.eventsAfter) << c.what;

        // A second matching of a matched list, as when a matched sequence is matched again.
        const auto twice = matchBothWays (c.messages, 2);
        EXPECT_EQ (twice.ours, twice.framework) << c.what << " (twice)";
    }
}

TEST (NoteOffMatching, OtherEventsKeepTheirLinksWhenNoteOffsAreAdded)
{
    // A link on an event that is no note-on (a note-on turned into a controller after matching)
    // stays on the same event, which moves when note-offs are added before it.
    const std::vector<juce::MidiMessage> messages{ noteOnAt (1, 60, 100, 0),
                                                   noteOnAt (1, 60, 100, 1),
                                                   noteOnAt (2, 50, 100, 2),
                                                   noteOffAt (2, 50, 3),
                                                   noteOffAt (1, 60, 4) };
    auto theirs = inListOrder (messages);
    auto mine = inListOrder (messages);

    for (auto* sequence : { &theirs, &mine })
    {
        sequence->updateMatchedPairs();
        auto* noteOn = sequence->getEventPointer (3); // channel 2's note-on, after the added note-off
        ASSERT_TRUE (noteOn->message.isNoteOn());
        noteOn->message = juce::MidiMessage::controllerEvent (2, 7, 1).withTimeStamp (2);
    }

    theirs.updateMatchedPairs();
    matchNoteOffs (mine);
    EXPECT_EQ (describe (mine), describe (theirs));
    EXPECT_EQ (mine.getEventPointer (3)->noteOffObject, mine.getEventPointer (4))
        << "the link was carried over";
}

TEST (NoteOffMatching, WithoutAddedNoteOffsTheEventsStayTheSameObjects)
{
    auto sequence = inListOrder ({ noteOnAt (1, 60, 100, 0), noteOffAt (1, 60, 5) });
    const auto* before = sequence.getEventPointer (0);
    matchNoteOffs (sequence);
    EXPECT_EQ (sequence.getEventPointer (0), before);
    EXPECT_EQ (sequence.getEventPointer (0)->noteOffObject, sequence.getEventPointer (1));
}

//==============================================================================
/** A random message of a few keys (so that keys meet often): mostly note-ons and note-offs; with
    damaged note bytes, also note-ons whose note byte is above 127 and whose added note-offs fall on
    the keys of the others. (The framework's note-off maker asserts on those in a debug build, so
    only some rounds use them.) */
juce::MidiMessage randomMessage (std::mt19937& random, double time, bool withDamagedNoteBytes = false)
{
    const auto pick = [&] (int n) { return static_cast<int> (random() % static_cast<unsigned> (n)); };
    const int channel = 1 + pick (2);
    const int note = 60 + pick (3);

    switch (pick (10))
    {
        case 0:
            return noteOnAt (channel, note, 0, time);
        case 1:
            return juce::MidiMessage::controllerEvent (channel, note, 5).withTimeStamp (time);
        case 2:
            if (!withDamagedNoteBytes)
                return noteOnAt (channel, note, 1 + pick (127), time);

            return raw ({ static_cast<juce::uint8> (0x90 | pick (2)),
                          static_cast<juce::uint8> (188 + pick (2)),
                          static_cast<juce::uint8> (1 + pick (100)) },
                        time);
        case 3:
        case 4:
        case 5:
            return noteOffAt (channel, note, time);
        default:
            return noteOnAt (channel, note, 1 + pick (127), time);
    }
}

TEST (NoteOffMatching, RandomSequencesMatchAsTheFrameworkMatchesThem)
{
    std::mt19937 random (20240613);
    int withAddedNoteOffs = 0;

    for (int round = 0; round < 1500; ++round)
    {
        const auto numEvents = static_cast<int> (random() % 200);
        const bool inTimeOrder = random() % 4 != 0;
        std::vector<juce::MidiMessage> messages;
        double time = 0.0;

        for (int i = 0; i < numEvents; ++i)
        {
            // Many events share a time; out of order, times jump about.
            time = inTimeOrder ? time + static_cast<double> (random() % 3 == 0)
                               : static_cast<double> (random() % 20);
            messages.push_back (randomMessage (random, time, round % 20 == 0));
        }

        const auto both = matchBothWays (messages);
        ASSERT_EQ (both.ours, both.framework) << "round " << round;
        withAddedNoteOffs += both.framework.size() > messages.size() ? 1 : 0;
    }

    EXPECT_GT (withAddedNoteOffs, 500) << "the rounds must add note-offs often, or they test little";
}

TEST (NoteOffMatching, TimeOrderedSequenceIsWhatAddingOneByOneGives)
{
    std::mt19937 random (7);
    std::vector<juce::MidiMessage> messages;

    for (int i = 0; i < 500; ++i)
        messages.push_back (randomMessage (random, static_cast<double> (random() % 40), true));

    juce::MidiMessageSequence oneByOne;
    std::vector<const juce::MidiMessage*> pointers;

    for (const auto& message : messages)
    {
        oneByOne.addEvent (message);
        pointers.push_back (&message);
    }

    EXPECT_EQ (describe (makeTimeOrderedSequence (pointers)), describe (oneByOne));
}

//==============================================================================
/** Reads the bytes both ways: the framework with its matching, and ours. */
void expectSameReading (const juce::MemoryBlock& bytes, const std::string& what)
{
    juce::MidiFile theirs, mine;
    juce::MemoryInputStream theirStream (bytes, false), myStream (bytes, false);
    const bool theirResult = theirs.readFrom (theirStream, true);
    const bool myResult = readMidiFileWithMatchedNoteOffs (myStream, mine);

    ASSERT_EQ (myResult, theirResult) << what;
    ASSERT_EQ (mine.getTimeFormat(), theirs.getTimeFormat()) << what;
    ASSERT_EQ (mine.getNumTracks(), theirs.getNumTracks()) << what;

    for (int t = 0; t < theirs.getNumTracks(); ++t)
        ASSERT_EQ (describe (*mine.getTrack (t)), describe (*theirs.getTrack (t))) << what << ", track " << t;
}

TEST (NoteOffMatching, FilesReadAsTheFrameworkReadsThem)
{
    std::mt19937 random (515);

    // Tracks of random note traffic on a few keys, many events on one tick, written by the
    // framework's writer; then the same bytes damaged here and there.
    for (int round = 0; round < 200; ++round)
    {
        std::vector<juce::MidiMessageSequence> tracks;

        for (int t = 0; t < 1 + static_cast<int> (random() % 3); ++t)
        {
            juce::MidiMessageSequence track;
            double time = 0.0;

            for (int i = 0; i < static_cast<int> (random() % 120); ++i)
            {
                time += static_cast<double> (random() % 3 == 0) * static_cast<double> (random() % 50);
                track.addEvent (randomMessage (random, time));
            }

            tracks.push_back (track);
        }

        auto bytes = writeMidiBytes (96, tracks);
        expectSameReading (bytes, "round " + std::to_string (round));

        auto* data = static_cast<juce::uint8*> (bytes.getData());

        for (int change = 0; change < 4; ++change)
            data[random() % bytes.getSize()] = static_cast<juce::uint8> (random());

        if (random() % 3 == 0)
            bytes.setSize (random() % bytes.getSize());

        expectSameReading (bytes, "damaged round " + std::to_string (round));
    }
}

} // namespace
