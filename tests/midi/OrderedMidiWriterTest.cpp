/*
 * Checks that OrderedMidiWriter fills a juce::MidiBuffer byte for byte the same as the framework's
 * own addEvent would, and that its static copy replaces a buffer's contents in place. Each case
 * sends the same events to a reference buffer and to a writer that wraps a second buffer. Both
 * buffers can first be seeded with identical events. The two are then compared by raw storage and
 * by event count.
 */
#include "core/midi/OrderedMidiWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using bf::OrderedMidiWriter;

// One message as handed to an add call: its bytes, the length claimed for them and its sample
// position.
struct Event
{
    std::vector<juce::uint8> bytes;
    int numBytes; // what the caller passes: may be more or fewer than the message needs
    int sample;
};

// Copies the buffer's internal byte storage so that two buffers compare exactly, including the
// order of events that share a sample position and the stored length of each message.
std::vector<juce::uint8> rawOf (const juce::MidiBuffer& buffer)
{
    return { buffer.data.begin(), buffer.data.end() };
}

TEST (OrderedMidiWriter, GivesExactlyWhatTheFrameworksAddEventGives)
{
    const juce::uint8 sysex[] = { 0xf0, 0x7e, 0x7f, 0x09, 0x01, 0xf7 };
    const juce::uint8 meta[] = { 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20 };

    struct Case
    {
        const char* name;
        std::vector<Event> events;
        std::vector<Event> alreadyThere;
    };

    // The cases cover sorting by sample position with ties kept in arrival order. They also cover
    // a byte count larger than the status byte needs (0xc0 given 3 bytes) and one smaller than the
    // message (a note-on cut to 2 bytes). The rest cover negative positions, insertion among
    // events already present, and a zero-length message that must add nothing.
    const Case cases[] = {
        { "in order",
          { { { 0x90, 60, 100 }, 3, 0 }, { { 0x80, 60, 0 }, 3, 5 }, { { 0x91, 62, 90 }, 3, 9 } },
          {} },
        { "same sample keeps arrival order",
          { { { 0x90, 60, 100 }, 3, 4 }, { { 0x90, 64, 100 }, 3, 4 }, { { 0x80, 60, 0 }, 3, 4 } },
          {} },
        { "out of order falls into place",
          { { { 0x90, 60, 100 }, 3, 10 }, { { 0x90, 61, 100 }, 3, 2 }, { { 0x90, 62, 100 }, 3, 10 } },
          {} },
        { "two-byte messages and a surplus byte count",
          { { { 0xc0, 5, 0 }, 3, 1 }, { { 0xd3, 70, 0 }, 2, 1 }, { { 0xb0, 7, 100 }, 3, 2 } },
          {} },
        { "a short message keeps only what was given", { { { 0x90, 60, 100 }, 2, 3 } }, {} },
        { "system and meta messages",
          { { { std::begin (sysex), std::end (sysex) }, 6, 0 },
            { { std::begin (meta), std::end (meta) }, 6, 0 },
            { { 0x90, 1, 1 }, 3, 0 } },
          {} },
        { "negative positions", { { { 0x90, 60, 100 }, 3, -5 }, { { 0x80, 60, 0 }, 3, -1 } }, {} },
        { "after what the buffer holds",
          { { { 0x90, 60, 100 }, 3, 7 }, { { 0x90, 61, 100 }, 3, 3 } },
          { { { 0x90, 50, 100 }, 3, 0 }, { { 0x90, 51, 100 }, 3, 7 } } },
        { "nothing for an empty message", { { { 0x90 }, 0, 0 }, { { 0x90, 60, 1 }, 3, 0 } }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MidiBuffer expected, written;

        for (const auto& e : c.alreadyThere)
        {
            expected.addEvent (e.bytes.data(), e.numBytes, e.sample);
            written.addEvent (e.bytes.data(), e.numBytes, e.sample);
        }

        // The writer is built only after the seed events are in, so it must place its events among
        // them exactly where addEvent puts them in the reference buffer.
        OrderedMidiWriter writer (written);

        for (const auto& e : c.events)
        {
            expected.addEvent (e.bytes.data(), e.numBytes, e.sample);
            writer.add (e.bytes.data(), e.numBytes, e.sample);
        }

        EXPECT_EQ (rawOf (written), rawOf (expected));
        EXPECT_EQ (written.getNumEvents(), expected.getNumEvents());
    }
}

TEST (OrderedMidiWriter, CopyReplacesTheEventsWithoutGrowingReservedStorage)
{
    juce::MidiBuffer source, destination;
    // The 4096 reserved bytes exceed what the copy needs, so the unchanged storage pointer checked
    // later shows that copy reuses the allocation; the seeded event at sample 99 must be gone
    // afterwards.
    destination.ensureSize (4096);
    destination.addEvent (juce::MidiMessage::noteOn (2, 1, (juce::uint8) 1), 99);

    for (int i = 0; i < 100; ++i)
        source.addEvent (juce::MidiMessage::noteOn (1, i, (juce::uint8) 100), i / 3);

    juce::MidiBuffer expected;
    // A length of -1 makes addEvents take every event of source at offset 0, giving the contents
    // the copy must reproduce.
    expected.addEvents (source, 0, -1, 0);

    const auto* storage = destination.data.begin();
    OrderedMidiWriter::copy (source, destination);
    EXPECT_EQ (rawOf (destination), rawOf (expected));
    EXPECT_EQ (destination.data.begin(), storage) << "the reserved storage is reused";

    // Copying an empty source must empty the destination instead of leaving its earlier events.
    OrderedMidiWriter::copy (juce::MidiBuffer(), destination);
    EXPECT_TRUE (destination.isEmpty());
}
} // namespace
