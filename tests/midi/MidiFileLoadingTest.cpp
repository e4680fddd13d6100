/*
 * Tests how MIDI bytes and files are read and loaded into an IndexedSequence, and how the readers
 * classify what they are given. Type-1 files are assembled byte by byte, so headers, time bases
 * and delta times can be exactly what each case needs. The loading test checks that bad time bases
 * or far-out times load as an empty sequence that can still be indexed. The other tests check that
 * readMidiFile and readMidiFileIfReadable report files, folders, pipes and damaged or oversized
 * bytes as expected. Seeded damage rounds check that slicing never fails and that
 * getMidiFileExtent agrees with juce::MidiFile::readFrom.
 */
#include "TestEnvironment.h"
#include "core/midi/IndexedSequence.h"
#include "core/midi/MidiFileReader.h"
#include "core/midi/SliceMap.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

namespace
{
using namespace bf;
using namespace bf::test;

using Bytes = std::vector<juce::uint8>;

/** A type-1 file written byte by byte, for headers and times the framework's writer would not make. */
juce::MemoryBlock rawMidiFile (int division, const std::vector<Bytes>& tracks)
{
    // Header chunk as the standard MIDI file layout has it: tag, a length of 6, format 1, the
    // track count, then the division, all big-endian.
    juce::MemoryOutputStream out;
    out.write ("MThd", 4);
    out.writeIntBigEndian (6);
    out.writeShortBigEndian (1);
    out.writeShortBigEndian (static_cast<short> (tracks.size()));
    // The division is cut to 16 bits, so 0xe728 and 0x8000 keep their top bit set, which marks
    // SMPTE time rather than ticks per quarter note.
    out.writeShortBigEndian (static_cast<short> (division));

    for (const auto& track : tracks)
    {
        // Each track becomes an MTrk chunk holding the given bytes unchanged; no end-of-track
        // event is added, so each track's bytes must carry their own.
        out.write ("MTrk", 4);
        out.writeIntBigEndian (static_cast<int> (track.size()));
        out.write (track.data(), track.size());
    }

    return out.getMemoryBlock();
}

/** Appends bytes one at a time. (GCC 12's optimiser reports a false out-of-bounds copy in
    std::vector::insert of a range onto these short vectors; push_back gives it nothing to misread.) */
void append (Bytes& track, const Bytes& more)
{
    for (const auto byte : more)
        track.push_back (byte);
}

/** One note of channel 1 from tick 0, released after the given variable-length delta bytes. */
Bytes noteTrack (const Bytes& releaseDelta)
{
    // Delta 0, then note-on for channel 1, key 60, velocity 100; a release delta of { 0x60 } is 96
    // ticks, one beat at division 96.
    Bytes track{ 0x00, 0x90, 60, 100 };
    append (track, releaseDelta);
    // A note-off for key 60, then a zero delta and the end-of-track meta event.
    append (track, { 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00 });
    return track;
}

// Four bytes, the longest variable-length quantity the format allows.
const Bytes maxDelta{ 0xff, 0xff, 0xff, 0x7f }; // 2^28 - 1 ticks

/** A note from 2^28 - 1 ticks to five times that, with controller events between the long delays. */
Bytes farTrack()
{
    // Each of the five delays is maxDelta, so events fall at 1, 2, 3, 4 and 5 times 2^28 - 1
    // ticks; at division 960 the note-off lands near 1.4 million beats.
    Bytes track (maxDelta);
    append (track, { 0x90, 60, 1 });

    for (int i = 0; i < 3; ++i)
    {
        append (track, maxDelta);
        append (track, { 0xb0, 7, 100 });
    }

    append (track, maxDelta);
    append (track, { 0x80, 60, 0, 0x00, 0xff, 0x2f, 0x00 });
    return track;
}

//==============================================================================
TEST (MidiFileLoading, BadTimeBasesAndEnormousTimesLoadEmpty)
{
    // The file bytes, then the expected note count and ticksPerQuarterNote after loading.
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        int notes;
        int ticksPerQuarter;
    };

