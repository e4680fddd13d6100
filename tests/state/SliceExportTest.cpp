/*
 * Tests slice export: the time scale taken from the tempo factor, createSliceExportFile with its
 * track and channel filtering, channel summing, transposition and tick rounding,
 * createExportSequence, writeEventsToTempFile, and the processor's createSlicedMidiFile from
 * loading a file to writing the slice. makeSlice loads notes spread over three tracks into a
 * NoteSequence the way the engine holds a slice, and eventsOf flattens a MidiFile into tick,
 * status and first-data-byte strings so whole event lists compare as text. Several tests write the
 * exported file to bytes and read it back, because the writer adds the end-of-track meta event,
 * status 255 with type 47, that the in-memory file lacks.
 */
#include "core/state/SliceExport.h"
#include "HostStateFixtures.h"
#include "core/midi/NoteSequence.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "plugin/QuindleAudioProcessor.h"
#include "core/state/MidiFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bf
{
namespace
{
// track indexes the three tracks makeSlice builds, so it must be 0, 1 or 2; channel is 1 to 16;
// both times are in ticks.
struct Note
{
    int track;
    int channel;
    int number;
    int onTick;
    int offTick;
};

/** A slice as the engine keeps it: the notes of a file loaded into a note sequence. */
NoteSequence makeSlice (const std::vector<Note>& notes, short ticksPerQuarter = 960)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);
    // Always three tracks, even when some stay empty.
    std::vector<juce::MidiMessageSequence> tracks (3);

    for (const auto& n : notes)
    {
        tracks[(size_t) n.track].addEvent (juce::MidiMessage::noteOn (n.channel, n.number, (juce::uint8) 100),
                                           n.onTick);
        tracks[(size_t) n.track].addEvent (juce::MidiMessage::noteOff (n.channel, n.number), n.offTick);
    }

    for (auto& track : tracks)
    {
        track.updateMatchedPairs();
        file.addTrack (track);
    }

    NoteSequence slice;
    slice.loadFromMidiFile (file);
    return slice;
}

/** Every event of the file's tracks as "tick status note" lines. */
std::vector<std::string> eventsOf (const juce::MidiFile& file)
{
    // Statuses come out in decimal: 144 is a note-on and 128 a note-off on channel 1, and 255
    // marks a meta event.
    std::vector<std::string> lines;
    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* holder : *file.getTrack (t))
        {
            const auto& m = holder->message;
            std::string line = std::to_string ((long long) m.getTimeStamp()) + " "
                               + std::to_string ((int) m.getRawData()[0]);
            // Messages of a single byte get only the tick and the status.
            if (m.getRawDataSize() > 1)
                line += " " + std::to_string ((int) m.getRawData()[1]);
            lines.push_back (line);
        }
    return lines;
}
} // namespace

TEST (SliceExport, TimeScaleFollowsTheTempoFactor)
{
    // The scale is the reciprocal of the tempo factor, so a factor of 2 halves the times and 0.5
    // doubles them; hold mode always gives 1.
    EXPECT_DOUBLE_EQ (getSliceExportTimeScale (false, 2.0f), 0.5);
    EXPECT_DOUBLE_EQ (getSliceExportTimeScale (false, 0.5f), 2.0);
    // A factor of 0.01 is raised to 0.05; the expected value divides by the float 0.05f because
    // that is not exactly 0.05, so the scale is just under 20, and a factor of 0 must stay finite
    // and below 20 as well.
    EXPECT_DOUBLE_EQ (getSliceExportTimeScale (false, 0.01f), 1.0 / (double) 0.05f);
    EXPECT_LT (getSliceExportTimeScale (false, 0.0f), 20.0);
    EXPECT_DOUBLE_EQ (getSliceExportTimeScale (true, 2.0f), 1.0);
    EXPECT_DOUBLE_EQ (getSliceExportTimeScale (true, 0.0f), 1.0);
}

