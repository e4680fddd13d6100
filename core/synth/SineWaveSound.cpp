/*
 * Every note on every channel applies, so any voice plays it.
 */
#include "core/synth/SineWaveSound.h"

namespace bf
{

bool SineWaveSound::appliesToNote (int) { return true; }

bool SineWaveSound::appliesToChannel (int) { return true; }

} // namespace bf