    // Every rejected case expects no notes and 1024 ticks per quarter note. A note of 2^28 - 1
    // ticks is rejected at 96 ticks per beat but kept at 960. The last case rejects the whole file
    // even though its first track alone is ordinary.
    const Case cases[] = {
        { "an ordinary file", rawMidiFile (96, { noteTrack ({ 0x60 }) }), 1, 96 },
        { "time division 0", rawMidiFile (0, { noteTrack ({ 0x60 }) }), 0, 1024 },
        { "SMPTE time, 25 frames of 40", rawMidiFile (0xe728, { noteTrack ({ 0x60 }) }), 0, 1024 },
        { "SMPTE time, top bit only", rawMidiFile (0x8000, { noteTrack ({ 0x60 }) }), 0, 1024 },
        { "a note of 2^28 ticks at 96 per beat (2.8 million beats)",
          rawMidiFile (96, { noteTrack (maxDelta) }),
          0,
          1024 },
        { "a note of 2^28 ticks at 960 per beat (280 000 beats) is within the limit",
          rawMidiFile (960, { noteTrack (maxDelta) }),
          1,
          960 },
        { "a late end of track alone does not count",
          rawMidiFile (
              1,
              { Bytes{ 0x00, 0x90, 60, 100, 0x10, 0x80, 60, 0, 0xff, 0xff, 0xff, 0x7f, 0xff, 0x2f, 0x00 } }),
          1,
          1 },
        { "a second track far out", rawMidiFile (960, { noteTrack ({ 0x60 }), farTrack() }), 0, 1024 },
    };

    for (const auto& c : cases)
    {
        // Loading goes through readMidiBytes, so note-offs are already matched when
        // loadFromMidiFile sees the file.
        IndexedSequence indexed;
        indexed.setBucketWidth (0.125);
        indexed.loadFromMidiFile (readMidiBytes (c.bytes));

        const auto& sequence = indexed.getSequence();
        EXPECT_EQ (sequence.getNumNotes(), c.notes) << c.what;
        EXPECT_EQ (sequence.getInfo().ticksPerQuarterNote, c.ticksPerQuarter) << c.what;
        // Whether accepted or rejected, the length stays within the load limit, buckets exist and
        // the index stays within kMaxListedSpan.
        EXPECT_LE (sequence.getLengthInBeats(), NoteSequence::kMaxLoadableLengthBeats) << c.what;
        EXPECT_TRUE (indexed.hasBuckets()) << c.what;
        EXPECT_LE (indexed.getNumIndexEntries(), static_cast<size_t> (IndexedSequence::kMaxListedSpan))
            << c.what;

        if (c.notes == 0)
        {
            // A load with no notes expects exactly ten buckets and empty track and channel lists.
            EXPECT_EQ (indexed.getNumBuckets(), 10) << c.what;
            EXPECT_TRUE (sequence.getInfo().getTracks().empty()) << c.what;
            EXPECT_TRUE (sequence.getInfo().getChannels().empty()) << c.what;
        }
        else
        {
            // The one note starts at tick 0, so a slice from beat 0 to 4 must hold it.
            EXPECT_EQ (indexed.extractSlice (0.0, 4.0).getNumNotes(), 1) << c.what;
        }
    }
}

TEST (MidiFileLoading, ReadsFilesAndGivesNoTracksForEverythingElse)
{
    // Writes a real two-track file beside a text file that has a .mid name, so the name alone
    // cannot make a file readable.
    const auto folder = makeFreshFolder ("midi-reading");
    const auto midiFile = folder.getChildFile ("song.mid");
    const auto midiBytes = rawMidiFile (96, { noteTrack ({ 0x60 }), noteTrack ({ 0x30 }) });
    ASSERT_TRUE (midiFile.replaceWithData (midiBytes.getData(), midiBytes.getSize()));
    const auto textFile = folder.getChildFile ("notes.mid");
    ASSERT_TRUE (textFile.replaceWithText ("not a MIDI file"));

    const auto read = readMidiFile (midiFile);
    EXPECT_EQ (read.getNumTracks(), 2);
    EXPECT_EQ (read.getTimeFormat(), 96);
    ASSERT_NE (read.getTrack (0), nullptr);
    // The first note-on's release is found at tick 96, the { 0x60 } delta, so the reader linked it
    // to its note-off.
    EXPECT_EQ (read.getTrack (0)->getTimeOfMatchingKeyUp (0), 96.0); // note-offs are matched

    struct Case
    {
        const char* what;
        juce::File file;
    };

    const Case cases[] = {
        { "a folder", folder },
        { "a missing file", folder.getChildFile ("missing.mid") },
        { "an empty path", juce::File() },
        { "a file without a MIDI header", textFile },
    };

    // None of these gives an error to the caller; each gives a file with no tracks.
    for (const auto& c : cases)
        EXPECT_EQ (readMidiFile (c.file).getNumTracks(), 0) << c.what;
}

