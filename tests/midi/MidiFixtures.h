#pragma once

#include "core/midi/MidiInfo.h"
#include "core/midi/MidiNote.h"
#include "core/parameters/AudioParamBoolGroup.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <initializer_list>
#include <memory>
#include <vector>

// Small MIDI fixtures, built with the framework's own writer and reader so that the tests see
// exactly what a file on disk would give.
namespace bf::test
{

inline juce::MidiMessage noteOnAt (int channel, int note, int velocity, double tick)
{
    return juce::MidiMessage (0x90 | (channel - 1), note, velocity, tick);
}

inline juce::MidiMessage noteOffAt (int channel, int note, double tick)
{
    return juce::MidiMessage (0x80 | (channel - 1), note, 0, tick);
}

/** A track-name meta event with the raw text bytes given (which may hold any byte value). */
inline juce::MidiMessage trackNameAt (const std::vector<juce::uint8>& text, double tick = 0.0)
{
    std::vector<juce::uint8> bytes{ 0xff, 0x03, static_cast<juce::uint8> (text.size()) };
    bytes.insert (bytes.end(), text.begin(), text.end());
    return juce::MidiMessage (bytes.data(), static_cast<int> (bytes.size()), tick);
}

inline juce::MidiMessage trackNameAt (const char* text, double tick = 0.0)
{
    std::vector<juce::uint8> bytes;

    for (auto* p = text; *p != 0; ++p)
        bytes.push_back (static_cast<juce::uint8> (*p));

    return trackNameAt (bytes, tick);
}

inline juce::MidiMessageSequence makeTrack (std::initializer_list<juce::MidiMessage> messages)
{
    juce::MidiMessageSequence track;

    for (const auto& m : messages)
        track.addEvent (m);

    return track;
}

/** The framework's type-1 bytes of the file. */
inline juce::MemoryBlock bytesOf (const juce::MidiFile& file)
{
    juce::MemoryOutputStream out;
    file.writeTo (out, 1);
    return out.getMemoryBlock();
}

/** The bytes of a type-1 file with the time format and tracks given. */
inline juce::MemoryBlock writeMidiBytes (short timeFormat,
                                         const std::vector<juce::MidiMessageSequence>& tracks)
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (timeFormat);

    for (const auto& track : tracks)
        file.addTrack (track);

    return bytesOf (file);
}

/** Reads bytes as the plug-in reads a file: the framework's reader with note-off matching. */
inline juce::MidiFile readMidiBytes (const juce::MemoryBlock& bytes)
{
    juce::MidiFile file;
    juce::MemoryInputStream in (bytes, false);
    file.readFrom (in, true);
    return file;
}

inline juce::MidiFile makeMidiFile (short ticksPerQuarter,
                                    const std::vector<juce::MidiMessageSequence>& tracks)
{
    return readMidiBytes (writeMidiBytes (ticksPerQuarter, tracks));
}

/** A note of the given record from tick on to tick off (velocity 100). */
inline MidiNote makeNote (double on, double off, int note = 60, int channel = 1, MidiInfo info = {})
{
    return MidiNote (info,
                     MidiEvent (juce::MidiMessage (0x90 | (channel - 1), note, 100, on), info),
                     MidiEvent (juce::MidiMessage (0x80 | (channel - 1), note, 0, off), info));
}

inline MidiInfo infoWithTicks (int ticksPerQuarter)
{
    MidiInfo info;
    info.ticksPerQuarterNote = static_cast<juce::int16> (ticksPerQuarter);
    return info;
}

/** The state's two flag groups: 100 track flags (on) and 16 channel flags (on here, for convenience). */
struct FlagGroups
{
    AudioParamBoolGroup tracks{ 100, "track", "Track ", true };
    AudioParamBoolGroup channels{ 16, "channel", "Channel ", true };

    static void set (AudioParamBoolGroup& group, int index, bool on)
    {
        group.getFlag (index)->setValue (on ? 1.0f : 0.0f);
    }
};

} // namespace bf::test
