/*
 * Implements the rounding, message-byte, clipping and tick/beat/sample helpers the MIDI model
 * shares. Every conversion that yields ticks or samples as int64 rounds with roundHalfEven and
 * then passes through saturatingToInt64, so a huge or non-finite product ends at a type limit or 0
 * instead of an out-of-range cast. clipNoteTimes sorts a note into one of four overlap cases, and
 * clipNoteToRange builds the clipped note from its times.
 */
#include "core/midi/NoteUtilities.h"

#include <cmath>
#include <limits>

namespace bf
{

//==============================================================================
double roundHalfEven (double value) noexcept
{
    // A half is found exactly and sent to the even neighbour. For 2.5 this gives 2 × round (1.25)
    // = 2, and for 3.5 it gives 2 × round (1.75) = 4. NaN and infinity fail the test, because inf
    // − inf is NaN, so they reach std::round unchanged.
    if (std::abs (value - std::trunc (value)) == 0.5)
        return 2.0 * std::round (value * 0.5);

    return std::round (value);
}

juce::int64 saturatingToInt64 (double value) noexcept
{
    // 2^63 is exact in a double, but the int64 maximum is not. The upper test is therefore >=
    // 2^63, while −2^63 itself still casts exactly.
    constexpr double twoToThe63 = 9223372036854775808.0;

    if (std::isnan (value))
        return 0;

    if (value >= twoToThe63)
        return std::numeric_limits<juce::int64>::max();

    if (value < -twoToThe63)
        return std::numeric_limits<juce::int64>::min();

    // A fractional value is truncated toward zero here, so callers round first.
    return static_cast<juce::int64> (value);
}

int getMessageByte (const juce::MidiMessage& message, int index) noexcept
{
    // Out-of-range indices read as 0. A message with no bytes therefore has status 0 and reports
    // channel 1.
    if (index < 0 || index >= message.getRawDataSize())
        return 0;

    return message.getRawData()[index];
}

int getMessageChannel (const juce::MidiMessage& message) noexcept
{
    const auto status = getMessageByte (message, 0);
    // For example, status 0x93 gives channel 4 and 0xF8 gives 0.
    return status >= 0xf0 ? 0 : (status & 0x0f) + 1;
}

bool isNoteOnMessage (const juce::MidiMessage& message) noexcept
{
    return isNoteOnData (message.getRawData(), message.getRawDataSize());
}

bool isNoteOffMessage (const juce::MidiMessage& message) noexcept
{
    return isNoteOffData (message.getRawData(), message.getRawDataSize());
}

//==============================================================================
bool clipNoteTimes (const MidiNote& note,
                    double startBeats,
                    double endBeats,
                    double& onTicks,
                    double& offTicks)
{
    const double ticksPerQuarter = note.info.ticksPerQuarterNote;
    // For example, with 480 ticks per quarter, startBeats 1.5 and endBeats 2 give s = 720 and e =
    // 960. A note from 600 to 800 then takes the second branch and becomes 720 to 800.
    const double s = std::max (0.0, roundHalfEven (ticksPerQuarter * startBeats));
    const double e = roundHalfEven (ticksPerQuarter * endBeats);
    const double on = note.noteOn.getTimeStamp();
    const double off = note.noteOff.getTimeStamp();

    // The branch order matters. A note from exactly s to exactly e fails this strict test and is
    // kept whole by the next branch. A note ending exactly at s matches no branch.
    if (on > s && off < e)
    {
        // Inside the range.
        onTicks = std::trunc (on);
        offTicks = std::trunc (off);
    }
    else if (on <= s && off <= e && off > s)
    {
        // Starts at or before the range start and ends inside.
        onTicks = s;
        offTicks = std::trunc (off);
    }
    else if (on >= s && on < e && off >= e)
    {
        // Starts inside and ends at or after the range end.
        onTicks = std::trunc (on);
        offTicks = e;
    }
    else if (on < s && off > e)
    {
        // Covers the whole range.
        onTicks = s;
        offTicks = e;
    }
    else
    {
        return false;
    }

    return true;
}

MidiNote clipNoteToRange (const MidiNote& note, double startBeats, double endBeats, bool& overlaps)
{
    double onTicks = 0.0, offTicks = 0.0;
    overlaps = clipNoteTimes (note, startBeats, endBeats, onTicks, offTicks);

    // Without overlap, the returned note keeps only the channel and number and takes the info's
    // velocity, at tick 0 to 0.
    if (!overlaps)
        return createNoteFrom (note, 0.0, 0.0);

    return MidiNote (note.info,
                     MidiEvent::withTimeStamp (note.noteOn, onTicks),
                     MidiEvent::withTimeStamp (note.noteOff, offTicks));
}

MidiNote createNote (int channel, int noteNumber, const MidiInfo& info, double startBeats, double endBeats)
{
    const double ticksPerQuarter = info.ticksPerQuarterNote;

    auto noteOn = MidiEvent::createNoteOn (channel, noteNumber, info.noteVelocity, info);
    noteOn.message.setTimeStamp (roundHalfEven (ticksPerQuarter * startBeats));

    auto noteOff = MidiEvent::createNoteOff (channel, noteNumber, info);
    noteOff.message.setTimeStamp (roundHalfEven (ticksPerQuarter * endBeats));

    return MidiNote (info, std::move (noteOn), std::move (noteOff));
}

MidiNote createNoteFrom (const MidiNote& note, double startBeats, double endBeats)
{
    return createNote (getMessageChannel (note.noteOn.message),
                       getMessageByte (note.noteOn.message, 1),
                       note.info,
                       startBeats,
                       endBeats);
}

//==============================================================================
double getNoteStartInBeats (const MidiNote& note)
{
    return std::trunc (note.noteOn.getTimeStamp()) / note.info.ticksPerQuarterNote;
}

double getNoteEndInBeats (const MidiNote& note)
{
    return std::trunc (note.noteOff.getTimeStamp()) / note.info.ticksPerQuarterNote;
}

void shiftNoteByBeats (MidiNote& note, double beats)
{
    // The offset is rounded once and added to both events, so the note's length in ticks is
    // unchanged.
    const double delta = roundHalfEven (note.info.ticksPerQuarterNote * beats);
    note.noteOn.message.addToTimeStamp (delta);
    note.noteOff.message.addToTimeStamp (delta);
}

void shiftEventsByTicks (MidiEventList& events, juce::int64 ticks)
{
    const auto delta = static_cast<double> (ticks);

    for (auto& event : events)
        event.message.addToTimeStamp (delta);
}

double ticksToBeats (const MidiInfo& info, juce::int64 ticks)
{
    return static_cast<double> (ticks) / info.ticksPerQuarterNote;
}

juce::int64 beatsToTicks (const MidiInfo& info, double beats)
{
    return saturatingToInt64 (roundHalfEven (info.ticksPerQuarterNote * beats));
}

double getEffectiveTempo (const MidiInfo& info) { return info.tempo * info.tempoMultiplier; }

// For example, 120 bpm gives 0.5 seconds per beat.
double getSecondsPerBeat (double bpm) { return 1.0 / (bpm / 60.0); }

double getSamplesPerBeat (double bpm, double sampleRate) { return getSecondsPerBeat (bpm) * sampleRate; }

juce::int64 beatsToSamples (const MidiInfo& info, double beats, double sampleRate)
{
    // For example, 2 beats at 44100 Hz and an effective 120 bpm give 2 × 44100 × 0.5 = 44100
    // samples.
    return saturatingToInt64 (
        roundHalfEven (beats * sampleRate * getSecondsPerBeat (getEffectiveTempo (info))));
}

juce::int64 ticksToSamples (const MidiInfo& info, double sampleRate, juce::int64 ticks)
{
    const double secondsPerBeat = getSecondsPerBeat (getEffectiveTempo (info));
    // For example, 480 ticks at 480 per quarter, 120 bpm and 48000 Hz give 0.5 × 48000 × 1 = 24000
    // samples.
    return saturatingToInt64 (roundHalfEven (secondsPerBeat * sampleRate
                                             * (static_cast<double> (ticks) / info.ticksPerQuarterNote)));
}

double samplesToBeats (const MidiInfo& info, double sampleRate, juce::int64 samples)
{
    return static_cast<double> (samples) / getSamplesPerBeat (getEffectiveTempo (info), sampleRate);
}

} // namespace bf