TEST (MidiFileLoading, DamagedFilesNeverBreakLoadingIndexingOrSlicing)
{
    // Whatever the framework's reader makes of damaged bytes must load, index and slice safely.
    auto lead = makeTrack (
        { trackNameAt ("Lead"), noteOnAt (3, 72, 80, 0), noteOnAt (3, 72, 81, 100), noteOffAt (3, 72, 200) });
    auto drums = makeTrack ({ noteOnAt (10, 36, 120, 0),
                              noteOffAt (10, 36, 48),
                              noteOnAt (10, 38, 120, 480),
                              noteOffAt (10, 38, 960) });
    const auto original =
        writeMidiBytes (96, { makeTrack ({ juce::MidiMessage::tempoMetaEvent (500000) }), lead, drums });

    // A fixed seed keeps every round the same from run to run, so a failing round number can be
    // reproduced.
    juce::Random random (99);
    int loadedWithNotes = 0;

    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock bytes (original);
        auto* data = static_cast<juce::uint8*> (bytes.getData());
        // One to six bytes are changed; half the changes write 0xff, the rest any byte value.
        const auto numChanges = 1 + random.nextInt (6);

        for (int change = 0; change < numChanges; ++change)
        {
            const auto at = static_cast<size_t> (random.nextInt (static_cast<int> (bytes.getSize())));
            data[at] = random.nextBool() ? static_cast<juce::uint8> (random.nextInt (256))
                                         : static_cast<juce::uint8> (0xff);
        }

        // One round in five also cuts the file to a random shorter length.
        if (random.nextInt (5) == 0)
            bytes.setSize (static_cast<size_t> (random.nextInt (static_cast<int> (bytes.getSize()))));

        IndexedSequence indexed;
        indexed.setBucketWidth (0.125);
        indexed.loadFromMidiFile (readMidiBytes (bytes));

        const auto& sequence = indexed.getSequence();
        // ASSERT stops at the first bad round, so the message names the round that failed.
        ASSERT_GT (sequence.getInfo().ticksPerQuarterNote, 0) << "round " << round;
        ASSERT_LE (sequence.getLengthInBeats(), NoteSequence::kMaxLoadableLengthBeats) << "round " << round;

        if (!sequence.isEmpty())
            ++loadedWithNotes;

        // Asking for buckets beyond both ends must still return only indices of existing notes.
        for (const auto index : indexed.getNoteIndices (-5, indexed.getNumBuckets() + 5))
            ASSERT_LT (index, sequence.getNumNotes()) << "round " << round;

        // A map of four-beat slices over the loaded length gives each key a beat range to slice,
        // including key 127, far past any short sequence.
        SliceMap map;
        map.setSize (4.0);
        map.setLength (sequence.getLengthInBeats());

        for (const auto key : { 0, 1, 2, 127 })
        {
            const auto range = map.getSliceRange (key);
            const auto slice = indexed.extractSlice (range.getStart(), range.getEnd());

            for (const auto& note : slice.getNotes())
                ASSERT_GE (note.noteOn.getTimeStamp(), 0.0) << "round " << round;

            // The results are not checked; these calls only have to run without fault on damaged
            // input.
            indexed.extractHeldSlice (range.getStart(), 4.0);
            indexed.getWrappedEventsInRange (
                range.getStart(), range.getEnd(), range.getStart() + 3.9, range.getStart() + 4.1);
        }
    }

    EXPECT_GT (loadedWithNotes, 100); // the damage left many files readable, so the paths above ran
}

