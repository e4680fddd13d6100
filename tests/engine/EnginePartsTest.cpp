/*
 * Tests the engine's parts one at a time. `ProcessContext` is tested for note search, reset, block
 * claiming and copying from the host. `HeldNotes` is tested for note-off bookkeeping, and
 * `MidiSegmentList` for cutting, ordering, capping output and reusing storage. A fixture then
 * drives `MidiPlayerProcessor::renderBlock` over its own context and flags, and a final test
 * covers `Transport`. `eventsOf` and `describe` turn a `MidiBuffer` into a list and into text for
 * assertion messages.
 */
#include "TestMidiFiles.h"

#include "core/engine/HeldNotes.h"
#include "core/engine/MidiPlayerProcessor.h"
#include "core/engine/MidiSegmentList.h"
#include "core/engine/ProcessContext.h"
#include "core/midi/SliceMap.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// Copies each event with its sample position, in the buffer's iteration order, so tests can index
// events directly.
std::vector<std::pair<int, juce::MidiMessage>> eventsOf (const juce::MidiBuffer& buffer)
{
    std::vector<std::pair<int, juce::MidiMessage>> events;

    for (const auto event : buffer)
        events.emplace_back (event.samplePosition, event.getMessage());

    return events;
}

// One line per event, attached to failing assertions so the whole output is visible.
std::string describe (const juce::MidiBuffer& buffer)
{
    std::string text;

    for (const auto& [sample, message] : eventsOf (buffer))
        text += "\n  " + std::to_string (sample) + ": " + message.getDescription().toStdString();

    return text;
}

//==============================================================================
TEST (EngineProcessContext, FindsTheFirstNoteOnWithVelocityAboveZero)
{
    // The controller at 0 and the velocity-0 note-on at 1 are skipped. So the result is channel 3,
    // note 64 at sample 5, not the later note 70.
    bf::ProcessContext context;
    context.midiIn.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0);
    context.midiIn.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 0), 1);
    context.midiIn.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 88), 5);
    context.midiIn.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 99), 9);

    int noteNumber = -1;
    juce::uint8 velocity = 0;
    ASSERT_TRUE (context.findFirstNoteOn (noteNumber, velocity));
    EXPECT_EQ (noteNumber, 64);
    EXPECT_EQ (velocity, 88);
}

TEST (EngineProcessContext, NoteEventsAreNoteOnsAndNoteOffsOnly)
{
    struct Case
    {
        juce::MidiMessage message;
        bool isNoteEvent;
        bool isTrigger;
    };

    // Each case gives the expected results of `hasNoteEvents` and `findFirstNoteOn`. A velocity-0
    // note-on and a note-off are note events but no trigger; the other message kinds are neither.
    const Case cases[] = {
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), true, true },
        { juce::MidiMessage::noteOn (16, 60, (juce::uint8) 0), true, false },
        { juce::MidiMessage::noteOff (5, 60), true, false },
        { juce::MidiMessage::channelPressureChange (1, 40), false, false },
        { juce::MidiMessage::aftertouchChange (1, 60, 40), false, false },
        { juce::MidiMessage::controllerEvent (1, 64, 127), false, false },
        { juce::MidiMessage::pitchWheel (1, 100), false, false },
        { juce::MidiMessage::createSysExMessage ("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9), false, false },
    };

    for (const auto& c : cases)
    {
        bf::ProcessContext context;
        context.midiIn.addEvent (c.message, 3);
        int noteNumber = 0;
        juce::uint8 velocity = 0;
        EXPECT_EQ (context.hasNoteEvents(), c.isNoteEvent) << c.message.getDescription();
        EXPECT_EQ (context.findFirstNoteOn (noteNumber, velocity), c.isTrigger) << c.message.getDescription();
    }
}

