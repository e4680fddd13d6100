/*
 * Tests that each InstanceTempFolder, and each QuindleAudioProcessor through its state's
 * tempFolder, keeps its MIDI files in a folder of its own directly below getTempMidiFolder(), so
 * two instances loading files of one name or writing slices never overwrite each other. The first
 * tests drive InstanceTempFolder alone: folder identity, the name check of writeFile, remaking a
 * removed folder, deleting only its own files when it ends, and writing nothing when TMPDIR makes
 * the private folder impossible. The processor tests go through loadMidiFile, processBlock and
 * createSlicedMidiFile, and check the folder's listing after each load, after reset and after the
 * processor ends. A saved state is restored into a new processor, which writes into its own folder
 * and leaves files placed directly in the shared folder untouched.
 */
#include "core/state/InstanceTempFolder.h"
#include "HostStateFixtures.h"
#include "plugin/QuindleAudioProcessor.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"
#include "engine/TestMidiFiles.h"
#include "platform/Platform.h"
#include "platform/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bf
{
namespace
{
/** Plays key 1 for one block, so that the processor has a current slice to write. */
void playFirstSlice (QuindleAudioProcessor& processor)
{
    // prepareToPlay comes before processBlock; the block is stereo, 512 samples at 44.1 kHz, with
    // the note-on for key 1 at sample 0 on channel 1.
    processor.prepareToPlay (44100.0, 512);
    processor.updateFromParameters();

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);
    processor.updateFromParameters();
}

/** The same file name for two different files, each in a folder of its own. */
struct TwoSongsOfOneName
{
    // writeFixtureFile makes a fresh folder on each call, so both files are named song.mid but sit
    // in different folders, and their contents differ because the second is made by makeDenseFile
    // (8).
    juce::File first = test::writeFixtureFile (test::makeStateTestFile(), "song.mid");
    juce::File second = test::writeFixtureFile (test::makeDenseFile (8), "song.mid");
};
} // namespace

TEST (InstanceTempFolder, EachObjectWritesIntoAFolderOfItsOwnInsideThePrivateFolder)
{
    // Two objects made one after the other must still get different folders, each a direct child
    // of getTempMidiFolder().
    InstanceTempFolder a, b;
    const auto folderA = a.getFolder();
    const auto folderB = b.getFolder();

    ASSERT_NE (folderA, juce::File());
    ASSERT_NE (folderB, juce::File());
    EXPECT_NE (folderA, folderB);
    EXPECT_EQ (folderA.getParentDirectory(), getTempMidiFolder());
    EXPECT_EQ (folderB.getParentDirectory(), getTempMidiFolder());
    EXPECT_EQ (a.getFolder(), folderA) << "the folder stays the same while it exists";

    // writeFile returns the file it wrote, the named child of the object's folder; the empty
    // juce::File is what it returns when it writes nothing, as the loop below checks.
    EXPECT_EQ (a.writeFile ("x.mid", "aaa", 3), folderA.getChildFile ("x.mid"));
    EXPECT_EQ (b.writeFile ("x.mid", "bb", 2), folderB.getChildFile ("x.mid"));
    EXPECT_EQ (folderA.getChildFile ("x.mid").loadFileAsString(), "aaa");
    EXPECT_EQ (folderB.getChildFile ("x.mid").loadFileAsString(), "bb");

    // Names that would leave the folder write nothing.
    for (const char* name : { "", "..", "../x.mid", "a/b.mid" })
        EXPECT_EQ (a.writeFile (name, "z", 1), juce::File()) << name;
}

TEST (InstanceTempFolder, AFolderRemovedMeanwhileIsMadeAnew)
{
    InstanceTempFolder temp;
    const auto first = temp.writeFile ("x.mid", "1", 1);
    ASSERT_TRUE (first.existsAsFile());
    // The folder is removed behind the object's back; the next writeFile must make a folder again
    // under the same parent and write there.
    ASSERT_TRUE (first.getParentDirectory().deleteRecursively());

    const auto second = temp.writeFile ("x.mid", "2", 1);
    ASSERT_TRUE (second.existsAsFile());
    EXPECT_EQ (second.loadFileAsString(), "2");
    EXPECT_EQ (second.getParentDirectory().getParentDirectory(), getTempMidiFolder());

    // A plain file where the folder was is never taken for it.
    const auto folder = second.getParentDirectory();
    ASSERT_TRUE (folder.deleteRecursively());
    // The folder's path is now taken by a plain file, so writeFile has to use another folder, and
    // the plain file keeps its text.
    ASSERT_TRUE (folder.replaceWithText ("in the way"));
    const auto third = temp.writeFile ("x.mid", "3", 1);
    ASSERT_TRUE (third.existsAsFile());
    EXPECT_NE (third.getParentDirectory(), folder);
    EXPECT_EQ (folder.loadFileAsString(), "in the way");
}

