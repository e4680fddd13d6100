#pragma once

#include "core/midi/MidiInfo.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** The base of every kind of MIDI content: it carries an information record, turns itself into a
    time-ordered juce::MidiMessageSequence and tells whether it is empty. */
class Midi
{
public:
    Midi() = default;
    Midi (const Midi&) = default;
    Midi (Midi&&) noexcept = default;
    Midi& operator= (const Midi&) = default;
    Midi& operator= (Midi&&) noexcept = default;
    virtual ~Midi();

    virtual juce::MidiMessageSequence toMidiMessageSequence() const = 0;

    /** By default: the sequence of toMidiMessageSequence has no events. */
    virtual bool isEmpty() const;

    MidiInfo& getInfo() noexcept { return info; }
    const MidiInfo& getInfo() const noexcept { return info; }

protected:
    MidiInfo info;
};

} // namespace bf
