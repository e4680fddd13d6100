/*
 * Defines the base destructor and an emptiness test that builds the whole sequence.
 */
#include "core/midi/Midi.h"

namespace bf
{

Midi::~Midi() = default;

bool Midi::isEmpty() const { return toMidiMessageSequence().getNumEvents() == 0; }

} // namespace bf
