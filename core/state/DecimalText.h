#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

namespace bf
{

// The decimal text in which the state element carries the MIDI file: every byte as an unsigned
// decimal number, the numbers separated by one blank, and " 0 0" after the last one. A file of
// the bytes 77 84 104 100 gives "77 84 104 100 0 0" with the byte count 4.

/** The most bytes a MIDI file is read from: the framework's reader looks at no more than this. */
constexpr int kMaxMidiFileBytes = 200 * 1024 * 1024;

/** The decimal text of the bytes; numBytes receives their count. No bytes give empty text and a
    count of 0 (as do more bytes than an int can count). */
juce::String dataStringFromBytes (const void* data, size_t size, int& numBytes);

/** The decimal text of the whole file (see dataStringFromBytes); a file that cannot be read or
    holds no bytes gives empty text and a count of 0. */
juce::String dataStringFromFile (const juce::File& file, int& numBytes);

/** The bytes that the decimal text stands for. The text is split into tokens at every blank, line
    feed, carriage return and tab, two separators in a row giving an empty token between them; byte
    i is token i read as the C library's atoi reads it (saturating at the limits of a long), cut to
    its low 8 bits; bytes without a token are 0, and tokens after the first numBytes are ignored.

    numBytes is outside input, so the buffer is bounded: it holds min(numBytes, t, kMaxMidiFileBytes)
    bytes, t being the most tokens a text of its length can hold (its length in bytes + 1). Every
    count the text can back therefore gives exactly that many bytes, and a few bytes of text never
    claim a large buffer. numBytes of 0 or less gives no bytes. */
void bytesFromDataString (const juce::String& text, juce::MemoryBlock& destination, int numBytes);

/** The MIDI file that the decimal text stands for: bytesFromDataString, then the framework's
    reader with note-offs matched. Whatever it read (complete, partial or nothing) is returned. */
juce::MidiFile midiFileFromDataString (const juce::String& text, int numBytes);

} // namespace bf