TEST (EngineProcessContext, ResetClearsEverythingWhenNoBlockRuns)
{
    bf::ProcessContext context;
    context.audioBuffer.setSize (2, 16);
    context.audioBuffer.setSample (1, 3, 0.5f);
    context.midiIn.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 0);
    context.midiOut.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    juce::AudioPlayHead::CurrentPositionInfo position;
    position.bpm = 93.0;
    position.timeSigNumerator = 7;
    position.isPlaying = true;
    context.currentPositionInfo = position;
    context.setLastPosition (position);
    context.sampleRate = 96000.0;

    // No block has been claimed, so the reset applies at once. The default position info has 120
    // bpm, and the sample rate returns to 44100.
    context.reset();

    EXPECT_EQ (context.audioBuffer.getMagnitude (0, 16), 0.0f);
    EXPECT_TRUE (context.midiIn.isEmpty());
    EXPECT_TRUE (context.midiOut.isEmpty());
    EXPECT_EQ (context.lastPositionInfo, juce::AudioPlayHead::CurrentPositionInfo());
    EXPECT_EQ (context.currentPositionInfo, juce::AudioPlayHead::CurrentPositionInfo());
    EXPECT_EQ (context.lastPositionInfo.bpm, 120.0);
    EXPECT_EQ (context.sampleRate, 44100.0);
    EXPECT_EQ (context.getLastBpm(), 120.0);
}

TEST (EngineProcessContext, ResetDuringABlockWaitsForTheNextBlock)
{
    bf::ProcessContext context;
    ASSERT_TRUE (context.tryBeginBlock());
    context.sampleRate = 96000.0;
    context.midiOut.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

    // A block is claimed, so this reset is deferred. The values stay until `endBlock`, and the
    // next `tryBeginBlock` applies the reset.
    context.reset();

    // The running block keeps its record.
    EXPECT_EQ (context.sampleRate, 96000.0);
    EXPECT_FALSE (context.midiOut.isEmpty());
    context.endBlock();

    ASSERT_TRUE (context.tryBeginBlock());
    EXPECT_EQ (context.sampleRate, 44100.0);
    EXPECT_TRUE (context.midiOut.isEmpty());

    // While a block holds the record nobody else can claim it.
    bf::ProcessContext other;
    // The claim is per context: a second `tryBeginBlock` on the same context fails until
    // `endBlock`.
    ASSERT_TRUE (other.tryBeginBlock());
    EXPECT_FALSE (other.tryBeginBlock());
    other.endBlock();
    context.endBlock();
}

TEST (EngineProcessContext, CopyFromHostFollowsTheHostsShapeWithinTheReservedStorage)
{
    bf::ProcessContext context;
    // Storage is reserved up front; `copyFromHost` then resizes within it to the host's shape.
    context.reserve (2, 512, 1024);

    juce::AudioBuffer<float> host (1, 100);
    for (int i = 0; i < 100; ++i)
        host.setSample (0, i, static_cast<float> (i));

    juce::MidiBuffer hostMidi;
    hostMidi.addEvent (juce::MidiMessage::noteOn (2, 61, (juce::uint8) 70), 42);

    // The context takes the host's 1 channel and 100 samples rather than the reserved 2 channels
    // and 512 samples. Samples and MIDI times are copied unchanged.
    context.copyFromHost (host, hostMidi);

    ASSERT_EQ (context.audioBuffer.getNumChannels(), 1);
    ASSERT_EQ (context.audioBuffer.getNumSamples(), 100);
    EXPECT_EQ (context.audioBuffer.getSample (0, 99), 99.0f);
    ASSERT_EQ (context.midiIn.getNumEvents(), 1);
    EXPECT_EQ (context.midiIn.getFirstEventTime(), 42);
}

//==============================================================================
TEST (EngineHeldNotes, KeepsOneNoteOffPerChannelAndNoteInStartOrder)
{
    // Channel 1 note 60 struck twice is kept once. Note 72 is removed by its velocity-0 note-on,
    // and the controller with number 60 is not a note. That leaves channel 1 note 60 and channel 2
    // note 60, in the order they started.
    bf::HeldNotes held;
    held.processMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90));
    held.processMessage (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 90));
    held.processMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 30)); // already sounding
    held.processMessage (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 90));
    held.processMessage (juce::MidiMessage::controllerEvent (1, 60, 1));      // ignored
    held.processMessage (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 0)); // a note-off

    juce::MidiBuffer offs;
    // All note-offs are written at the given sample with velocity 0. The held notes stay as they
    // were: channel 1 note 60 is still pending below.
    held.getNoteOffs (17, offs);

    const auto events = eventsOf (offs);
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].first, 17);
    EXPECT_TRUE (events[0].second.isNoteOff (false));
    EXPECT_EQ (events[0].second.getChannel(), 1);
    EXPECT_EQ (events[0].second.getNoteNumber(), 60);
    EXPECT_EQ (events[0].second.getVelocity(), 0);
    EXPECT_EQ (events[1].second.getChannel(), 2);
    EXPECT_EQ (events[1].second.getNoteNumber(), 60);

    held.processMessage (juce::MidiMessage::noteOff (2, 60));
    held.processMessage (juce::MidiMessage::noteOff (3, 60)); // nothing sounds there
    // Only the note-off for channel 2 removes anything; the one for channel 3 matches nothing
    // held.
    ASSERT_EQ (held.getPendingNoteOffs().size(), 1u);
    EXPECT_EQ (held.getPendingNoteOffs()[0].getChannel(), 1);
}

