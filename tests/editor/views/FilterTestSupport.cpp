/*
 * Builds the MIDI files and loaded processors that the filter panel tests run on: a tempo track
 * first, then one track per fixture with an optional name and one note per channel.
 */
#include "FilterTestSupport.h"

namespace bf::test
{
juce::MidiFile makeNamedTrackFile (const std::vector<FixtureTrack>& tracks)
{
    // Timestamps are beats times this, so the second channel's note runs from tick 96 to 144.
    constexpr short ticksPerQuarterNote = 96;
    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);

    juce::MidiMessageSequence tempoTrack;
    tempoTrack.addEvent (juce::MidiMessage::tempoMetaEvent (500000).withTimeStamp (0));
    file.addTrack (tempoTrack);

    for (const auto& track : tracks)
    {
        juce::MidiMessageSequence sequence;

        if (track.name.isNotEmpty())
            sequence.addEvent (juce::MidiMessage::textMetaEvent (3, track.name).withTimeStamp (0));

        double beat = 0.0;

        for (const auto channel : track.channels)
        {
            sequence.addEvent (juce::MidiMessage::noteOn (channel, 60, (juce::uint8) 100)
                                   .withTimeStamp (beat * ticksPerQuarterNote));
            sequence.addEvent (
                juce::MidiMessage::noteOff (channel, 60).withTimeStamp ((beat + 0.5) * ticksPerQuarterNote));
            beat += 1.0;
        }

        // Links each note-on to its note-off within the sequence.
        sequence.updateMatchedPairs();
        file.addTrack (sequence);
    }

    return file;
}

LoadedProcessor::LoadedProcessor (const std::vector<FixtureTrack>& tracks)
    : rig (512)
{
    lnf.setColourScheme (getPluginColourScheme());
    rig.load (makeNamedTrackFile (tracks));
}

LoadedProcessor::LoadedProcessor()
    : rig (512)
{
    lnf.setColourScheme (getPluginColourScheme());
}
} // namespace bf::test
