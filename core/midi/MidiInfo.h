#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace bf
{

/** One note-bearing track of a loaded file: its number among the note-bearing tracks and its name. */
struct MidiTrackEntry
{
    int trackIndex = 0;
    juce::String trackName;

    bool operator== (const MidiTrackEntry& other) const
    {
        return trackIndex == other.trackIndex && trackName == other.trackName;
    }
    bool operator!= (const MidiTrackEntry& other) const { return !operator== (other); }
};

//==============================================================================
/** The information record that every note, event and note sequence carries: the time base of
    the source file, the tempo used by the time conversions, the velocity given to notes built
    afresh, the filtered mark, the file's track and channel lists, and the track a note came from.

    The record is a value. The track and channel lists are the same for every note of a loaded
    file, so they are shared between copies and copied only when one copy changes them; copying
    a record therefore never allocates, which lets the audio thread copy notes and events. */
class MidiInfo
{
public:
    MidiInfo();

    MidiInfo (const MidiInfo&) = default;
    MidiInfo (MidiInfo&&) noexcept = default;
    MidiInfo& operator= (const MidiInfo&) = default;
    MidiInfo& operator= (MidiInfo&&) noexcept = default;
    ~MidiInfo() = default;

    //==============================================================================
    /** The file's tracks that gave at least one note, in file order. */
    const std::vector<MidiTrackEntry>& getTracks() const noexcept;
    void addTrack (const MidiTrackEntry& entry);

    /** The MIDI channels (1 to 16) that the notes of a loaded sequence use, in order of first use. */
    const std::vector<int>& getChannels() const noexcept;
    void setChannels (std::vector<int> newChannels);

    /** Drops both lists at once (the record then shares nothing with others). */
    void clearLists() noexcept { lists.reset(); }

    //==============================================================================
    bool isMarked() const noexcept { return filteredMark != 0; }
    void setMarked (bool shouldBeMarked) noexcept { filteredMark = shouldBeMarked ? 1 : 0; }

    /** The name a record has before it is told which track it belongs to ("Track 0"). */
    static const juce::String& getDefaultName();

    //==============================================================================
    /** Ticks per quarter note of the source file. Loading keeps files without a positive value out. */
    juce::int16 ticksPerQuarterNote = 1024;
    /** Beats per minute and the tempo factor used by the tick/beat/sample conversions. */
    double tempo = 80.0;
    double tempoMultiplier = 1.0;
    /** Velocity of the note-ons of notes built afresh (held slices, clipping). */
    juce::uint8 noteVelocity = 80;
    /** Non-zero when a filter excluded the note or event; consumers drop marked items. */
    juce::uint8 filteredMark = 0;
    /** On a note's or event's record: the number of the note-bearing track it came from, and its name. */
    int trackIndex = 0;
    juce::String name;

private:
    struct Lists
    {
        std::vector<MidiTrackEntry> tracks;
        std::vector<int> channels;
    };

    Lists& getWritableLists();

    std::shared_ptr<const Lists> lists;
};

} // namespace bf
