#pragma once

#include <juce_core/juce_core.h>

namespace bf::test
{

/** The keys the pairs of a note-pairs file strike. */
enum class PairKeys
{
    /** Every pair on channel 1, note 60. */
    oneKey,
    /** Pair k on channel (k / 128) mod 16 + 1, note k mod 128: 2,048 keys in turn. */
    manyKeys
};

/** The bytes of a one-track MIDI file (96 ticks per quarter note) of note pairs, each a note-on
    (velocity 100) followed by the note-off of the same key: with ticksApart 0 every event lies on
    tick 0; otherwise pair k goes from tick k * ticksApart to the next pair's tick. ticksApart must
    be below 128; every pair takes 8 bytes whatever it is, so files of the same number of pairs
    have the same size. */
juce::MemoryBlock makeNotePairsFile (int numPairs, PairKeys keys, int ticksApart);

/** A plain song of the same size as makeNotePairsFile's files of that many pairs: as many notes,
    each starting 12 ticks after the one before, 2 to 5 beats long, in turn on 16 channels. */
juce::MemoryBlock makePlainSongFile (int numNotes);

} // namespace bf::test
