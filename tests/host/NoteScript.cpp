/*
 * Keeps MIDI messages at absolute sample positions in a time-sorted list and hands each audio
 * block the ones that fall inside it. Every builder call inserts through add, which keeps that
 * order, and fillBlock reads the list block by block; playing builds a fixed, repeatable pattern.
 */
#include "tests/host/NoteScript.h"

namespace bf::host
{

NoteScript&
    NoteScript::hold (int channel, int key, juce::uint8 velocity, juce::int64 start, juce::int64 length)
{
    add (juce::MidiMessage::noteOn (channel, key, velocity), start);
    // The length is raised to at least 1, so the note-off always comes after the note-on: a length
    // of 0 puts it at start + 1.
    return add (juce::MidiMessage::noteOff (channel, key), start + juce::jmax ((juce::int64) 1, length));
}

NoteScript& NoteScript::pressure (int channel, int value, juce::int64 at)
{
    return add (juce::MidiMessage::channelPressureChange (channel, value), at);
}

NoteScript& NoteScript::add (const juce::MidiMessage& message, juce::int64 at)
{
    int index = events.size();

    // Walks back only past later events, so events at the same time stay in the order they were
    // added, and appending in time order takes no steps.
    while (index > 0 && events.getReference (index - 1).at > at)
        --index;

    events.insert (index, { at, message });
    return *this;
}

void NoteScript::fillBlock (juce::int64 blockStart, int numSamples, juce::MidiBuffer& buffer) const
{
    const auto blockEnd = blockStart + numSamples;

    // The range is half-open: an event at blockEnd goes to the next block.
    for (const auto& event : events)
        if (event.at >= blockStart && event.at < blockEnd)
            buffer.addEvent (event.message, (int) (event.at - blockStart));
}

NoteScript NoteScript::playing (juce::int64 totalSamples)
{
    NoteScript script;
    juce::int64 at = 0;
    int step = 0;

    while (at < totalSamples)
    {
        // Step 1, for example, gives channel 6, root 43 and velocity 57.
        const int channel = 1 + (step % 3) * 5; // channels 1, 6 and 11
        const int root = 36 + (step * 7) % 48;
        const auto velocity = (juce::uint8) (20 + (step * 37) % 108);

        switch (step % 4)
        {
            case 0: // a three-note chord held for a while
                for (int i = 0; i < 3; ++i)
                    script.hold (channel, root + i * 4, velocity, at + i, 3000 + step * 50);
                break;
            case 1: // a note released almost at once
                script.hold (channel, root, velocity, at, 5);
                break;
            case 2: // the same key pressed twice, overlapping
                script.hold (channel, root, velocity, at, 900);
                script.hold (channel, root, velocity, at + 300, 900);
                break;
            default: // a long note with pressure changes
                script.hold (channel, root, velocity, at, 8000);
                script.pressure (channel, 40, at + 100);
                script.pressure (channel, 110, at + 2000);
                break;
        }

        // The gaps run from 700 to 2599 samples: 700 after step 0, then 831.
        at += 700 + (step * 131) % 1900;
        ++step;
    }

    return script;
}

} // namespace bf::host