//==============================================================================
TEST (EngineSegments, NoteOffsOfASegmentStartComeBeforeItsEventsAndOutsideEventsAreDropped)
{
    bf::MidiSegmentList list;
    // A maximum of 0 leaves the output uncapped, as the capped-output test below shows.
    list.reserve (256, 0);

    juce::MidiBuffer out;
    list.startBlock (out);

    auto& first = list.append (10, 512);
    first.events.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 10);
    first.events.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 90), 300); // after the cut

    // Cutting at 200 ends the first segment there. Its event at 300 is dropped, and the
    // still-sounding note 60 gets a note-off at 200, ahead of the second segment's note-on at 200.
    list.cutAllAt (200);
    auto& second = list.append (200, 512);
    second.events.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 200);
    second.events.addEvent (juce::MidiMessage::noteOn (1, 65, (juce::uint8) 90), 450); // past the next cut

    // A release: an empty segment at 400, everything cut there.
    list.append (400, 400);
    // The cut at 400 drops the event at 450 and ends note 64 at 400. Nothing is held after the
    // block.
    list.cutAllAt (400);

    list.finishBlock();

    const auto events = eventsOf (out);
    ASSERT_EQ (events.size(), 4u) << describe (out);
    EXPECT_EQ (events[0].first, 10);
    EXPECT_EQ (events[0].second.getNoteNumber(), 60);
    EXPECT_EQ (events[1].first, 200);
    EXPECT_TRUE (events[1].second.isNoteOff());
    EXPECT_EQ (events[1].second.getNoteNumber(), 60);
    EXPECT_EQ (events[2].first, 200);
    EXPECT_TRUE (events[2].second.isNoteOn());
    EXPECT_EQ (events[2].second.getNoteNumber(), 64);
    EXPECT_EQ (events[3].first, 400);
    EXPECT_TRUE (events[3].second.isNoteOff());
    EXPECT_EQ (events[3].second.getNoteNumber(), 64);
    EXPECT_TRUE (list.heldNotes.getPendingNoteOffs().empty());
}

TEST (EngineSegments, ANewSegmentCutsTheOneBeforeAtItsStart)
{
    // The release path appends its empty segment first and cuts afterwards; the segment before
    // must end at the release either way.
    struct Case
    {
        bool cutBeforeAppending;
    };

    // Both orders must give the same output. The note-on of 61 at 300 is dropped in each case, so
    // an event exactly at the cut sample falls outside the segment.
    for (const auto c : { Case{ true }, Case{ false } })
    {
        SCOPED_TRACE (c.cutBeforeAppending);
        bf::MidiSegmentList list;
        list.reserve (256, 0);

        juce::MidiBuffer out;
        list.startBlock (out);

        auto& playing = list.append (0, 512);
        playing.events.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 100);
        playing.events.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 90), 300);

        if (c.cutBeforeAppending)
            list.cutAllAt (300);

        list.append (300, 300);
        list.cutAllAt (300);
        list.finishBlock();

        const auto events = eventsOf (out);
        ASSERT_EQ (events.size(), 2u) << describe (out);
        EXPECT_TRUE (events[0].second.isNoteOn());
        EXPECT_EQ (events[0].second.getNoteNumber(), 60);
        EXPECT_EQ (events[1].first, 300);
        EXPECT_TRUE (events[1].second.isNoteOff());
        EXPECT_EQ (events[1].second.getNoteNumber(), 60);
    }
}

