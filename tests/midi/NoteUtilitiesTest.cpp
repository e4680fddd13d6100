/*
 * Tests the free helpers of NoteUtilities with worked numbers: half-to-even rounding, rounding
 * through single precision, int64 conversion that saturates, clipping notes to a beat range,
 * building note events with limited bytes, converting among ticks, beats and samples, shifting,
 * and reading channels and note kinds from messages.
 */
#include "core/midi/NoteUtilities.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace bf;
using bf::test::infoWithTicks;
using bf::test::makeNote;

TEST (MidiNoteUtilities, RoundsHalvesToEven)
{
    struct Case
    {
        double value, expected;
    };

    // Exact halves go to the even neighbour, other fractions round to nearest. The last value lies
    // above 2^52, where a double holds no fraction, so it comes back unchanged. EXPECT_EQ treats
    // -0.0 and 0.0 as equal, so the sign of zero is not checked.
    const Case cases[] = { { 0.5, 0.0 },   { 1.5, 2.0 },    { 2.5, 2.0 },
                           { 3.5, 4.0 },   { -0.5, -0.0 },  { -1.5, -2.0 },
                           { -2.5, -2.0 }, { 2.4999, 2.0 }, { 2.5001, 3.0 },
                           { -2.6, -3.0 }, { 7.0, 7.0 },    { 4503599627370497.0, 4503599627370497.0 } };

    for (const auto& c : cases)
        EXPECT_EQ (roundHalfEven (c.value), c.expected) << c.value;

    // NaN passes through rather than turning into a number.
    EXPECT_TRUE (std::isnan (roundHalfEven (std::numeric_limits<double>::quiet_NaN())));
}