//==============================================================================
TEST (MidiFileLoading, ReadableMeansAMidiFileWithEveryAnnouncedTrackWhole)
{
    // The song is 54 bytes: a 14-byte header and two 20-byte track chunks, each an 8-byte chunk
    // header plus 12 event bytes.
    const auto folder = makeFreshFolder ("readable");
    const auto song = rawMidiFile (96, { noteTrack ({ 0x60 }), noteTrack ({ 0x30 }) });
    // Exactly the bytes, also none (the framework's replaceWithData would delete the file).
    const auto write = [&] (const char* name, const void* data, size_t size)
    {
        const auto file = folder.getChildFile (name);
        file.create();
        file.appendData (data, size);
        return file;
    };
    const auto writeBlock = [&] (const char* name, const juce::MemoryBlock& bytes)
    { return write (name, bytes.getData(), bytes.getSize()); };
    const auto cut = [&] (size_t size)
    {
        juce::MemoryBlock bytes (song);
        bytes.setSize (size);
        return bytes;
    };

    // Six bytes after the last track, starting with two zero bytes.
    juce::MemoryBlock withTail (song);
    withTail.append ("\0\0junk", 6);
    // A RIFF wrapper: the size counts the 12 bytes of RMID, the data tag and the data size, then
    // the song. writeInt is little-endian, as RIFF sizes are.
    juce::MemoryOutputStream riff;
    riff.write ("RIFF", 4);
    riff.writeInt (static_cast<int> (song.getSize() + 12));
    riff.write ("RMIDdata", 8);
    riff.writeInt (static_cast<int> (song.getSize()));
    riff.write (song.getData(), song.getSize());
    juce::MemoryBlock typeZeroWithTwo (song);
    // Byte 9 is the low byte of the format field, so this makes format 0 while the header still
    // announces two tracks.
    static_cast<juce::uint8*> (typeZeroWithTwo.getData())[9] = 0;

    const auto pipe = folder.getChildFile ("pipe.mid");
    // A named pipe, readable and writable by the owner only.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    // Larger than the reader takes, without the disk space: a sparse file.
    const auto huge = folder.getChildFile ("huge.mid");
    {
        // Seeking to kMaxReadableMidiFileBytes and writing one byte makes the file one byte over
        // the limit while only the song's bytes hold data.
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        out.write (song.getData(), song.getSize());
        ASSERT_TRUE (out.setPosition (static_cast<juce::int64> (kMaxReadableMidiFileBytes)));
        out.writeByte (0);
    }

    struct Case
    {
        const char* what;
        juce::File file;
        MidiFileReadResult result;
        /** Tracks of the file read. */
        int tracks;
    };

    using R = MidiFileReadResult;
    // The cut cases use the byte layout above: 14 bytes is the header alone, 12 loses the
    // division, and 14 + 8 + 4 keeps a track chunk header and 4 of its 12 event bytes.
    const Case cases[] = {
        { "a MIDI file", writeBlock ("song.mid", song), R::read, 2 },
        { "bytes after the last track", writeBlock ("tail.mid", withTail), R::read, 2 },
        { "a RIFF MIDI file", writeBlock ("riff.mid", riff.getMemoryBlock()), R::read, 2 },
        { "a time base in SMPTE frames",
          writeBlock ("smpte.mid", rawMidiFile (-6136, { noteTrack ({ 0x60 }) })),
          R::read,
          1 },
        { "a header announcing no tracks", writeBlock ("none.mid", rawMidiFile (96, {})), R::read, 0 },
        { "an empty file", write ("empty.mid", "", 0), R::notMidi, 0 },
        { "text", write ("text.mid", "not a MIDI file", 15), R::notMidi, 0 },
        { "a header without its tracks", writeBlock ("header.mid", cut (14)), R::notMidi, 0 },
        { "a header cut short", writeBlock ("short.mid", cut (12)), R::notMidi, 0 },
        { "a file cut inside its last track",
          writeBlock ("cut.mid", cut (song.getSize() - 1)),
          R::notMidi,
          0 },
        { "a file cut after a track header", writeBlock ("cut2.mid", cut (14 + 8 + 4)), R::notMidi, 0 },
        { "format 0 announcing two tracks", writeBlock ("zero.mid", typeZeroWithTwo), R::notMidi, 0 },
        { "a folder", folder, R::notRegularFile, 0 },
        { "a missing file", folder.getChildFile ("missing.mid"), R::missing, 0 },
        { "an empty path", juce::File(), R::missing, 0 },
        { "a named pipe", pipe, R::notRegularFile, 0 },
        { "a file over the size limit", huge, R::tooLarge, 0 },
        { "a file whose reading fails", juce::File ("/proc/self/mem"), R::unreadable, 0 },
    };

    for (const auto& c : cases)
    {
        // What the destination held before stays unless a file was read.
        juce::MidiFile read;
        // One empty track fills the destination first, so a result other than read must leave
        // exactly that track in place.
        read.addTrack (juce::MidiMessageSequence());
        EXPECT_EQ (readMidiFileIfReadable (c.file, read), c.result) << c.what;
        EXPECT_EQ (read.getNumTracks(), c.result == R::read ? c.tracks : 1) << c.what;

        if (c.result == R::read)
        {
            // A file classed as read must give the same track count through readMidiFile.
            EXPECT_EQ (read.getNumTracks(), readMidiFile (c.file).getNumTracks())
                << c.what << ": as loaded so far";
        }
    }
}