TEST (InstanceTempFolder, EndingDeletesOnlyTheFilesItWrote)
{
    // Declared outside the inner block so they can be checked after the InstanceTempFolder's
    // destructor has run at its closing brace.
    juce::File folder;
    juce::File foreign;

    {
        InstanceTempFolder temp;
        temp.writeFile (kTempBinaryMidiFileName, "a", 1);
        temp.writeFile (kSlicedMidiFileName, "b", 1);
        folder = temp.getFolder();
        // A file the object did not write; it must survive, and since it keeps the folder from
        // being empty the folder must stay too.
        foreign = folder.getChildFile ("not-mine.mid");
        ASSERT_TRUE (foreign.replaceWithText ("x"));
    }

    EXPECT_FALSE (folder.getChildFile (kTempBinaryMidiFileName).exists());
    EXPECT_FALSE (folder.getChildFile (kSlicedMidiFileName).exists());
    EXPECT_TRUE (foreign.existsAsFile());
    EXPECT_TRUE (folder.isDirectory()) << "a folder that is not empty stays";
}

TEST (InstanceTempFolder, WithoutAPrivateFolderNothingIsWritten)
{
    const auto base = test::makeFreshFolder ("no-temp");
    // A plain file under the private folder's name inside base, with TMPDIR pointed at base, makes
    // the private folder impossible to create; ScopedEnvironmentVariable sets TMPDIR back when the
    // test ends.
    ASSERT_TRUE (base.getChildFile (platform::getPrivateTempFolderName()).replaceWithText ("in the way"));
    test::ScopedEnvironmentVariable tmpdir ("TMPDIR", base.getFullPathName().toRawUTF8());

    InstanceTempFolder temp;
    EXPECT_EQ (temp.getFolder(), juce::File());
    EXPECT_EQ (temp.writeFile ("x.mid", "x", 1), juce::File());
    // The recursive listing holds only the blocking file, so nothing was made at any depth.
    EXPECT_EQ (test::entriesOf (base, true), juce::StringArray (platform::getPrivateTempFolderName()));
}

//==============================================================================
TEST (InstanceTempFolder, TwoProcessorsNeverWriteTheSameFile)
{
    const TwoSongsOfOneName songs;
    // a is held by unique_ptr so it can be destroyed in the middle of the test with reset while b
    // lives on.
    auto a = std::make_unique<QuindleAudioProcessor>();
    QuindleAudioProcessor b;

    a->loadMidiFile (songs.first.getFullPathName());
    b.loadMidiFile (songs.second.getFullPathName());

    const auto folderA = a->state.tempFolder.getFolder();
    const auto folderB = b.state.tempFolder.getFolder();
    ASSERT_NE (folderA, folderB);

    // The source copies keep the file's own name, each in its instance's folder, each with its bytes.
    ASSERT_EQ (a->getSourceFilePath(), folderA.getChildFile ("song.mid").getFullPathName());
    ASSERT_EQ (b.getSourceFilePath(), folderB.getChildFile ("song.mid").getFullPathName());
    EXPECT_EQ (test::contentOf (juce::File (a->getSourceFilePath())),
               test::bytesOf (a->state.sourceMidiFile));
    EXPECT_EQ (test::contentOf (juce::File (b.getSourceFilePath())), test::bytesOf (b.state.sourceMidiFile));
    EXPECT_NE (test::contentOf (juce::File (a->getSourceFilePath())),
               test::contentOf (juce::File (b.getSourceFilePath())));
    // Beside the copy under the source's name, each folder holds the rewrite under the fixed name,
    // with the bytes of that instance's own state.
    EXPECT_EQ (test::contentOf (folderA.getChildFile (kTempBinaryMidiFileName)),
               test::bytesOf (a->state.sourceMidiFile));
    EXPECT_EQ (test::contentOf (folderB.getChildFile (kTempBinaryMidiFileName)),
               test::bytesOf (b.state.sourceMidiFile));

    // A's slice file, handed out for a drag, is not rewritten when B writes its own slice.
    playFirstSlice (*a);
    playFirstSlice (b);
    // createSlicedMidiFile returns a full path, here the fixed slice name inside A's own folder.
    const auto slicedA = a->createSlicedMidiFile();
    ASSERT_EQ (slicedA, folderA.getChildFile (kSlicedMidiFileName).getFullPathName());
    const auto sliceBytesA = test::contentOf (juce::File (slicedA));
    ASSERT_GT (sliceBytesA.getSize(), 0u);

    const auto slicedB = b.createSlicedMidiFile();
    ASSERT_EQ (slicedB, folderB.getChildFile (kSlicedMidiFileName).getFullPathName());
    // B's slice differs from A's, and A's file still holds the bytes read before B wrote.
    EXPECT_NE (test::contentOf (juce::File (slicedB)), sliceBytesA);
    EXPECT_EQ (test::contentOf (juce::File (slicedA)), sliceBytesA);

    // A ends: B's files stay, A's go with its folder.
    a.reset();
    EXPECT_FALSE (folderA.exists());
    EXPECT_TRUE (juce::File (b.getSourceFilePath()).existsAsFile());
    EXPECT_TRUE (folderB.getChildFile (kTempBinaryMidiFileName).existsAsFile());
    EXPECT_TRUE (juce::File (slicedB).existsAsFile());
}

