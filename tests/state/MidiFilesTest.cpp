/*
 * Tests how MIDI files are written to and removed from the private temporary folder, and how the
 * saved text of a state is built. The hand-written byte layout of midiFileToBytes is compared with
 * the framework's writer over fixed edge cases and seeded random files, since the saved text and
 * every written file depend on the two matching. Names that could leave the folder are rejected
 * and write nothing, while a folder that cannot be made still leaves the saved text complete,
 * built from the bytes in memory. QuindleState::reloadMidi and QuindleAudioProcessor are checked
 * for which files they write and which they delete when they end. The last test races a reader
 * thread against repeated rewrites to show the drag-out file is replaced as a whole.
 */
#include "core/state/MidiFiles.h"
#include "HostStateFixtures.h"
#include "core/state/PluginConstants.h"
#include "core/state/StateXml.h"
#include "platform/Platform.h"
#include "platform/ScopedEnvironmentVariable.h"
#include "plugin/QuindleAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace bf
{
namespace
{
/** A folder whose private temporary folder cannot be made: a plain file holds its name. */
juce::File makeFolderWithoutTempSpace()
{
    const auto base = test::makeFreshFolder ("no-temp");
    // A plain file under the private folder's name blocks that folder from being made inside base.
    base.getChildFile (platform::getPrivateTempFolderName()).replaceWithText ("in the way");
    return base;
}

/** Points TMPDIR at a folder whose private temporary folder cannot be made for as long as it lives. */
class NoTempFolder
{
private:
    // Set in the member initializer, so TMPDIR points at the blocked folder from construction
    // until ScopedEnvironmentVariable sets it back on destruction.
    test::ScopedEnvironmentVariable tmpdir{ "TMPDIR",
                                            makeFolderWithoutTempSpace().getFullPathName().toRawUTF8() };
};
} // namespace

TEST (MidiFiles, TemporaryFilesGoIntoThePrivateFolderOnly)
{
    const auto folder = getTempMidiFolder();
    ASSERT_NE (folder, juce::File());
    // With the usual TMPDIR, getTempMidiFolder is the shared private folder itself, not an
    // instance's folder inside it.
    EXPECT_EQ (folder, platform::getPrivateTempFolder());

    const auto file = test::makeStateTestFile();
    // writeTempMidiFile writes straight into the shared folder under the given name and returns
    // the file, whose bytes equal the framework's bytes for the same file.
    const auto written = writeTempMidiFile ("song.mid", file);
    EXPECT_EQ (written, folder.getChildFile ("song.mid"));
    EXPECT_EQ (test::contentOf (written), test::bytesOf (file));
}

TEST (MidiFiles, RewriteIsTheFrameworksWriterByteForByte)
{
    // midiFileToBytes writes the layout of juce::MidiFile::writeTo (type 1) itself; the saved text
    // and every file written depend on the two agreeing exactly.
    const auto track = [] (std::initializer_list<std::pair<juce::MidiMessage, double>> events)
    {
        // Builds a sequence from (message, tick) pairs; addEvent places each event by its time.
        juce::MidiMessageSequence sequence;
        for (const auto& [message, time] : events)
            sequence.addEvent (message, time);
        return sequence;
    };

    const juce::uint8 sysexData[] = { 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00 };
    // A short sysex and one of 300 data bytes; 300 is above 127, so the long one's length takes
    // two bytes of the variable-length form.
    std::vector<juce::uint8> longSysex (300, 0x11);
    const auto sysex = juce::MidiMessage::createSysExMessage (sysexData, sizeof (sysexData));
    const auto bigSysex = juce::MidiMessage::createSysExMessage (longSysex.data(), (int) longSysex.size());

    struct Case
    {
        const char* what;
        int timeFormat;
        std::vector<juce::MidiMessageSequence> tracks;
    };

    // The running status case mixes events that share a status byte with ones that change it, so
    // both writers must agree on when the status byte is left out; the times case puts values near
    // 16383 and 2097151, the largest of two- and three-byte variable lengths, and adds negative,
    // fractional and very large times to see both writers turn them into ticks alike.
    const Case cases[] = {
        { "no tracks", 480, {} },
        { "an SMPTE time format word (25 frames of 40)",
          0xe728,
          { track ({ { juce::MidiMessage::noteOn (1, 60, 0.5f), 0 } }) } },
        { "an empty track", 96, { juce::MidiMessageSequence() } },
        { "running status",
          960,
          { track ({ { juce::MidiMessage::noteOn (1, 60, 0.5f), 0 },
                     { juce::MidiMessage::noteOn (1, 64, 0.5f), 0 },
                     { juce::MidiMessage::noteOn (2, 67, 0.5f), 10 },
                     { juce::MidiMessage::noteOn (1, 60, 0.0f), 20 },
                     { juce::MidiMessage::programChange (1, 5), 30 },
                     { juce::MidiMessage::programChange (1, 6), 30 },
                     { juce::MidiMessage::channelPressureChange (1, 9), 40 },
                     { juce::MidiMessage::pitchWheel (1, 9000), 50 },
                     { juce::MidiMessage::pitchWheel (1, 100), 50 },
                     { juce::MidiMessage::midiClock(), 60 },
                     { juce::MidiMessage::midiClock(), 60 },
                     { juce::MidiMessage::noteOff (1, 64), 70 } }) } },
        { "system exclusive and meta events",
          480,
          { track ({ { juce::MidiMessage::textMetaEvent (3, "Name"), 0 },
                     { juce::MidiMessage::tempoMetaEvent (500000), 0 },
                     { sysex, 5 },
                     { juce::MidiMessage::noteOn (1, 60, 0.5f), 6 },
                     { bigSysex, 7 },
                     { juce::MidiMessage::noteOn (1, 61, 0.5f), 8 } }) } },
        { "an end of track inside the track",
          480,
          { track ({ { juce::MidiMessage::noteOn (1, 60, 0.5f), 0 },
                     { juce::MidiMessage::endOfTrack(), 100 },
                     { juce::MidiMessage::noteOff (1, 60), 200 } }) } },
        { "times that are negative, fractional or huge",
          480,
          { track ({ { juce::MidiMessage::noteOn (1, 60, 0.5f), -50 },
                     { juce::MidiMessage::noteOn (1, 61, 0.5f), 10.5 },
                     { juce::MidiMessage::noteOn (1, 62, 0.5f), 11.5 },
                     { juce::MidiMessage::noteOn (1, 63, 0.5f), 127.49 },
                     { juce::MidiMessage::noteOn (1, 64, 0.5f), 16383 },
                     { juce::MidiMessage::noteOn (1, 65, 0.5f), 16384 },
                     { juce::MidiMessage::noteOn (1, 66, 0.5f), 2097151 + 16384 },
                     { juce::MidiMessage::noteOn (1, 67, 0.5f), 300000000.0 },
                     { juce::MidiMessage::noteOn (1, 68, 0.5f), 2100000000.0 },
                     { juce::MidiMessage::noteOn (1, 69, 0.5f), 1000.0 } }) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::MidiFile file;
        file.setTicksPerQuarterNote (c.timeFormat);

        for (const auto& t : c.tracks)
            file.addTrack (t);

        // Each case must give exactly the bytes test::bytesOf gives for the same file.
        EXPECT_EQ (midiFileToBytes (file), test::bytesOf (file));
    }

    {
        // Times that fall (a sequence changed after it was sorted) give deltas of 0.
        auto falling = track ({ { juce::MidiMessage::noteOn (1, 60, 0.5f), 0 },
                                { juce::MidiMessage::noteOn (1, 61, 0.5f), 1 },
                                { juce::MidiMessage::noteOn (1, 62, 0.5f), 2 } });
        // setTimeStamp bypasses the sequence's ordering, leaving 500, 200, 2: both falls, 500 to
        // 200 and 200 to 2, must be written as a delta of 0.
        falling.getEventPointer (0)->message.setTimeStamp (500);
        falling.getEventPointer (1)->message.setTimeStamp (200);
        juce::MidiFile file;
        file.setTicksPerQuarterNote (96);
        file.addTrack (falling);
        EXPECT_EQ (midiFileToBytes (file), test::bytesOf (file));
    }

    // Many tracks of random events, read back as the framework reads them.
    juce::Random random (11);

    // Seed 11 fixes every random value, so each round is the same on every run: 0 to 5 tracks of 0
    // to 199 events, times below 100000, and 1 to 960 ticks per quarter note.
    for (int round = 0; round < 20; ++round)
    {
        juce::MidiFile file;
        file.setTicksPerQuarterNote (static_cast<short> (1 + random.nextInt (960)));

        for (int t = random.nextInt (6); --t >= 0;)
        {
            juce::MidiMessageSequence sequence;

            for (int i = random.nextInt (200); --i >= 0;)
            {
                const auto time = random.nextInt (100000);
                const auto channel = 1 + random.nextInt (16);

                // Four kinds with equal odds: note-on, note-off, controller 7 with a random value,
                // or the short sysex.
                switch (random.nextInt (4))
                {
                    case 0:
                        sequence.addEvent (juce::MidiMessage::noteOn (channel, random.nextInt (128), 0.7f),
                                           time);
                        break;
                    case 1:
                        sequence.addEvent (juce::MidiMessage::noteOff (channel, random.nextInt (128)), time);
                        break;
                    case 2:
                        sequence.addEvent (
                            juce::MidiMessage::controllerEvent (channel, 7, random.nextInt (128)), time);
                        break;
                    default:
                        sequence.addEvent (sysex, time);
                        break;
                }
            }

            // Events are added at random times, so the sequence is sorted before the track is
            // added.
            sequence.sort();
            file.addTrack (sequence);
        }

        // reread is the file as the framework parses its own bytes; both the built file and the
        // reread one must turn into the framework's bytes.
        const auto reread = test::readMidiBytes (test::bytesOf (file));
        EXPECT_EQ (midiFileToBytes (file), test::bytesOf (file)) << "round " << round;
        EXPECT_EQ (midiFileToBytes (reread), test::bytesOf (reread)) << "round " << round;
    }
}

TEST (MidiFiles, AnExistingFileIsReplacedWhole)
{
    // 5000 bytes is far above the fixture's size, so any tail left from the old content would
    // break the comparison.
    const auto big = juce::String::repeatedString ("x", 5000);
    const auto target = getTempMidiFolder().getChildFile ("replace.mid");
    ASSERT_TRUE (target.replaceWithText (big));

    const auto file = test::makeStateTestFile();
    writeTempMidiFile ("replace.mid", file);
    EXPECT_EQ (test::contentOf (target), test::bytesOf (file));
}

TEST (MidiFiles, NamesThatLeaveTheFolderWriteNothing)
{
    const auto folder = getTempMidiFolder();
    const auto parent = folder.getParentDirectory();
    // Both listings are taken first, so any file or folder a rejected name creates shows up as a
    // difference afterwards.
    const auto before = test::entriesOf (parent, false);
    const auto inside = test::entriesOf (folder, false);

    for (const char* name :
         { "", ".", "..", "../escape.mid", "a/b.mid", "/tmp/abs.mid", "..\\x.mid", "line\nbreak.mid" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (isPlainFileName (name));
        EXPECT_EQ (writeTempMidiFile (name, test::makeStateTestFile()), juce::File());
    }

    EXPECT_EQ (test::entriesOf (parent, false), before);
    EXPECT_EQ (test::entriesOf (folder, false), inside);
    EXPECT_TRUE (isPlainFileName ("my song (2).mid"));
    // Spaces, parentheses and leading dots are allowed, as long as the name is not . or .. itself.
    EXPECT_TRUE (isPlainFileName ("...mid"));
}

TEST (MidiFiles, ReloadWritesTheRewriteAndTheSourceCopy)
{
    // A name with spaces and an ampersand must reach the copy unchanged.
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "drums & bass.mid");
    QuindleState state (kPluginName);
    test::loadIntoState (state, fixture);

    const auto folder = state.tempFolder.getFolder();
    // reloadMidi writes into the state's own instance folder, a child of the shared folder, not
    // into the shared folder.
    ASSERT_EQ (folder.getParentDirectory(), getTempMidiFolder());
    const auto rewrite = folder.getChildFile (kTempBinaryMidiFileName);
    const auto expectedBytes = test::bytesOf (state.sourceMidiFile);

    EXPECT_EQ (test::contentOf (rewrite), expectedBytes);

    int count = 0;
    // dataStringFromBytes sets count as an output; midiBinaryDataSize must equal it, and reading
    // the rewrite from disk gives the same text, so memory and file agree.
    EXPECT_EQ (state.midiBinaryDataString,
               dataStringFromBytes (expectedBytes.getData(), expectedBytes.getSize(), count));
    EXPECT_EQ (state.midiBinaryDataSize, count);
    EXPECT_EQ (state.midiBinaryDataString, dataStringFromFile (rewrite, count));

    EXPECT_EQ (state.sourceCopyPath, folder.getChildFile ("drums & bass.mid").getFullPathName());
    EXPECT_EQ (test::contentOf (juce::File (state.sourceCopyPath)), expectedBytes);
}

TEST (MidiFiles, SourceCopyNeedsAPlainFileName)
{
    struct Case
    {
        const char* midiPath;
        // nullptr means sourceCopyPath must stay empty.
        const char* expectedCopyName; // in the instance's folder; nullptr: no copy
    };

    // A Windows path still yields its last part as the copy's name; an empty path, one ending in
    // .., or one ending in a separator gives no plain name and so no copy.
    const Case cases[] = {
        { "D:\\music\\old song.mid", "old song.mid" },
        { "", nullptr },
        { "/music/..", nullptr },
        { "/music/", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.midiPath);
        QuindleState state (kPluginName);
        state.midiPath = c.midiPath;
        state.sourceMidiFile = test::makeStateTestFile();
        state.reloadMidi (false);

        const auto expectedCopy =
            c.expectedCopyName != nullptr
                ? state.tempFolder.getFolder().getChildFile (c.expectedCopyName).getFullPathName()
                : juce::String();
        EXPECT_EQ (state.sourceCopyPath, expectedCopy);
        // The saved data is built in every case, whether or not a copy was made.
        EXPECT_GT (state.midiBinaryDataSize, 14);
    }
}

TEST (MidiFiles, WithoutATemporaryFolderTheSavedTextIsStillComplete)
{
    // NoTempFolder lives to the end of the test, so every call below finds no private folder.
    NoTempFolder noTemp;
    ASSERT_EQ (getTempMidiFolder(), juce::File());

    QuindleState state (kPluginName);
    state.midiPath = "/music/song.mid";
    state.sourceMidiFile = test::makeStateTestFile();
    state.reloadMidi (true);

    const auto bytes = test::bytesOf (state.sourceMidiFile);
    int count = 0;
    // The saved text and size come from the bytes in memory, equal to the framework's bytes, while
    // no copy path is set and any write returns the empty File.
    EXPECT_EQ (state.midiBinaryDataString, dataStringFromBytes (bytes.getData(), bytes.getSize(), count));
    EXPECT_EQ (state.midiBinaryDataSize, (int) bytes.getSize());
    EXPECT_TRUE (state.sourceCopyPath.isEmpty());
    EXPECT_EQ (writeTempMidiFile ("x.mid", state.sourceMidiFile), juce::File());
}

TEST (MidiFiles, OwnTemporaryFilesAreDeletedAndNothingElse)
{
    const auto folder = getTempMidiFolder();
    for (const auto& name : { kTempBinaryMidiFileName,
                              kSlicedMidiFileName,
                              juce::String ("copy.mid"),
                              juce::String ("other.mid") })
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("x"));

    // A copy path outside the folder is never touched.
    const auto outside = test::makeFreshFolder ("outside").getChildFile ("copy.mid");
    ASSERT_TRUE (outside.replaceWithText ("x"));
    // The fixed-name files in the shared folder go; the given copy path lies outside that folder,
    // so it stays, and so does copy.mid inside, which was not the path given.
    deleteOwnTempFiles (outside.getFullPathName());
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_FALSE (folder.getChildFile (kTempBinaryMidiFileName).exists());
    EXPECT_FALSE (folder.getChildFile (kSlicedMidiFileName).exists());
    EXPECT_TRUE (folder.getChildFile ("copy.mid").exists());

    // Given the path of the copy inside the shared folder, that file is deleted, while other.mid,
    // never named, remains.
    deleteOwnTempFiles (folder.getChildFile ("copy.mid").getFullPathName());
    EXPECT_FALSE (folder.getChildFile ("copy.mid").exists());
    EXPECT_TRUE (folder.getChildFile ("other.mid").exists());

    // A folder under one of the names is not a file: it stays.
    ASSERT_TRUE (folder.getChildFile (kSlicedMidiFileName).createDirectory().wasOk());
    // With an empty copy path only the fixed names are looked at, and a directory under one of
    // them is left; it is then removed by hand so later tests find the folder without it.
    deleteOwnTempFiles ({});
    EXPECT_TRUE (folder.getChildFile (kSlicedMidiFileName).isDirectory());
    folder.getChildFile (kSlicedMidiFileName).deleteRecursively();
}

TEST (MidiFiles, AProcessorDeletesItsTemporaryFilesWhenItEnds)
{
    // Declared outside the inner block so the checks run after the processor's destructor.
    juce::File folder;
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "ends.mid");
    juce::String copyPath;

    {
        QuindleAudioProcessor processor;
        test::loadIntoState (processor.state, fixture);
        folder = processor.state.tempFolder.getFolder();
        copyPath = processor.state.sourceCopyPath;
        ASSERT_TRUE (juce::File (copyPath).existsAsFile());
        ASSERT_TRUE (folder.getChildFile (kTempBinaryMidiFileName).existsAsFile());
        // The slice file is written through the state's tempFolder directly, since no block is
        // played here.
        ASSERT_TRUE (processor.state.tempFolder.writeFile (kSlicedMidiFileName, "slice", 5).existsAsFile());
    }

    EXPECT_FALSE (juce::File (copyPath).exists());
    EXPECT_FALSE (folder.getChildFile (kTempBinaryMidiFileName).exists());
    EXPECT_FALSE (folder.getChildFile (kSlicedMidiFileName).exists());
    EXPECT_FALSE (folder.exists()) << "the emptied instance folder goes too";
    // The source file outside the temporary folders is never deleted.
    EXPECT_TRUE (fixture.existsAsFile());
}

//==============================================================================
namespace
{
/** Everything a reader found while the file was rewritten. */
struct ReadTally
{
    // A read that equals one of the two contents exactly.
    int whole = 0;
    // A read whose open failed, as when no file is at the path.
    int missing = 0;
    // Anything else: empty, cut short or mixed from both contents.
    int partial = 0;
};

/** Reads the file over and over while rewrite runs, and sorts what it saw: one of the two
    contents whole, no file, or anything else (empty, cut short, mixed). */
ReadTally readWhileRewritten (const juce::File& file,
                              const juce::MemoryBlock& first,
                              const juce::MemoryBlock& second,
                              const std::function<void()>& rewrite)
{
    // done is atomic because the calling thread sets it while the reader polls it; tally is
    // written only by the reader and read after join.
    std::atomic<bool> done{ false };
    ReadTally tally;

    std::thread reader (
        [&]
        {
            while (!done)
            {
                // Read as a host reads a dropped file: opened once, then read to its end. (The
                // framework's loadFileAsData asks the path for the size again after opening, so it
                // would mix two files by itself.)
                std::ifstream in (file.getFullPathName().toStdString(), std::ios::binary);
                // The whole stream is read through the single handle opened above; when the open
                // failed, content is empty.
                const std::string content ((std::istreambuf_iterator<char> (in)),
                                           std::istreambuf_iterator<char>());
                const auto matches = [&content] (const juce::MemoryBlock& block)
                {
                    return content.size() == block.getSize()
                           && std::memcmp (content.data(), block.getData(), content.size()) == 0;
                };

                // An empty read counts as partial even when the open worked, since neither content
                // is empty.
                if (!in.is_open())
                    ++tally.missing;
                else if (!content.empty() && (matches (first) || matches (second)))
                    ++tally.whole;
                else
                    ++tally.partial;
            }
        });

    // The rewrite runs on the calling thread while the reader loops; join waits for the reader's
    // last pass before the tally is returned.
    rewrite();
    done = true;
    reader.join();
    return tally;
}
} // namespace

TEST (MidiFiles, AReaderOfTheDragOutFileSeesTheOldFileOrTheNewOneNeverAPart)
{
    // Two slices of different lengths, as the Slice tile rewrites its file each time the pointer
    // crosses it while a host may be reading it.
    const auto shortSlice = test::bytesOf (test::makeStateTestFile());
    juce::MidiFile longFile;
    juce::MidiMessageSequence notes;

    // 4000 notes, each with an on and an off, make the long file far larger than the short one;
    // the sizes must differ so that a cut or mixed read cannot equal either.
    for (int i = 0; i < 4000; ++i)
    {
        notes.addEvent (juce::MidiMessage::noteOn (1, 40 + i % 40, (juce::uint8) 100), i * 10);
        notes.addEvent (juce::MidiMessage::noteOff (1, 40 + i % 40), i * 10 + 5);
    }

    longFile.addTrack (notes);
    const auto longSlice = test::bytesOf (longFile);
    ASSERT_NE (shortSlice.getSize(), longSlice.getSize());

    const auto folder = test::makeFreshFolder ("drag-out");
    // The first write creates the file, which every later read and rewrite uses at the same path.
    const auto file =
        writeFileInFolder (folder, kSlicedMidiFileName, shortSlice.getData(), shortSlice.getSize());
    ASSERT_EQ (file, folder.getChildFile (kSlicedMidiFileName));

    const auto tally = readWhileRewritten (
        file,
        shortSlice,
        longSlice,
        [&]
        {
            // 3000 rewrites alternate long (even i) and short (odd i); the last, i = 2999, is odd,
            // so the file ends as the short slice, which the check below expects.
            for (int i = 0; i < 3000; ++i)
            {
                const auto& bytes = i % 2 == 0 ? longSlice : shortSlice;
                writeFileInFolder (folder, kSlicedMidiFileName, bytes.getData(), bytes.getSize());
            }
        });

    EXPECT_GT (tally.whole, 0);
    EXPECT_EQ (tally.missing, 0);
    // Every read saw one content whole: the file was never missing and never showed a part of
    // either.
    EXPECT_EQ (tally.partial, 0);
    EXPECT_EQ (test::contentOf (file), shortSlice) << "the last rewrite is the file";
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1)
        << "no hidden file is left behind";
}

} // namespace bf