TEST (EngineSegments, AFullOutputLeavesOutNoteOnsButNeverANoteOff)
{
    // Forty restarts one sample apart, each striking a three-note chord: 40 * 6 events uncapped.
    struct Case
    {
        int maxEvents;
    };

    for (const auto c : { Case{ 0 }, Case{ 7 }, Case{ 20 }, Case{ 64 }, Case{ 1000 } })
    {
        SCOPED_TRACE (c.maxEvents);
        bf::MidiSegmentList list;
        // Case 0 and case 1000 both give all 241 events: the controller plus 40 × 6. Cases 7, 20
        // and 64 must give exactly that many events, with the controller counted.
        list.reserve (256, c.maxEvents);

        juce::MidiBuffer out;
        out.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 0); // counts towards the maximum
        list.startBlock (out);

        // Each restart cuts the segment before it, so its chord gets note-offs at the restart
        // sample and its note-offs at restart + 300 fall away.
        for (int restart = 0; restart < 40; ++restart)
        {
            auto& segment = list.append (restart, 512);

            for (int note = 60; note < 63; ++note)
            {
                segment.events.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), restart);
                segment.events.addEvent (juce::MidiMessage::noteOff (1, note), restart + 300);
            }
        }

        list.append (400, 400); // the release
        list.finishBlock();

        const auto events = eventsOf (out);
        const auto uncapped = 1 + 40 * 6;
        EXPECT_EQ (static_cast<int> (events.size()),
                   c.maxEvents == 0 || c.maxEvents >= uncapped ? uncapped : c.maxEvents)
            << describe (out);

        // Every note that starts is stopped later on, and nothing sounds after the block.
        std::map<int, int> sounding;
        int noteOns = 0;

        // Walks the output in order and keeps a count of how often each note is sounding. A
        // note-on while the note already sounds fails the test.
        for (const auto& [sample, message] : events)
        {
            if (message.isNoteOn())
            {
                ++noteOns;
                EXPECT_EQ (sounding[message.getNoteNumber()]++, 0) << "struck twice at " << sample;
            }
            else if (message.isNoteOff() && sounding[message.getNoteNumber()] > 0)
            {
                --sounding[message.getNoteNumber()]; // a note-off of a silent note is harmless
            }
        }

        for (const auto& [note, count] : sounding)
            EXPECT_EQ (count, 0) << "note " << note << " hangs";

        EXPECT_GT (noteOns, 0);
        EXPECT_TRUE (list.heldNotes.getPendingNoteOffs().empty());
    }
}

TEST (EngineSegments, ASegmentThatContinuesThePlaybackKeepsTheSoundingNotes)
{
    bf::MidiSegmentList list;
    // Note 60 is already held before the block, as if from an earlier one.
    list.heldNotes.processMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90));

    juce::MidiBuffer out;
    list.startBlock (out);

    // The third argument marks the segment as continuing playback. No note-off for 60 is written,
    // so the only output is the note-on of 67, and both notes remain held.
    auto& running = list.append (0, 64, true);
    running.events.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90), 5);

    list.finishBlock();

    ASSERT_EQ (out.getNumEvents(), 1);
    EXPECT_EQ (list.heldNotes.getPendingNoteOffs().size(), 2u);
}

TEST (EngineSegments, TheOpenSegmentKeepsItsStorageAcrossBlocks)
{
    bf::MidiSegmentList list;
    list.reserve (64, 0);

    juce::MidiBuffer out;
    list.startBlock (out);
    list.append (0, 10);
    list.append (10, 20);
    // Three segments in one block; after `startBlock` the list is empty again and the first new
    // segment starts fresh, with no leftover events.
    list.append (20, 30); // any number of segments share the one buffer
    EXPECT_EQ (list.size(), 3);
    list.finishBlock();

    list.startBlock (out);
    EXPECT_EQ (list.size(), 0);
    auto& reused = list.append (5, 6);
    EXPECT_EQ (reused.startSample, 5);
    EXPECT_TRUE (reused.events.isEmpty());
    list.finishBlock();
}