TEST (InstanceTempFolder, EachLoadLeavesOneSourceCopy)
{
    QuindleAudioProcessor processor;
    // The folder is taken once before any load; every step expects the same folder, so loading
    // never moves the instance to another one.
    const auto folder = processor.state.tempFolder.getFolder();

    // Each step loads a fresh file under fileName; copiesAfter lists the entries expected right
    // after that load, other than the rewrite.
    struct Step
    {
        const char* fileName;
        std::vector<juce::String> copiesAfter; // besides the rewrite
    };

    // A copy under a fixed name is the file of that name; it stays when the next load comes.
    const Step steps[] = {
        { "one.mid", { "one.mid" } },
        { "two.mid", { "two.mid" } },
        { "two.mid", { "two.mid" } },
        { "slicedMidi.mid", { "slicedMidi.mid" } },
        { "three.mid", { "slicedMidi.mid", "three.mid" } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.fileName);
        processor.loadMidiFile (
            test::writeFixtureFile (test::makeStateTestFile(), step.fileName).getFullPathName());

        // The rewrite is expected after every load; the list is sorted to match the sorted order
        // of entriesOf.
        juce::StringArray expected (kTempBinaryMidiFileName);
        for (const auto& name : step.copiesAfter)
            expected.add (name);
        expected.sort (false);

        EXPECT_EQ (test::entriesOf (folder, false), expected);
        // The source path always names the copy of the latest load, under that load's own file
        // name.
        EXPECT_EQ (processor.getSourceFilePath(), folder.getChildFile (step.fileName).getFullPathName());
    }

    // Back to a new instance's state: no file, no copy.
    processor.state.reset (true, false);
    // After reset (true, false) the copy of three.mid is gone, while the rewrite and the file
    // under the slice name remain.
    EXPECT_EQ (test::entriesOf (folder, false),
               juce::StringArray (kSlicedMidiFileName, kTempBinaryMidiFileName));
}

TEST (InstanceTempFolder, AProjectSavedEarlierRestoresAndTheSharedFolderIsLeftAlone)
{
    // Files an earlier version left directly in the shared private folder, under the fixed names
    // and the source copy's name, still offered by an instance of that version.
    const auto shared = getTempMidiFolder();
    // These files sit directly in the shared folder, not inside any instance folder, under the two
    // fixed names and the source's name.
    for (const auto& name : { kTempBinaryMidiFileName, kSlicedMidiFileName, juce::String ("song.mid") })
        ASSERT_TRUE (shared.getChildFile (name).replaceWithText ("earlier"));

    const TwoSongsOfOneName songs;
    juce::MemoryBlock saved;

    {
        // Saving happens in its own block, so the first processor and its folder are gone before
        // the state is restored.
        QuindleAudioProcessor original;
        original.loadMidiFile (songs.first.getFullPathName());
        original.getStateInformation (saved);
    }

    juce::File folder;

    {
        QuindleAudioProcessor restored;
        // The restored processor rebuilds the file from the saved data alone: two tracks, and a
        // fresh copy under the source's name in its own folder.
        restored.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        folder = restored.state.tempFolder.getFolder();

        ASSERT_EQ (restored.state.sourceMidiFile.getNumTracks(), 2);
        EXPECT_EQ (restored.getSourceFilePath(), folder.getChildFile ("song.mid").getFullPathName());
        EXPECT_EQ (test::contentOf (juce::File (restored.getSourceFilePath())),
                   test::bytesOf (restored.state.sourceMidiFile));
    }

    EXPECT_FALSE (folder.exists());

    // Saving, restoring and ending the processors left each file in the shared folder with its
    // text unchanged.
    for (const auto& name : { kTempBinaryMidiFileName, kSlicedMidiFileName, juce::String ("song.mid") })
        EXPECT_EQ (shared.getChildFile (name).loadFileAsString(), "earlier") << name;
}

} // namespace bf
