#pragma once

#include "core/midi/MidiEvent.h"

namespace bf
{

class AudioParamBoolGroup;

// Filters over event lists. They mark events instead of removing them and change the list in
// place without allocating, so the renderer can run them on the audio thread.

/** True when the group has a flag at the index and its value is at least 0.5. */
bool isFlagOn (const AudioParamBoolGroup& flags, int index);

/** Sets every event's mark afresh: marked when its track index has no flag or its flag is off. */
void markEventsByTrack (MidiEventList& events, const AudioParamBoolGroup& trackFlags);

/** Marks every unmarked channel event whose channel's flag is off (flag i is channel i + 1).
    Marked events and system messages are left as they are. */
void markEventsByChannel (MidiEventList& events, const AudioParamBoolGroup& channelFlags);

/** Moves the note number of note-off, note-on and polyphonic-pressure events by the semitones when
    the result lies in [low, high); an event whose result lies outside keeps its number and is marked. */
void transposeEvents (MidiEventList& events, int semitones, int low, int high);

/** markEventsByTrack, markEventsByChannel, then transposeEvents within 0..127, in that order. */
void applyEventFilters (MidiEventList& events,
                        const AudioParamBoolGroup& trackFlags,
                        const AudioParamBoolGroup& channelFlags,
                        int semitones);

/** applyEventFilters on the list (which is changed), then copyUnmarkedEvents of it. */
MidiEventList getUnmarkedEvents (MidiEventList& events,
                                 const AudioParamBoolGroup& trackFlags,
                                 const AudioParamBoolGroup& channelFlags,
                                 int semitones);

/** Copies of the events whose mark is clear, in their order. */
MidiEventList copyUnmarkedEvents (const MidiEventList& events);
/** The same, appended to destination. */
void copyUnmarkedEvents (const MidiEventList& events, MidiEventList& destination);

} // namespace bf
