#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace bf
{

/** Links every note-on of the sequence to its note-off, with exactly the links, the added events
    and the order that juce::MidiMessageSequence::updateMatchedPairs gives, in time linear in the
    number of events (that walk is quadratic: it searches ahead from every note-on and moves the
    whole list for every event it adds).

    The rule, walking the events in list order: a note-on (status 0x9n with a velocity above 0)
    takes the next event of its channel and note number that is a note-off (status 0x8n, or 0x9n
    with velocity 0). When the same channel and note number is struck again first, a note-off
    (status 0x8n, the note number's low seven bits, velocity 0) is added right before the new
    note-on, at its time, and ends the earlier note. A note-on that neither follows stays without a
    note-off. Events that are not note-ons keep whatever link they had.

    The list order is kept as it is, sorted by time or not. Without added note-offs the events stay
    the same objects; when note-offs are added the sequence is rebuilt, so pointers to its events
    taken before the call no longer hold. */
void matchNoteOffs (juce::MidiMessageSequence& sequence);

/** A sequence of the messages in time order, those of equal times in the order given: what adding
    them one by one with juce::MidiMessageSequence::addEvent gives (each after those of its time),
    without moving the list for every message that comes out of order. No note-offs are matched. */
juce::MidiMessageSequence makeTimeOrderedSequence (std::vector<const juce::MidiMessage*> messages);

/** matchNoteOffs on every track of the file, in place. */
void matchNoteOffs (juce::MidiFile& file);

/** Reads a Standard MIDI File from the stream exactly as juce::MidiFile::readFrom (stream, true)
    does, the note-offs matched by matchNoteOffs instead of the framework's quadratic walk. Returns
    the framework's result: false when the bytes hold no valid header, when a track chunk that the
    header announces is missing or cut short, or when bytes follow the last one. */
bool readMidiFileWithMatchedNoteOffs (juce::InputStream& stream, juce::MidiFile& destination);

} // namespace bf