TEST (MidiFileLoading, ExtentFollowsTheFrameworksReader)
{
    // Any bytes: with no extent the reader refuses them; with one, it accepts them exactly when
    // nothing follows the extent, and what follows changes nothing it reads (every announced chunk
    // lies whole inside the extent).
    const auto original =
        rawMidiFile (96, { noteTrack ({ 0x60 }), noteTrack ({ 0x30 }), Bytes{ 0x00, 0xff, 0x2f, 0x00 } });
    std::mt19937 random (31);
    int withExtent = 0, withTail = 0;

    // Reads without note-off matching and reports the track count even when readFrom refuses the
    // bytes.
    const auto read = [] (const juce::MemoryBlock& bytes, int& numTracks)
    {
        juce::MidiFile file;
        juce::MemoryInputStream in (bytes, false);
        const bool accepted = file.readFrom (in, false);
        numTracks = file.getNumTracks();
        return accepted;
    };

    for (int round = 0; round < 5000; ++round)
    {
        juce::MemoryBlock bytes (original);
        auto* data = static_cast<juce::uint8*> (bytes.getData());

        for (int change = 0; change < 1 + static_cast<int> (random() % 3); ++change)
        {
            // Mostly the header and the chunk lengths, where the structure lives.
            const auto at = random() % 2 == 0 ? random() % 30 : random() % bytes.getSize();
            // A quarter of the changes write a random byte; the rest move the byte by -1, 0 or +1
            // modulo 256, keeping lengths near their values.
            data[at] = static_cast<juce::uint8> (random() % 4 == 0 ? random() : data[at] + random() % 3 - 1);
        }

        // A quarter of rounds cut the bytes to any length from zero to the full size.
        if (random() % 4 == 0)
            bytes.setSize (random() % (bytes.getSize() + 1));

        // A quarter of rounds append one to four bytes taken from the text "tail".
        if (random() % 4 == 0)
            bytes.append ("tail", 1 + random() % 4);

        const auto extent = getMidiFileExtent (bytes.getData(), bytes.getSize());
        int numTracks = 0;
        const bool accepted = read (bytes, numTracks);

        if (!extent.has_value())
        {
            ASSERT_FALSE (accepted) << "round " << round;
            continue;
        }

        ++withExtent;
        withTail += *extent < bytes.getSize() ? 1 : 0;
        ASSERT_LE (*extent, bytes.getSize()) << "round " << round;
        ASSERT_EQ (accepted, *extent == bytes.getSize()) << "round " << round;

        // Zero-filled padding after the bytes; whether or not they are accepted, the tracks read
        // must not change.
        juce::MemoryBlock longer (bytes);
        longer.setSize (bytes.getSize() + 4096, true);
        int numTracksWithMore = 0;
        read (longer, numTracksWithMore);
        ASSERT_EQ (numTracksWithMore, numTracks) << "round " << round;
    }

    // The bounds make sure rounds both with and without an extent occur, and enough of them carry
    // a tail, so both branches are exercised.
    EXPECT_GT (withExtent, 500);
    EXPECT_GT (withTail, 100);
    EXPECT_LT (withExtent, 4500);
}

} // namespace
