#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** True when every character before the terminating zero has a code from 1 to 127 (empty text too). */
bool isAsciiText (const juce::String& text);
/** The same test on raw bytes: every byte before the first zero byte (or the end) lies in 1..127. */
bool isAsciiText (const juce::uint8* bytes, int numBytes) noexcept;

/** The display name of one track of a file: the text of its last track-name meta event that is
    neither empty nor holds a byte of 128 or more, else "Track " followed by trackIndex + 1. */
juce::String getTrackName (const juce::MidiMessageSequence& track, int trackIndex);

} // namespace bf
