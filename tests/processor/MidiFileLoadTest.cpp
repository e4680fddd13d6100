// Loading a MIDI file into the processor: a file that cannot be read as a MIDI file changes
// nothing, a valid one replaces the song; and a file of notes piled onto one tick loads, through a
// file load and through a state restore, without running away.

#include "TestEnvironment.h"
#include "Watchdog.h"
#include "engine/ProcessorRig.h"
#include "engine/TestMidiFiles.h"
#include "midi/NotePairsFiles.h"
#include "plugin/QuindleAudioProcessor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace bf::test
{
namespace
{
/** Key 61 held for most of three beats at 120 bpm and 2048 samples per second, slices of a beat. */
std::vector<OutEvent> playKey (ProcessorRig& rig)
{
    // Note-on at sample 100 and note-off at sample 5000, both inside the 6144-sample run. Whole
    // event lists are compared later, so any change in timing or content shows.
    return rig.run (6144,
                    { { 100, juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100) },
                      { 5000, juce::MidiMessage::noteOff (1, 61) } });
}

juce::MemoryBlock savedState (QuindleProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

/** The file holding exactly the bytes (also none: the framework's replaceWithData would delete it). */
juce::File writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // appendData adds to the end of a file, so the old file is deleted first; otherwise its
    // earlier bytes would stay in front.
    file.deleteFile();
    file.create();
    file.appendData (bytes.getData(), bytes.getSize());
    return file;
}

/** The scenario file's bytes as the framework writes them. */
juce::MemoryBlock scenarioBytes()
{
    juce::MemoryOutputStream out;
    // The 1 passed to writeTo asks for a type 1 MIDI file, the same bytes that makeScenarioFile
    // loads elsewhere.
    makeScenarioFile().writeTo (out, 1);
    return out.getMemoryBlock();
}

struct UnreadableCase
{
    const char* what;
    /** Makes the file in the folder and returns its path. */
    std::function<juce::String (const juce::File& folder)> make;
    // The value loadMidiFile must return for this file.
    MidiFileReadResult result;
};

TEST (MidiFileLoad, AFileThatCannotBeReadChangesNothingAndTheSongPlaysOn)
{
    // This copies the scenario bytes and keeps only the first keep bytes. It is only ever used to
    // shrink the copy.
    const auto truncated = [] (size_t keep)
    {
        auto bytes = scenarioBytes();
        bytes.setSize (keep);
        return bytes;
    };

    const UnreadableCase cases[] = {
        { "an empty file",
          [] (const juce::File& f) { return writeBytes (f.getChildFile ("x.mid"), {}).getFullPathName(); },
          MidiFileReadResult::notMidi },
        { "text",
          [] (const juce::File& f)
          {
              f.getChildFile ("x.mid").replaceWithText ("not MIDI");
              return f.getChildFile ("x.mid").getFullPathName();
          },
          MidiFileReadResult::notMidi },
        { "a file cut inside its last track",
          [&] (const juce::File& f)
          {
              // Dropping the last three bytes leaves the final track chunk shorter than the length
              // its header states.
              return writeBytes (f.getChildFile ("x.mid"), truncated (scenarioBytes().getSize() - 3))
                  .getFullPathName();
          },
          MidiFileReadResult::notMidi },
        { "a file cut inside its header",
          [&] (const juce::File& f)
          { return writeBytes (f.getChildFile ("x.mid"), truncated (10)).getFullPathName(); },
          MidiFileReadResult::notMidi },
        { "a missing file",
          [] (const juce::File& f) { return f.getChildFile ("missing.mid").getFullPathName(); },
          MidiFileReadResult::missing },
        { "a folder",
          [] (const juce::File& f) { return f.getFullPathName(); },
          MidiFileReadResult::notRegularFile },
        { "an empty path", [] (const juce::File&) { return juce::String(); }, MidiFileReadResult::missing },
        { "a named pipe",
          [] (const juce::File& f)
          {
              ::mkfifo (f.getChildFile ("pipe.mid").getFullPathName().toRawUTF8(), 0600);
              // Opening a named pipe for reading waits for a writer, so this case must be refused
              // as not a regular file before any read.
              return f.getChildFile ("pipe.mid").getFullPathName();
          },
          MidiFileReadResult::notRegularFile },
        { "a file whose reading fails",
          [] (const juce::File&) { return juce::String ("/proc/self/mem"); },
          MidiFileReadResult::unreadable },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProcessorRig rig (256);
        auto& processor = rig.getProcessor();
        // A song is loaded and played before each load attempt. The ASSERT makes sure there is
        // output to compare, so an unchanged result cannot come from silence.
        ProcessorRig::setParameter (*processor.state.sliceSize, 1.0f);
        rig.useCustomTiming (2048.0, 120.0);
        rig.load (makeScenarioFile());
        const auto played = playKey (rig);
        ASSERT_FALSE (played.empty());
        // This snapshot is taken before the failed load, so the comparisons below detect any
        // change to the state at all.
        const auto before = savedState (processor);
        const auto path = c.make (makeFreshFolder ("unreadable-"));

        EXPECT_EQ (processor.loadMidiFile (path), c.result);

        EXPECT_TRUE (processor.engine.isReady());
        EXPECT_EQ (savedState (processor), before) << "the state is as it was, byte for byte";
        EXPECT_EQ (playKey (rig), played);
    }
}

TEST (MidiFileLoad, AnyMidiFileLoadsEvenWithoutNotesOrWithBytesAfterItsTracks)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        int notes;
    };

    auto withTail = scenarioBytes();
    withTail.append ("tail", 4);
    // Only a header chunk, with no track chunk after it.
    const juce::uint8 noTracks[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 0, 96 };

    const Case cases[] = {
        { "the scenario file", scenarioBytes(), 10 },
        { "bytes after the last track", withTail, 10 },
        { "a header announcing no tracks", juce::MemoryBlock (noTracks, sizeof (noTracks)), 0 },
        { "a track without notes",
          []
          {
              juce::MidiFile file;
              juce::MidiMessageSequence track;
              track.addEvent (juce::MidiMessage::tempoMetaEvent (500000));
              file.addTrack (track);
              juce::MemoryOutputStream out;
              file.writeTo (out, 1);
              return out.getMemoryBlock();
          }(),
          0 },
    };

    for (const auto& c : cases)
    {
        ProcessorRig rig (256);
        auto& processor = rig.getProcessor();
        // The ten-note scenario is loaded first, so a case that expects 0 notes shows the old song
        // was replaced and not left in place.
        rig.load (makeScenarioFile());
        const auto file = writeBytes (makeFreshFolder ("readable-").getChildFile ("song.mid"), c.bytes);

        EXPECT_EQ (processor.loadMidiFile (file.getFullPathName()), MidiFileReadResult::read) << c.what;
        EXPECT_EQ (processor.state.midiPath, file.getFullPathName()) << c.what;
        EXPECT_EQ (processor.state.indexedSequence.getSequence().getNumNotes(), c.notes) << c.what;
        EXPECT_TRUE (processor.engine.isReady()) << c.what;
    }
}

