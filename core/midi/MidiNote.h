#pragma once

#include "core/midi/MidiEvent.h"

namespace bf
{

/** One note: its information record, its note-on event and its note-off event. The filtered mark of
    a note is the mark on its note-on event's record. A value: copies are independent. */
class MidiNote
{
public:
    MidiNote() = default;
    /** Stores the three parts unchanged. */
    MidiNote (MidiInfo infoToUse, MidiEvent noteOnEvent, MidiEvent noteOffEvent);

    MidiNote (const MidiNote&) = default;
    MidiNote (MidiNote&&) noexcept = default;
    MidiNote& operator= (const MidiNote&) = default;
    MidiNote& operator= (MidiNote&&) noexcept = default;
    ~MidiNote() = default;

    bool isMarked() const noexcept { return noteOn.info.isMarked(); }
    void setMarked (bool shouldBeMarked) noexcept { noteOn.info.setMarked (shouldBeMarked); }

    MidiInfo info;
    MidiEvent noteOn;
    MidiEvent noteOff;
};

} // namespace bf
