#pragma once

#include "core/midi/MidiEvent.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

class AudioParamBoolGroup;
class NoteSequence;

// The drag-out file of the current slice: its notes as they sound, in a one-track type-1 file.

/** The note-ons (0x90 to 0x9F, velocity 0 included) and note-offs (0x80 to 0x8F) of the events, in
    order; every other event is dropped. With a channel of 1 to 16 each message is moved to that
    channel (other values leave the channels alone). Each time becomes round(time x timeScale),
    halves to even. Note-ons are matched to their note-offs at the end, as the framework matches
    them (matchNoteOffs). */
juce::MidiMessageSequence
    createExportSequence (const juce::MidiMessageSequence& events, int channel, double timeScale);

/** A MIDI file with one track, createExportSequence of the events, and the ticks per quarter note. */
juce::MidiFile createExportMidiFile (const juce::MidiMessageSequence& events,
                                     double timeScale,
                                     int channel,
                                     int ticksPerQuarterNote);

/** createExportMidiFile written as the temporary file of that name (writeTempMidiFile). */
juce::File writeSequenceToTempFile (const juce::String& fileName,
                                    const juce::MidiMessageSequence& events,
                                    double timeScale,
                                    int channel,
                                    juce::int16 ticksPerQuarterNote);

/** The events' messages, in order, as a sequence with matched note-offs, then writeSequenceToTempFile. */
juce::File writeEventsToTempFile (const MidiEventList& events,
                                  const juce::String& fileName,
                                  juce::int16 ticksPerQuarterNote,
                                  double timeScale,
                                  int channel);

/** What the drag-out takes from the parameters and the engine. */
struct SliceExportSettings
{
    /** The transpose parameter's value; truncated toward zero. */
    float transposeSemitones = 0.0f;
    /** The tempo factor parameter's value. */
    float tempoFactor = 1.0f;
    /** The engine holds the notes of the slice's start (tempo factor 0). */
    bool holdMode = false;
    /** Every note goes out on channel 1. */
    bool sumToChannelOne = false;
};

/** 1 in hold mode; otherwise 1 / max(0.05, tempoFactor), the maximum in single precision and the
    quotient in double precision (a factor of 2 halves the times, factors below 0.05 count as 0.05). */
double getSliceExportTimeScale (bool holdMode, float tempoFactor);

/** The drag-out file of the slice: its events, filtered by the track and channel flags and the
    transposition (notes pushed out of 0..127 left out), on channel 1 when summing, time-scaled,
    with the slice's ticks per quarter note. */
juce::MidiFile createSliceExportFile (const NoteSequence& slice,
                                      const AudioParamBoolGroup& trackFlags,
                                      const AudioParamBoolGroup& channelFlags,
                                      const SliceExportSettings& settings);

} // namespace bf