//==============================================================================
/** A renderer over its own context and flags: 2048 Hz at 120 bpm gives 1024 samples per beat. */
class EngineRenderer : public testing::Test
{
protected:
    // Indexes the file, gives the player a copy of it and takes over the file's ticks per quarter
    // note for the player's timing.
    void load (const juce::MidiFile& file)
    {
        bf::IndexedSequence sequence;
        sequence.setBucketWidth (0.125);
        sequence.loadFromMidiFile (file);
        player.setIndexedCopy (sequence);
        player.midiInfo.ticksPerQuarterNote = sequence.getSequence().getInfo().ticksPerQuarterNote;
    }

    void play (juce::Range<double> loop, double position = 0.0)
    {
        player.setLoopRange (loop);
        player.setPlayPosition (position);
        player.setPlaying (true);
    }

    // `offset` shifts every event by that many samples within the output buffer.
    std::vector<std::pair<int, juce::MidiMessage>> render (int offset = 0)
    {
        juce::MidiBuffer out;
        player.renderBlock (offset, out);
        return eventsOf (out);
    }

    // A 512-sample block here covers half a beat. A note ending at 0.25 beats therefore ends at
    // sample 256.
    void SetUp() override
    {
        context.audioBuffer.setSize (1, 512);
        context.sampleRate = 2048.0;
        player.midiInfo.tempo = 120.0;
        player.midiInfo.tempoMultiplier = 1.0;
        player.setTriggerVelocity (100);
        player.reserve (256);
    }

    bf::ProcessContext context;
    bf::test::FlagGroups flags;
    // `context` and `flags` are declared before `player`, so they exist when the player is given
    // their addresses.
    bf::MidiPlayerProcessor player{ &context, &flags.tracks, &flags.channels };
};

TEST_F (EngineRenderer, RendersNothingWhenStoppedEmptyOrWithoutASlice)
{
    play ({ 0.0, 1.0 });
    // Each call renders the same block from the position set by `play`, so later checks see the
    // same start.
    EXPECT_TRUE (render().empty()) << "nothing loaded";

    load (bf::test::makeMidiFile ({ { { 1, 60, 0.0, 0.25 } } }));
    player.setPlaying (false);
    EXPECT_TRUE (render().empty()) << "stopped";

    play (bf::kInvalidRange);
    EXPECT_TRUE (render().empty()) << "no slice";

    play ({ 0.0, 1.0 });
    // One note starting at 0 and ending at 0.25 beats gives a note-on at 0 and a note-off at 256.
    EXPECT_EQ (render().size(), 2u);
}

TEST_F (EngineRenderer, EqualNoteEventsAtOneSampleAreRenderedOnce)
{
    // Two notes of the same channel and number at the same tick (in two tracks), and notes of
    // channels 3 and 5 that become one note when summed to channel 1.
    load (bf::test::makeMidiFile (
        { { { 1, 60, 0.0, 0.25 }, { 3, 64, 0.0, 0.25 } }, { { 1, 60, 0.0, 0.25 }, { 5, 64, 0.0, 0.25 } } }));
    play ({ 0.0, 1.0 });

    auto events = render();
    // The two identical channel 1 note 60 events give one note-on and one note-off. With the notes
    // on channels 3 and 5, that makes 3 note-ons and 3 note-offs.
    ASSERT_EQ (events.size(), 6u);

    player.setSumToChannelOne (true);
    events = render();
    // Summed to channel 1, both note-64 events become the same note. So there are 2 note-ons and 2
    // note-offs.
    ASSERT_EQ (events.size(), 4u);

    for (const auto& [sample, message] : events)
        EXPECT_EQ (message.getChannel(), 1);

    EXPECT_TRUE (events[0].second.isNoteOn());
    EXPECT_EQ (events[0].first, 0);
    EXPECT_EQ (events[2].first, 256);
    EXPECT_TRUE (events[2].second.isNoteOff());
}