//==============================================================================
TEST (MidiFileLoad, TwoHundredThousandNotePairsOnOneTickLoadFromAFileAndFromAState)
{
    constexpr int numPairs = 200000;

    struct Case
    {
        const char* what;
        PairKeys keys;
        /** Every second strike of a key ends the note before it; the last strike of each key is
            left without an end. */
        int notes;
    };

    const Case cases[] = {
        { "one key", PairKeys::oneKey, numPairs - 1 },
        { "2,048 keys", PairKeys::manyKeys, numPairs - 2048 },
    };

    for (const auto& c : cases)
    {
        // The watchdog fails the run if one case outruns its limit, so a load that runs away fails
        // instead of hanging the suite.
        Watchdog watchdog (240000,
                           failTheRun (std::string ("a load and a restore of 200,000 pairs on ") + c.what));
        const auto file = writeBytes (makeFreshFolder ("stacked-").getChildFile ("stacked.mid"),
                                      makeNotePairsFile (numPairs, c.keys, 0));

        // The processor is built directly rather than through a rig, so the file load alone has to
        // finish within the watchdog.
        QuindleAudioProcessor loaded;
        ASSERT_EQ (loaded.loadMidiFile (file.getFullPathName()), MidiFileReadResult::read) << c.what;
        EXPECT_EQ (loaded.state.indexedSequence.getSequence().getNumNotes(), c.notes) << c.what;

        QuindleAudioProcessor restored;
        // The restore has to rebuild the same note count from the saved bytes, which is a second
        // path through the same stacked notes.
        const auto block = savedState (loaded);
        restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        EXPECT_EQ (restored.state.indexedSequence.getSequence().getNumNotes(), c.notes) << c.what;
        EXPECT_TRUE (restored.engine.isReady()) << c.what;
    }
}

} // namespace
} // namespace bf::test