struct ScaleCase
{
    const char* what;
    float tempoFactor;
    bool hold;
    std::vector<std::string> events;
};

TEST (SliceExport, TimesAreScaledAndRoundedHalvesToEven)
{
    // Two channel-1 notes whose odd ticks make halving land on exact halves.
    const auto slice = makeSlice ({ { 0, 1, 60, 3, 9 }, { 0, 1, 62, 480, 960 } });

    // At factor 2 the scale is 0.5: 3 becomes 1.5, rounded to 2, and 9 becomes 4.5, rounded to 4,
    // both to the even neighbour. At 0.01 the scale is about 20: 3, 9, 480 and 960 become 60, 180,
    // 9600 and 19200.
    const ScaleCase cases[] = {
        { "tempo factor 2 halves the times",
          2.0f,
          false,
          { "2 144 60", "4 128 60", "240 144 62", "480 128 62" } },
        { "factor 0.01 counts as 0.05",
          0.01f,
          false,
          { "60 144 60", "180 128 60", "9600 144 62", "19200 128 62" } },
        { "hold mode keeps the times", 2.0f, true, { "3 144 60", "9 128 60", "480 144 62", "960 128 62" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        test::FlagGroups flags;
        SliceExportSettings settings;
        settings.tempoFactor = c.tempoFactor;
        settings.holdMode = c.hold;

        // The file as it comes back from disk: written by the framework, read back.
        const auto exported = createSliceExportFile (slice, flags.tracks, flags.channels, settings);
        auto events = eventsOf (test::readMidiBytes (test::bytesOf (exported)));
        // The framework's writer adds the end-of-track event.
        ASSERT_FALSE (events.empty());
        // Only the part after the tick is checked, so the end-of-track event may fall at any tick.
        EXPECT_EQ (events.back().substr (events.back().find (' ')), " 255 47");
        events.pop_back();
        EXPECT_EQ (events, c.events);
    }
}

TEST (SliceExport, ChannelSumPutsEveryNoteOnChannelOne)
{
    // One note on track 0 and channel 3, another on track 1 and channel 5, both from tick 0 to
    // 100.
    const auto slice = makeSlice ({ { 0, 3, 60, 0, 100 }, { 1, 5, 64, 0, 100 } });
    test::FlagGroups flags;
    SliceExportSettings settings;

    const auto channelsOf = [&] (bool sum)
    {
        settings.sumToChannelOne = sum;
        const auto file = createSliceExportFile (slice, flags.tracks, flags.channels, settings);
        std::vector<int> channels;
        // Every kept note lands in the file's single track 0, both note-ons at tick 0 before both
        // note-offs at 100, which gives the order 3, 5, 3, 5.
        for (const auto* holder : *file.getTrack (0))
            channels.push_back (holder->message.getChannel());
        return channels;
    };

    EXPECT_EQ (channelsOf (true), (std::vector<int>{ 1, 1, 1, 1 }));
    EXPECT_EQ (channelsOf (false), (std::vector<int>{ 3, 5, 3, 5 }));
}

struct TransposeCase
{
    float semitones;
    std::vector<int> noteOns;
};

TEST (SliceExport, TransposeTruncatesAndLeavesOutNotesPushedOutOfRange)
{
    const auto slice = makeSlice ({ { 0, 1, 60, 0, 100 }, { 0, 1, 126, 200, 300 }, { 0, 1, 1, 400, 500 } });

    // Fractional semitones are truncated toward zero: 3.9 shifts by 3 and -3.9 by -3, so 60
    // becomes 63 or 57.
    const TransposeCase cases[] = {
        { 3.9f, { 63, 4 } },    // 126 + 3 leaves the range: note-on and note-off are both left out
        { -3.9f, { 57, 123 } }, // 1 - 3 leaves it at the bottom
        { 0.0f, { 60, 126, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.semitones);
        test::FlagGroups flags;
        SliceExportSettings settings;
        settings.transposeSemitones = c.semitones;

        std::vector<int> noteOns;
        int noteOffs = 0;
        const auto file = createSliceExportFile (slice, flags.tracks, flags.channels, settings);
        for (const auto* holder : *file.getTrack (0))
        {
            if (holder->message.isNoteOn())
                noteOns.push_back (holder->message.getNoteNumber());
            else if (holder->message.isNoteOff())
                ++noteOffs;
        }

        EXPECT_EQ (noteOns, c.noteOns);
        // Each kept note-on brings its note-off, and a dropped note loses both, so the counts
        // match.
        EXPECT_EQ (noteOffs, (int) c.noteOns.size());
    }
}

TEST (SliceExport, TrackAndChannelFlagsFilterTheNotes)
{
    // Each note has its own track and channel: 60 on track 0 and channel 1, 62 on track 1 and
    // channel 2, 64 on track 2 and channel 3.
    const auto slice = makeSlice ({ { 0, 1, 60, 0, 100 }, { 1, 2, 62, 0, 100 }, { 2, 3, 64, 0, 100 } });

    test::FlagGroups flags;
    // Track index 1 off drops 62, and channel flag index 2 off drops 64, because flag indices are
    // zero-based and index 2 is channel 3.
    flags.tracks.getFlag (1)->setValue (0.0f);
    flags.channels.getFlag (2)->setValue (0.0f);
    SliceExportSettings settings;

    std::vector<int> notes;
    const auto file = createSliceExportFile (slice, flags.tracks, flags.channels, settings);
    for (const auto* holder : *file.getTrack (0))
        if (holder->message.isNoteOn())
            notes.push_back (holder->message.getNoteNumber());
    EXPECT_EQ (notes, (std::vector<int>{ 60 }));

    // Every track off: the file still has its one track, without notes.
    flags.tracks.setAll (false);
    const auto empty = createSliceExportFile (slice, flags.tracks, flags.channels, settings);
    // The empty export still has one track; read back from disk it holds only the end-of-track
    // event at tick 0.
    ASSERT_EQ (empty.getNumTracks(), 1);
    EXPECT_EQ (empty.getTrack (0)->getNumEvents(), 0);

    const auto onDisk = test::readMidiBytes (test::bytesOf (empty));
    ASSERT_EQ (onDisk.getNumTracks(), 1);
    EXPECT_EQ (eventsOf (onDisk), (std::vector<std::string>{ "0 255 47" }));
}

TEST (SliceExport, FileKeepsTheTicksOfTheSliceAndHoldsNothingButNotes)
{
    const auto slice = makeSlice ({ { 0, 1, 60, 0, 96 } }, 96);
    test::FlagGroups flags;
    // Default settings leave the times unchanged, so the note ends at its own tick 96.
    const auto exported = createSliceExportFile (slice, flags.tracks, flags.channels, {});
    const auto file = test::readMidiBytes (test::bytesOf (exported));

    // The file keeps the slice's 96 ticks per quarter instead of converting to another resolution.
    EXPECT_EQ (file.getTimeFormat(), 96);
    ASSERT_EQ (file.getNumTracks(), 1);
    // No tempo or other meta event is added; the only event besides the notes is end-of-track.
    EXPECT_EQ (eventsOf (file), (std::vector<std::string>{ "0 144 60", "96 128 60", "96 255 47" }));
}

TEST (SliceExport, ExportSequenceKeepsOnlyNoteEvents)
{
    juce::MidiMessageSequence events;
    events.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    events.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 1);
    events.addEvent (juce::MidiMessage::pitchWheel (2, 1000), 2);
    events.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 3);
    // This event carries its own time of 3 and is added with no offset, so it sits at tick 3.
    events.addEvent (juce::MidiMessage (0x92, 61, 0, 3.0), 0); // a note-on of velocity 0
    events.addEvent (juce::MidiMessage::noteOff (2, 60), 5);
    events.addEvent (juce::MidiMessage::aftertouchChange (2, 60, 20), 6);
    events.addEvent (juce::MidiMessage::programChange (2, 3), 7);

    // Channel 4 and scale 2.5: controller, pitch wheel, tempo, aftertouch and program change are
    // all dropped.
    const auto exported = createExportSequence (events, 4, 2.5);
    std::vector<std::string> lines;
    for (const auto* holder : exported)
        lines.push_back (std::to_string ((int) holder->message.getTimeStamp()) + " "
                         + std::to_string ((int) holder->message.getRawData()[0]) + " "
                         + std::to_string ((int) holder->message.getRawData()[1]));

    // 1 x 2.5 = 2.5 -> 2, 3 x 2.5 = 7.5 -> 8, 5 x 2.5 = 12.5 -> 12; all moved to channel 4.
    EXPECT_EQ (lines, (std::vector<std::string>{ "2 147 60", "8 147 61", "12 131 60" }));

    // Channels outside 1 to 16 leave the channels alone.
    for (int channel : { -1, 0, 17 })
        EXPECT_EQ (createExportSequence (events, channel, 1.0).getEventPointer (0)->message.getChannel(), 2);
}

TEST (SliceExport, EventsWrittenToATemporaryFile)
{
    const auto slice = makeSlice ({ { 0, 1, 60, 10, 20 } });
    // Writes at 960 ticks per quarter with scale 0.5 on channel 1, so ticks 10 and 20 become 5 and
    // 10 and the statuses stay 144 and 128.
    const auto written = writeEventsToTempFile (slice.getEvents(), "events.mid", 960, 0.5, 1);

    EXPECT_EQ (written, getTempMidiFolder().getChildFile ("events.mid"));
    juce::MidiFile file;
    juce::FileInputStream in (written);
    ASSERT_TRUE (file.readFrom (in, true));
    EXPECT_EQ (eventsOf (file), (std::vector<std::string>{ "5 144 60", "10 128 60", "10 255 47" }));
}

} // namespace bf