TEST (MidiNoteUtilities, RoundsThroughSinglePrecision)
{
    struct Case
    {
        double value, expected;
    };

    // Each expected value is the float nearest the input, widened back to double.
    const Case cases[] = {
        { 0.0, 0.0 },
        { 0.5, 0.5 },                           // exact in a float: unchanged
        { 0.1, 0.100000001490116119384765625 }, // the float nearest to 0.1
        { 1.0 / 3.0, 0.3333333432674407958984375 },
        { 16777217.0, 16777216.0 }, // 2^24 + 1 needs 25 bits
        { 5119.999999999, 5120.0 }, // close below a grid line lands on it
        { -2.7, -2.7000000476837158203125 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (roundThroughFloat (c.value), c.expected) << c.value;
}

TEST (MidiNoteUtilities, ConvertsToInt64WithoutOverflow)
{
    EXPECT_EQ (saturatingToInt64 (12.0), 12);
    EXPECT_EQ (saturatingToInt64 (-12.0), -12);
    // Values past the int64 range clamp to its ends, and NaN gives 0.
    EXPECT_EQ (saturatingToInt64 (1.0e300), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (saturatingToInt64 (-1.0e300), std::numeric_limits<juce::int64>::min());
    EXPECT_EQ (saturatingToInt64 (std::numeric_limits<double>::quiet_NaN()), 0);
}

//==============================================================================
TEST (MidiNoteUtilities, ClipsNotesToTheBeatRange)
{
    // Range [1, 2) beats at 480 ticks per quarter note: ticks 480 to 960.
    struct Case
    {
        double on, off;
        bool overlaps;
        double clippedOn, clippedOff;
    };

    // Every case fits the rule on < 960 and off > 480. So a zero-length note at 480 misses the
    // range, while one at 700 lies inside it.
    const Case cases[] = {
        { 0, 480, false, 0, 0 },          // ends exactly at the range start
        { 960, 1200, false, 0, 0 },       // starts exactly at the range end
        { 400, 600, true, 480, 600 },     // starts before, ends inside
        { 900, 1000, true, 900, 960 },    // starts inside, ends after
        { 400, 1000, true, 480, 960 },    // covers the range
        { 480, 960, true, 480, 960 },     // exactly the range
        { 480, 480, false, 0, 0 },        // zero length at the start
        { 700, 700, true, 700, 700 },     // zero length inside
        { 700.7, 800.9, true, 700, 800 }, // inside: times truncated
        { 0, 2000, true, 480, 960 },
    };

    const auto info = infoWithTicks (480);

    for (const auto& c : cases)
    {
        const auto note = makeNote (c.on, c.off, 64, 3, info);
        // Starts as the opposite of the expectation, so the test sees the flag written in every
        // case.
        bool overlaps = !c.overlaps;
        const auto clipped = clipNoteToRange (note, 1.0, 2.0, overlaps);

        EXPECT_EQ (overlaps, c.overlaps) << c.on << ".." << c.off;
        EXPECT_EQ (clipped.noteOn.getTimeStamp(), c.clippedOn) << c.on << ".." << c.off;
        EXPECT_EQ (clipped.noteOff.getTimeStamp(), c.clippedOff) << c.on << ".." << c.off;
        EXPECT_EQ (clipped.noteOn.message.getChannel(), 3);
        EXPECT_EQ (clipped.noteOn.message.getNoteNumber(), 64);

        // A kept note keeps its velocity; a note without overlap is built afresh with the record's.
        EXPECT_EQ (clipped.noteOn.message.getVelocity(), c.overlaps ? 100 : info.noteVelocity);
    }
}

TEST (MidiNoteUtilities, ClipsAtTickZeroForNegativeStartsAndRoundsTheEnds)
{
    const auto info = infoWithTicks (3);
    bool overlaps = false;

    // A start below 0 clips at tick 0.
    const auto clipped = clipNoteToRange (makeNote (0, 2, 60, 1, info), -5.0, 10.0, overlaps);
    EXPECT_TRUE (overlaps);
    EXPECT_EQ (clipped.noteOn.getTimeStamp(), 0.0);
    EXPECT_EQ (clipped.noteOff.getTimeStamp(), 2.0);

    // The ends are rounded halves to even: 0.5 beat at 3 ticks is 1.5 -> 2, 1.5 beat is 4.5 -> 4.
    const auto inner = clipNoteToRange (makeNote (0, 9, 60, 1, info), 0.5, 1.5, overlaps);
    EXPECT_TRUE (overlaps);
    EXPECT_EQ (inner.noteOn.getTimeStamp(), 2.0);
    EXPECT_EQ (inner.noteOff.getTimeStamp(), 4.0);
}

TEST (MidiNoteUtilities, BuildsNotesWithTheRecordsVelocityAndLimitedBytes)
{
    auto info = infoWithTicks (3);
    info.noteVelocity = 55;
    info.trackIndex = 4;

    // Channel 2 gives status 0x91. At 3 ticks per quarter, 0.5 and 1.5 beats are 1.5 and 4.5
    // ticks, which round half-to-even to 2 and 4.
    const auto note = createNote (2, 61, info, 0.5, 1.5);
    EXPECT_EQ (note.noteOn.message.getRawData()[0], 0x91);
    EXPECT_EQ (note.noteOn.message.getNoteNumber(), 61);
    EXPECT_EQ (note.noteOn.message.getVelocity(), 55);
    EXPECT_EQ (note.noteOn.getTimeStamp(), 2.0);  // 1.5 -> 2
    EXPECT_EQ (note.noteOff.getTimeStamp(), 4.0); // 4.5 -> 4
    EXPECT_EQ (note.noteOff.message.getRawData()[0], 0x81);
    EXPECT_EQ (note.noteOff.message.getVelocity(), 0);
    EXPECT_EQ (note.info.trackIndex, 4);
    EXPECT_EQ (note.noteOn.info.trackIndex, 4);

    // The velocity of the old note-on does not carry over.
    const auto rebuilt = createNoteFrom (makeNote (10, 20, 70, 16, info), 0.0, 2.0);
    EXPECT_EQ (rebuilt.noteOn.message.getRawData()[0], 0x9f);
    EXPECT_EQ (rebuilt.noteOn.message.getNoteNumber(), 70);
    EXPECT_EQ (rebuilt.noteOn.message.getVelocity(), 55);
    EXPECT_EQ (rebuilt.noteOff.getTimeStamp(), 6.0);
}

TEST (MidiNoteUtilities, NoteEventsLimitChannelNoteAndVelocity)
{
    struct Case
    {
        int channel, note, velocity;
        int status, noteByte, velocityByte;
    };

    // Channels are clamped to 1..16 (0 and -3 go to 1, 17 to 16), note numbers keep their low 7
    // bits (200 becomes 72), and velocities are capped at 127.
    const Case cases[] = {
        { 1, 60, 100, 0x90, 60, 100 },  { 16, 60, 100, 0x9f, 60, 100 },
        { 0, 60, 100, 0x90, 60, 100 },  { -3, 60, 100, 0x90, 60, 100 },
        { 17, 60, 100, 0x9f, 60, 100 }, { 1, 200, 100, 0x90, 200 & 0x7f, 100 },
        { 1, 60, 255, 0x90, 60, 127 },  { 1, 60, 128, 0x90, 60, 127 },
    };

    for (const auto& c : cases)
    {
        const auto on =
            MidiEvent::createNoteOn (c.channel, c.note, static_cast<juce::uint8> (c.velocity), {});
        EXPECT_EQ (on.message.getRawDataSize(), 3);
        EXPECT_EQ (on.message.getRawData()[0], c.status);
        EXPECT_EQ (on.message.getRawData()[1], c.noteByte);
        EXPECT_EQ (on.message.getRawData()[2], c.velocityByte);
        EXPECT_EQ (on.getTimeStamp(), 0.0);

        const auto off = MidiEvent::createNoteOff (c.channel, c.note, {});
        // The note-off status is the note-on status less 0x10, with velocity always 0.
        EXPECT_EQ (off.message.getRawData()[0], c.status - 0x10);
        EXPECT_EQ (off.message.getRawData()[1], c.noteByte);
        EXPECT_EQ (off.message.getRawData()[2], 0);
    }

    // withTimeStamp returns the event with the new time and the message unchanged.
    const auto moved = MidiEvent::withTimeStamp (MidiEvent::createNoteOn (1, 60, 90, {}), 123.0);
    EXPECT_EQ (moved.getTimeStamp(), 123.0);
    EXPECT_EQ (moved.message.getVelocity(), 90);
}

//==============================================================================
TEST (MidiNoteUtilities, ConvertsBetweenTicksBeatsAndSamples)
{
    auto info = infoWithTicks (48);
    info.tempo = 120.0;
    // The effective tempo is 120 * 0.5 = 60 bpm, so one beat lasts one second.
    info.tempoMultiplier = 0.5;

    // Start and end times are cut to whole ticks before being divided by 48.
    EXPECT_EQ (getNoteStartInBeats (makeNote (95.9, 100.0, 60, 1, info)), 95.0 / 48.0);
    EXPECT_EQ (getNoteEndInBeats (makeNote (0.0, 100.7, 60, 1, info)), 100.0 / 48.0);
    EXPECT_EQ (ticksToBeats (info, 24), 0.5);
    // At 2 ticks per quarter, 0.25, 0.75 and -0.75 beats are 0.5, 1.5 and -1.5 ticks, which round
    // half-to-even to 0, 2 and -2.
    EXPECT_EQ (beatsToTicks (infoWithTicks (2), 0.25), 0); // 0.5 -> 0
    EXPECT_EQ (beatsToTicks (infoWithTicks (2), 0.75), 2); // 1.5 -> 2
    EXPECT_EQ (beatsToTicks (infoWithTicks (2), -0.75), -2);
    // Too many ticks for int64 saturates at its maximum.
    EXPECT_EQ (beatsToTicks (info, 1.0e300), std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (getEffectiveTempo (info), 60.0);
    EXPECT_EQ (getSecondsPerBeat (120.0), 0.5);
    EXPECT_EQ (getSamplesPerBeat (120.0, 44100.0), 22050.0);

    // At an effective 60 bpm a beat lasts one second.
    EXPECT_EQ (beatsToSamples (info, 2.0, 44100.0), 88200);
    // At a sample rate of 1, beats equal samples, so the halves round to even: 0.5 goes to 0, 1.5
    // to 2 and 2.5 to 2.
    EXPECT_EQ (beatsToSamples (info, 0.5, 1.0), 0); // 0.5 samples -> 0
    EXPECT_EQ (beatsToSamples (info, 1.5, 1.0), 2); // 1.5 samples -> 2
    EXPECT_EQ (beatsToSamples (info, 2.5, 1.0), 2);
    // 24 ticks is half a beat, half a second at 60 bpm, so 22050 samples at 44100.
    EXPECT_EQ (ticksToSamples (info, 44100.0, 24), 22050);
    // One tick is 1/48 second: 96 / 48 = 2 exactly, and 120 / 48 = 2.5 rounds to 2.
    EXPECT_EQ (ticksToSamples (info, 96.0, 1), 2);  // 2 samples exactly
    EXPECT_EQ (ticksToSamples (info, 120.0, 1), 2); // 2.5 -> 2
    EXPECT_EQ (samplesToBeats (info, 44100.0, 22050), 0.5);
    EXPECT_EQ (samplesToBeats (info, 44100.0, 1), 1.0 / 44100.0);
}

TEST (MidiNoteUtilities, ShiftsNotesHalvesToEvenAndEventsByTicks)
{
    struct Case
    {
        int ticksPerQuarter;
        double beats, expectedDelta;
    };

    // Deltas are ticksPerQuarter * beats rounded half-to-even: 1.5 goes to 2, 0.5 to 0, -0.5 to 0,
    // and 480 * 0.25 = 120.
    const Case cases[] = {
        { 3, 0.5, 2.0 }, { 1, 0.5, 0.0 }, { 1, 1.5, 2.0 }, { 1, -0.5, 0.0 }, { 480, 0.25, 120.0 }
    };

    for (const auto& c : cases)
    {
        auto note = makeNote (10, 20, 60, 1, infoWithTicks (c.ticksPerQuarter));
        shiftNoteByBeats (note, c.beats);
        EXPECT_EQ (note.noteOn.getTimeStamp(), 10 + c.expectedDelta);
        EXPECT_EQ (note.noteOff.getTimeStamp(), 20 + c.expectedDelta);
    }

    MidiEventList events{ MidiEvent::withTimeStamp (MidiEvent::createNoteOn (1, 60, 90, {}), 5.0),
                          MidiEvent::withTimeStamp (MidiEvent::createNoteOff (1, 60, {}), 9.0) };
    // Shifting by whole ticks moves every event, here 5 to 0 and 9 to 4.
    shiftEventsByTicks (events, -5);
    EXPECT_EQ (events[0].getTimeStamp(), 0.0);
    EXPECT_EQ (events[1].getTimeStamp(), 4.0);
}

TEST (MidiNoteUtilities, ReadsChannelsAndNoteKindsOfMessages)
{
    // The channel is the status's low nibble plus 1. 0x93 gives 4, and a controller message on
    // 0xb0 gives 1.
    EXPECT_EQ (getMessageChannel (juce::MidiMessage (0x93, 60, 1)), 4);
    EXPECT_EQ (getMessageChannel (juce::MidiMessage (0xb0, 7, 1)), 1);
    // A system message such as 0xf8 has no channel and gives 0; reading a byte past its single
    // byte gives 0.
    EXPECT_EQ (getMessageChannel (juce::MidiMessage (0xf8)), 0);
    EXPECT_EQ (getMessageByte (juce::MidiMessage (0xf8), 1), 0); // past the message's end

    EXPECT_TRUE (isNoteOnMessage (juce::MidiMessage (0x90, 60, 1)));
    // A note-on of velocity 0 counts as a note-off, not a note-on.
    EXPECT_FALSE (isNoteOnMessage (juce::MidiMessage (0x90, 60, 0)));
    EXPECT_TRUE (isNoteOffMessage (juce::MidiMessage (0x90, 60, 0)));
    EXPECT_TRUE (isNoteOffMessage (juce::MidiMessage (0x8f, 60, 64)));
    // 0xa0 is not a note message, so even with zero data it is not a note-off.
    EXPECT_FALSE (isNoteOffMessage (juce::MidiMessage (0xa0, 60, 0)));
}

} // namespace
