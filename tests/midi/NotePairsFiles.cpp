/*
 * Builds the raw bytes of test MIDI files. makeNotePairsFile and makePlainSongFile each gather
 * three-byte note events with their ticks, and writeOneTrackFile turns them into a header chunk
 * and one track chunk. Each event is written as a one-byte delta plus its three bytes, so a file's
 * size depends only on how many events it holds.
 */
#include "midi/NotePairsFiles.h"

#include <algorithm>
#include <vector>

namespace bf::test
{
namespace
{
// Written into the header as the division; makePlainSongFile also uses it to derive note lengths
// in beats.
constexpr int kTicksPerQuarter = 96;

/** One event of a track: its tick and its three bytes. */
struct TrackEvent
{
    int tick;
    juce::uint8 bytes[3];
};

/** A type-1 file of one track holding the events, in time order, each with a one-byte delta
    (every gap must be below 128 ticks), and the end-of-track event. */
juce::MemoryBlock writeOneTrackFile (const std::vector<TrackEvent>& events)
{
    juce::MemoryOutputStream track;
    int previousTick = 0;

    for (const auto& event : events)
    {
        // A delta from 0 to 127 fits in a single variable-length byte with the top bit clear, and
        // events must arrive in nondecreasing tick order.
        jassert (event.tick >= previousTick && event.tick - previousTick < 128);
        // The first event's delta counts from tick 0.
        track.writeByte (static_cast<char> (event.tick - previousTick));
        track.write (event.bytes, 3);
        previousTick = event.tick;
    }

    // End-of-track meta event with a zero delta, placed after the last note event.
    const juce::uint8 endOfTrack[] = { 0x00, 0xff, 0x2f, 0x00 };
    track.write (endOfTrack, sizeof (endOfTrack));

    juce::MemoryOutputStream file;
    // Header chunk: length 6, format 1, one track, then the ticks-per-quarter division, all
    // big-endian.
    file.write ("MThd", 4);
    file.writeIntBigEndian (6);
    file.writeShortBigEndian (1);
    file.writeShortBigEndian (1);
    file.writeShortBigEndian (kTicksPerQuarter);
    file.write ("MTrk", 4);
    // The track chunk's length is only known once every event has been written into the separate
    // stream.
    file.writeIntBigEndian (static_cast<int> (track.getDataSize()));
    file.write (track.getData(), track.getDataSize());
    return file.getMemoryBlock();
}

// Channel is 1-based and goes into the low nibble of the status: 0x90 on channel 3 gives 0x92.
TrackEvent noteEvent (int tick, int status, int channel, int note, int velocity)
{
    return { tick,
             { static_cast<juce::uint8> (status | (channel - 1)),
               static_cast<juce::uint8> (note),
               static_cast<juce::uint8> (velocity) } };
}
} // namespace

juce::MemoryBlock makeNotePairsFile (int numPairs, PairKeys keys, int ticksApart)
{
    std::vector<TrackEvent> events;
    // Each pair adds a note-on and a note-off.
    events.reserve (static_cast<size_t> (2 * numPairs));

    for (int k = 0; k < numPairs; ++k)
    {
        const bool many = keys == PairKeys::manyKeys;
        // With manyKeys, pair 130 gives channel (130 / 128) % 16 + 1 = 2 and note 130 % 128 = 2.
        const int channel = many ? (k / 128) % 16 + 1 : 1;
        const int note = many ? k % 128 : 60;
        events.push_back (noteEvent (k * ticksApart, 0x90, channel, note, 100));
        // The note-off lands on the next pair's start tick and is pushed before that note-on, so
        // the list is already in tick order and needs no sort.
        events.push_back (noteEvent ((k + 1) * ticksApart, 0x80, channel, note, 0));
    }

    return writeOneTrackFile (events);
}

juce::MemoryBlock makePlainSongFile (int numNotes)
{
    std::vector<TrackEvent> events;
    events.reserve (static_cast<size_t> (2 * numNotes));

    for (int k = 0; k < numNotes; ++k)
    {
        const int start = 12 * k;
        // From 2 to 5 quarters: k = 3 gives 96 * 5 = 480 ticks.
        const int length = kTicksPerQuarter * (2 + k % 4);
        const int channel = k % 16 + 1;
        // Notes run from 36 to 95 and velocities from 40 to 119.
        const int note = 36 + (k * 7) % 60;
        events.push_back (noteEvent (start, 0x90, channel, note, 40 + k % 80));
        events.push_back (noteEvent (start + length, 0x80, channel, note, 0));
    }

    // The note-offs come far behind their note-ons, so a sort is needed to give writeOneTrackFile
    // nondecreasing ticks. The stable sort keeps push order on equal ticks, which puts an earlier
    // note's off ahead of a later note's on.
    std::stable_sort (events.begin(),
                      events.end(),
                      [] (const TrackEvent& a, const TrackEvent& b) { return a.tick < b.tick; });
    return writeOneTrackFile (events);
}

} // namespace bf::test
