/*
 * Builds the MIDI a slice is exported as. It takes only the note-ons and note-offs from a sequence
 * or event list, can move them to one channel, scales and rounds their times, matches note-offs to
 * note-ons, and puts the result in a file with the given ticks per quarter note, which can be
 * written to a temporary file. exportedEvents does the filtering and scaling that every path
 * shares; the callers differ in where matching runs and what they wrap the events in.
 */
#include "core/state/SliceExport.h"

#include "core/midi/EventFilters.h"
#include "core/midi/NoteOffMatching.h"
#include "core/midi/NoteSequence.h"
#include "core/midi/NoteUtilities.h"
#include "core/state/MidiFiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bf
{

namespace
{
/** createExportSequence without the matching of note-offs. */
juce::MidiMessageSequence
    exportedEvents (const juce::MidiMessageSequence& events, int channel, double timeScale)
{
    juce::MidiMessageSequence result;

    for (const auto* holder : events)
    {
        // A copy, so changing its channel and time leaves the caller's sequence untouched.
        auto message = holder->message;

        if (message.getRawDataSize() < 1)
            continue;

        // Only the high nibble of the status byte is tested, so note-ons and note-offs on any
        // channel pass, while every other message is dropped, including those with status 0xf0 and
        // above.
        const int kind = message.getRawData()[0] & 0xf0;

        if (kind != 0x80 && kind != 0x90)
            continue;

        // A channel outside 1..16, such as the -1 that createSliceExportFile passes when summing
        // is off, keeps each event's own channel.
        if (channel >= 1 && channel <= 16)
            message.setChannel (channel);

        // A positive scale keeps a time-ordered list in order, so each event goes to the end.
        message.setTimeStamp (roundHalfEven (message.getTimeStamp() * timeScale));
        result.addEvent (message);
    }

    return result;
}

/** The events' messages as a time-ordered sequence (equal times in their order), note-offs matched. */
juce::MidiMessageSequence sequenceOfEvents (const MidiEventList& events)
{
    std::vector<const juce::MidiMessage*> messages;
    messages.reserve (events.size());

    for (const auto& event : events)
        messages.push_back (&event.message);

    auto sequence = makeTimeOrderedSequence (std::move (messages));
    matchNoteOffs (sequence);
    return sequence;
}
} // namespace

juce::MidiMessageSequence
    createExportSequence (const juce::MidiMessageSequence& events, int channel, double timeScale)
{
    auto result = exportedEvents (events, channel, timeScale);
    matchNoteOffs (result);
    return result;
}

juce::MidiFile createExportMidiFile (const juce::MidiMessageSequence& events,
                                     double timeScale,
                                     int channel,
                                     int ticksPerQuarterNote)
{
    // The track is matched once it is in the file: the file's copy of a matched sequence would
    // search ahead for every link again.
    juce::MidiFile file;
    file.addTrack (exportedEvents (events, channel, timeScale));
    matchNoteOffs (file);
    file.setTicksPerQuarterNote (ticksPerQuarterNote);
    return file;
}

juce::File writeSequenceToTempFile (const juce::String& fileName,
                                    const juce::MidiMessageSequence& events,
                                    double timeScale,
                                    int channel,
                                    juce::int16 ticksPerQuarterNote)
{
    return writeTempMidiFile (fileName,
                              createExportMidiFile (events, timeScale, channel, ticksPerQuarterNote));
}

// The arguments come in a different order from writeSequenceToTempFile's: ticks per quarter note
// first, then time scale, then channel.
juce::File writeEventsToTempFile (const MidiEventList& events,
                                  const juce::String& fileName,
                                  juce::int16 ticksPerQuarterNote,
                                  double timeScale,
                                  int channel)
{
    return writeSequenceToTempFile (
        fileName, sequenceOfEvents (events), timeScale, channel, ticksPerQuarterNote);
}

double getSliceExportTimeScale (bool holdMode, float tempoFactor)
{
    // Hold mode exports at the recorded speed. Otherwise times are divided by the tempo factor,
    // floored at 0.05 so a zero or negative factor neither divides by zero nor reverses the order:
    // a factor of 2 gives a scale of 0.5, and 0 gives 20.
    if (holdMode)
        return 1.0;

    return 1.0 / static_cast<double> (std::max (0.05f, tempoFactor));
}

juce::MidiFile createSliceExportFile (const NoteSequence& slice,
                                      const AudioParamBoolGroup& trackFlags,
                                      const AudioParamBoolGroup& channelFlags,
                                      const SliceExportSettings& settings)
{
    auto events = slice.getEvents();

    // A NaN or infinite transpose exports unshifted; 2.7 becomes 2 and -2.7 becomes -2.
    const float transpose = settings.transposeSemitones;
    // Truncated toward zero; beyond +-128 every note leaves 0..127 anyway, so the limit changes nothing.
    const int semitones =
        std::isfinite (transpose) ? static_cast<int> (juce::jlimit (-128.0f, 128.0f, transpose)) : 0;
    const auto filtered = getUnmarkedEvents (events, trackFlags, channelFlags, semitones);

    // Summing gives every event channel 1, while -1 keeps each event's channel. The file takes the
    // slice's own ticks per quarter note.
    return createExportMidiFile (sequenceOfEvents (filtered),
                                 getSliceExportTimeScale (settings.holdMode, settings.tempoFactor),
                                 settings.sumToChannelOne ? 1 : -1,
                                 slice.getInfo().ticksPerQuarterNote);
}

} // namespace bf
