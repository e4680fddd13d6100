/*
 * Defines the note constructor, which moves the record and both events into place.
 */
#include "core/midi/MidiNote.h"

namespace bf
{

MidiNote::MidiNote (MidiInfo infoToUse, MidiEvent noteOnEvent, MidiEvent noteOffEvent)
    : info (std::move (infoToUse))
    , noteOn (std::move (noteOnEvent))
    , noteOff (std::move (noteOffEvent))
{
}

} // namespace bf
