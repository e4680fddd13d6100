#pragma once

#include "core/midi/MidiInfo.h"
#include "core/midi/MidiNote.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace bf
{

//==============================================================================
// Rounding and small message helpers shared by the MIDI model.

/** Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
    -0.5 -> -0), independent of the floating-point environment. NaN and infinities pass through.
    Sample positions are placed with it: the engine's exact output depends on halves going even. */
double roundHalfEven (double value) noexcept;

/** The value as single precision holds it, back in double precision. The slice grid's shift and
    the play position after each block have always passed through a float (the values they come
    from are float parameters); the engine's exact output, and so what stored projects play, rely
    on it. The value must lie within the range of a float. */
constexpr double roundThroughFloat (double value) noexcept
{
    return static_cast<double> (static_cast<float> (value));
}

/** A whole-number double converted to int64, saturating at the type's limits; NaN gives 0. */
juce::int64 saturatingToInt64 (double value) noexcept;

/** The byte at the index of the message, or 0 when the message is shorter. */
int getMessageByte (const juce::MidiMessage& message, int index) noexcept;

/** 0 for a status byte of 0xF0 or above, else (status & 0x0F) + 1. */
int getMessageChannel (const juce::MidiMessage& message) noexcept;

/** Status 0x90..0x9F with a velocity above 0 (a missing byte counts as 0). Inline: the audio
    thread tests every incoming event with it. */
inline bool isNoteOnData (const juce::uint8* data, int size) noexcept
{
    return size > 2 && (data[0] & 0xf0) == 0x90 && data[2] != 0;
}

/** Status 0x80..0x8F, or 0x90..0x9F with velocity 0 (a missing byte counts as 0). */
inline bool isNoteOffData (const juce::uint8* data, int size) noexcept
{
    if (size < 1)
        return false;

    const auto kind = data[0] & 0xf0;
    return kind == 0x80 || (kind == 0x90 && (size < 3 || data[2] == 0));
}

/** isNoteOnData of the message's bytes. */
bool isNoteOnMessage (const juce::MidiMessage& message) noexcept;

/** isNoteOffData of the message's bytes. */
bool isNoteOffMessage (const juce::MidiMessage& message) noexcept;

//==============================================================================
// Clipping and building notes. Note times are ticks of the source file.

/** The part of the note that lies inside the beat range [startBeats, endBeats), and in overlaps
    whether there is any. The range ends are rounded to ticks (halves to even, the start no lower
    than tick 0). A note that ends exactly at the range start, or starts exactly at the range end,
    does not overlap; a note from exactly the start tick to exactly the end tick is kept whole.
    Kept times are absolute and truncated to whole ticks. Without overlap the result is a note from
    tick 0 to tick 0. */
MidiNote clipNoteToRange (const MidiNote& note, double startBeats, double endBeats, bool& overlaps);

/** The tick times clipNoteToRange would give, without building a note; false when there is no overlap. */
bool clipNoteTimes (const MidiNote& note,
                    double startBeats,
                    double endBeats,
                    double& onTicks,
                    double& offTicks);

/** A new note of the channel and number with the info's velocity, from startBeats to endBeats
    (rounded to ticks, halves to even, with the info's ticks per quarter note). */
MidiNote createNote (int channel, int noteNumber, const MidiInfo& info, double startBeats, double endBeats);

/** createNote with the channel and number of the note's note-on and the note's info. */
MidiNote createNoteFrom (const MidiNote& note, double startBeats, double endBeats);

//==============================================================================
// Tick, beat and sample arithmetic, each with the ticks per quarter note of the note or info given.

/** The end time of notes met one at a time: the greatest time stamp of their note-ons and
    note-offs, 0 before the first note. Every loop that finds a sequence's end time uses it, so that
    they all agree with NoteSequence::getEndTime. */
class EndTimeFinder
{
public:
    void addNote (double noteOnTime, double noteOffTime) noexcept
    {
        endTime = std::max ({ hasNotes ? endTime : noteOnTime, noteOnTime, noteOffTime });
        hasNotes = true;
    }

    double getEndTime() const noexcept { return endTime; }

private:
    double endTime = 0.0;
    bool hasNotes = false;
};

/** The note-on tick truncated toward zero, divided by ticks per quarter note. */
double getNoteStartInBeats (const MidiNote& note);
/** The note-off tick truncated toward zero, divided by ticks per quarter note. */
double getNoteEndInBeats (const MidiNote& note);
/** Moves note-on and note-off by ticks per quarter x beats, rounded halves to even. */
void shiftNoteByBeats (MidiNote& note, double beats);
/** Adds the ticks to every event's time. */
void shiftEventsByTicks (MidiEventList& events, juce::int64 ticks);

double ticksToBeats (const MidiInfo& info, juce::int64 ticks);
/** Ticks per quarter x beats, rounded halves to even. */
juce::int64 beatsToTicks (const MidiInfo& info, double beats);
/** Tempo x tempo multiplier of the info. */
double getEffectiveTempo (const MidiInfo& info);
double getSecondsPerBeat (double bpm);
double getSamplesPerBeat (double bpm, double sampleRate);
/** beats x sample rate x seconds per beat at the effective tempo, rounded halves to even. */
juce::int64 beatsToSamples (const MidiInfo& info, double beats, double sampleRate);
/** seconds per beat at the effective tempo x sample rate x beats of the ticks, rounded halves to even. */
juce::int64 ticksToSamples (const MidiInfo& info, double sampleRate, juce::int64 ticks);
/** samples / (seconds per beat at the effective tempo x sample rate), not rounded. */
double samplesToBeats (const MidiInfo& info, double sampleRate, juce::int64 samples);

} // namespace bf