namespace bf
{
TEST (SliceExport, TheProcessorWritesTheCurrentSliceForDraggingOut)
{
    const auto fixture = test::writeFixtureFile (test::makeStateTestFile(), "drag.mid");

    QuindleAudioProcessor processor;
    const auto sliced = processor.state.tempFolder.getFolder().getChildFile (kSlicedMidiFileName);

    // No file, no slice: nothing is written.
    EXPECT_EQ (processor.createSlicedMidiFile(), juce::String());
    EXPECT_FALSE (sliced.exists());

    processor.prepareToPlay (44100.0, 512);
    processor.loadMidiFile (fixture.getFullPathName());
    // Transpose 2 and tempo 2 take effect only once updateFromParameters runs.
    processor.state.transposeSemitones->setValue (2.0f);
    processor.state.sliceTempo->setValue (2.0f);
    processor.updateFromParameters();

    // Key 1 plays the first slice (beats 0 to 4 at the default size).
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 100), 0);
    processor.processBlock (audio, midi);
    processor.updateFromParameters();

    const auto path = processor.createSlicedMidiFile();
    ASSERT_EQ (path, sliced.getFullPathName());
    // The snapshot taken for export holds the three notes of the slice that was played.
    EXPECT_EQ (processor.state.sliceSnapshot.getNumNotes(), 3);

    juce::MidiFile file;
    juce::FileInputStream in (sliced);
    ASSERT_TRUE (file.readFrom (in, true));
    EXPECT_EQ (file.getTimeFormat(), 480);

    // Transposed by 2, at twice the tempo, each note on its own channel (2 and 3).
    EXPECT_EQ (eventsOf (file),
               (std::vector<std::string>{ "0 145 62",
                                          "120 146 38",
                                          "180 130 38",
                                          "240 129 62",
                                          "240 145 66",
                                          "480 129 66",
                                          "480 255 47" }));
}
} // namespace bf