TEST_F (EngineRenderer, AtOneSampleNoteOffsComeFirstAndNoteOnsCarryTheTriggerVelocity)
{
    load (bf::test::makeMidiFile ({ { { 1, 60, 0.0, 0.25 }, { 1, 62, 0.25, 0.5 } } }));
    play ({ 0.0, 1.0 });
    player.setTriggerVelocity (0);

    // With offset 7, note 60 ends and note 62 starts at 256 + 7 = 263. At that sample the note-off
    // comes first, then a note-on whose velocity byte is the trigger velocity 0.
    const auto events = render (7);
    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events[1].first, 263);
    EXPECT_TRUE (events[1].second.isNoteOff (false));
    EXPECT_EQ (events[2].first, 263);
    EXPECT_EQ (events[2].second.getRawData()[0], 0x90);
    EXPECT_EQ (events[2].second.getNoteNumber(), 62);
    EXPECT_EQ (events[2].second.getRawData()[2], 0) << "velocity of the trigger, 0 after a pressure of 0";
}

TEST_F (EngineRenderer, ANoteOffAtTheBlockEndIsRenderedAtItsLastSampleAndAgainInTheNextBlock)
{
    // 512 samples are half a beat: the note-off at beat 0.5 lies exactly at the block's end.
    load (bf::test::makeMidiFile ({ { { 1, 60, 0.0, 0.5 } } }));
    play ({ 0.0, 2.0 });

    // The note-off at beat 0.5 falls on sample 512, one past the block, so it is placed on sample
    // 511.
    auto events = render();
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[1].first, 511);
    EXPECT_TRUE (events[1].second.isNoteOff());

    // Rendering again from beat 0.5 repeats the note-off at sample 0 of the next block.
    player.setPlayPosition (0.5);
    events = render();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].first, 0);
    EXPECT_TRUE (events[0].second.isNoteOff());
}

TEST_F (EngineRenderer, FilteredNotesStartNoMoreButStillEnd)
{
    load (bf::test::makeMidiFile (
        { { { 1, 60, 0.0, 0.25 } }, { { 2, 50, 0.0, 0.25 } }, { { 3, 126, 0.0, 0.25 } } }));
    play ({ 0.0, 1.0 });
    // Track 0 (channel 1, note 60) is switched off, and so is channel flag 1, which filters the
    // channel 2 note. Note 126 transposed by 2 would be 128, beyond MIDI's 127. So no note-on is
    // rendered, yet each note still gets its note-off at 256.
    flags.tracks.getFlag (0)->switchTo (false);
    flags.channels.getFlag (1)->switchTo (false);
    player.setTranspose (2);

    const auto events = render();
    ASSERT_EQ (events.size(), 3u);

    for (const auto& [sample, message] : events)
    {
        EXPECT_EQ (sample, 256);
        EXPECT_TRUE (message.isNoteOff());
    }

    EXPECT_EQ (events[0].second.getNoteNumber(), 62) << "the track filter leaves the transposition";
    EXPECT_EQ (events[1].second.getNoteNumber(), 52);
    EXPECT_EQ (events[2].second.getNoteNumber(), 126) << "out of range: the old number";
}

TEST_F (EngineRenderer, NoUsableSamplesPerBeatRendersNothing)
{
    load (bf::test::makeMidiFile ({ { { 1, 60, 0.0, 0.25 } } }));
    play ({ 0.0, 1.0 });

    // Tempo 0 and sample rate 0 each make the samples per beat 0. Nothing is rendered then, rather
    // than events at positions computed from it.
    player.midiInfo.tempo = 0.0; // a host that reports 0 bpm
    EXPECT_TRUE (render().empty());

    player.midiInfo.tempo = 120.0;
    context.sampleRate = 0.0; // before the host prepared
    EXPECT_TRUE (render().empty());
    EXPECT_EQ (player.getSamplesPerBeat(), 0.0);
}

//==============================================================================
TEST (EngineTransport, ProgressIsOnlyTriedNeverWaitedFor)
{
    bf::Transport transport;
    // Store and get each only try once and report whether they did so; with no other thread, both
    // succeed.
    EXPECT_TRUE (transport.tryStoreProgress (0.25));

    double progress = -1.0;
    EXPECT_TRUE (transport.tryGetProgress (progress));
    EXPECT_EQ (progress, 0.25);

    transport.setLoopRange ({ 2.0, 5.5 });
    EXPECT_EQ (transport.getLoopLength(), 3.5);
    // An invalid range gives a loop length of 0, while `isLooping` still reports true.
    transport.setLoopRange (bf::kInvalidRange);
    EXPECT_EQ (transport.getLoopLength(), 0.0);
    EXPECT_TRUE (transport.isLooping());
}

} // namespace
