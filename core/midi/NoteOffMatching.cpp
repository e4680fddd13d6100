#include "core/midi/NoteOffMatching.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace bf
{

namespace
{
using Holder = juce::MidiMessageSequence::MidiEventHolder;

/** Every channel (1 to 16) and note byte (0 to 255) of a note-on or note-off, one slot each. */
constexpr int kNumKeys = 16 * 256;

int keyOf (const juce::MidiMessage& noteMessage) noexcept
{
    return (noteMessage.getChannel() - 1) * 256 + noteMessage.getNoteNumber();
}

/** The key of the note-off added before a second strike of the note-on's key. */
int keyOfAddedNoteOff (const juce::MidiMessage& noteOn) noexcept
{
    return (noteOn.getChannel() - 1) * 256 + (noteOn.getNoteNumber() & 0x7f);
}

/** The note-off added before a second strike: channel and note of the note-on it ends (the note
    number's low seven bits), velocity 0, at the strike's time. */
juce::MidiMessage addedNoteOff (const juce::MidiMessage& noteOn, double time)
{
    return juce::MidiMessage (0x80 | (noteOn.getChannel() - 1), noteOn.getNoteNumber() & 0x7f, 0, time);
}

/** A note-on's end, as found by the walk: none, the event at an index, or the note-off added
    before the second strike with an index into the list of strikes. */
constexpr int kNoEnd = -1;

constexpr int endAtAddedNoteOff (size_t strike) noexcept { return -2 - static_cast<int> (strike); }

constexpr size_t strikeOfEnd (int end) noexcept { return static_cast<size_t> (-2 - end); }

/** Rebuilds the sequence with a note-off before each second strike (listed by index, ascending),
    links every note-on to its end and carries the other events' links over to the new objects. */
void rebuildWithAddedNoteOffs (juce::MidiMessageSequence& sequence,
                               const std::vector<int>& ends,
                               const std::vector<int>& secondStrikes)
{
    const int numEvents = sequence.getNumEvents();
    juce::MidiMessageSequence rebuilt;
    std::vector<Holder*> rebuiltHolders (static_cast<size_t> (numEvents));
    std::vector<Holder*> addedHolders;
    addedHolders.reserve (secondStrikes.size());
    std::vector<double> times;
    times.reserve (static_cast<size_t> (numEvents) + secondStrikes.size());

    // addEvent keeps its list sorted by time; stand-in times that only grow make every event go
    // to the end at once, whatever the real times are. They are put back below.
    double standInTime = 0.0;

    const auto append = [&] (const juce::MidiMessage& message, double time)
    {
        times.push_back (time);
        return rebuilt.addEvent (message.withTimeStamp (standInTime++));
    };

    bool hasOtherLinks = false;

    for (int i = 0; i < numEvents; ++i)
    {
        const auto* holder = sequence.getEventPointer (i);
        const auto& message = holder->message;

        if (addedHolders.size() < secondStrikes.size() && secondStrikes[addedHolders.size()] == i)
            addedHolders.push_back (
                append (addedNoteOff (message, message.getTimeStamp()), message.getTimeStamp()));

        rebuiltHolders[static_cast<size_t> (i)] = append (message, message.getTimeStamp());
        hasOtherLinks = hasOtherLinks || (holder->noteOffObject != nullptr && !message.isNoteOn());
    }

    for (int i = 0; i < rebuilt.getNumEvents(); ++i)
        rebuilt.getEventPointer (i)->message.setTimeStamp (times[static_cast<size_t> (i)]);

    for (size_t i = 0; i < ends.size(); ++i)
    {
        if (ends[i] >= 0)
            rebuiltHolders[i]->noteOffObject = rebuiltHolders[static_cast<size_t> (ends[i])];
        else if (ends[i] != kNoEnd)
            rebuiltHolders[i]->noteOffObject = addedHolders[strikeOfEnd (ends[i])];
    }

    // A link that an event other than a note-on carried from before stays as it was, moved to the
    // new object when it pointed into this sequence.
    if (hasOtherLinks)
    {
        std::unordered_map<const Holder*, Holder*> moved;

        for (int i = 0; i < numEvents; ++i)
            moved.emplace (sequence.getEventPointer (i), rebuiltHolders[static_cast<size_t> (i)]);

        for (int i = 0; i < numEvents; ++i)
        {
            const auto* holder = sequence.getEventPointer (i);

            if (holder->noteOffObject != nullptr && !holder->message.isNoteOn())
            {
                const auto found = moved.find (holder->noteOffObject);
                rebuiltHolders[static_cast<size_t> (i)]->noteOffObject =
                    found != moved.end() ? found->second : holder->noteOffObject;
            }
        }
    }

    sequence.swapWith (rebuilt);
}
} // namespace

void matchNoteOffs (juce::MidiMessageSequence& sequence)
{
    const int numEvents = sequence.getNumEvents();

    // One walk in list order. Per key, the note-on that waits for its end; at most one, since a
    // second strike ends the first. The framework searches ahead from each note-on and adds a
    // note-off before a second strike as soon as it finds one; the walk finds the same ends and
    // adds the same note-offs when it reaches them.
    std::array<int, kNumKeys> waiting;
    waiting.fill (-1);

    std::vector<int> ends (static_cast<size_t> (numEvents), kNoEnd);
    std::vector<int> secondStrikes;

    for (int i = 0; i < numEvents; ++i)
    {
        const auto& message = sequence.getEventPointer (i)->message;

        if (message.isNoteOn())
        {
            auto& waiter = waiting[static_cast<size_t> (keyOf (message))];

            if (waiter >= 0)
            {
                ends[static_cast<size_t> (waiter)] = endAtAddedNoteOff (secondStrikes.size());

                // The added note-off takes the note number's low seven bits, so a note byte above
                // 127 gives it another key. A note-on of that key found waiting here came after
                // the ended note-on, so its search ahead started once the note-off was there, and
                // it ends at it.
                auto& otherWaiter = waiting[static_cast<size_t> (keyOfAddedNoteOff (message))];

                if (otherWaiter > waiter)
                {
                    ends[static_cast<size_t> (otherWaiter)] = endAtAddedNoteOff (secondStrikes.size());
                    otherWaiter = -1;
                }

                secondStrikes.push_back (i);
            }

            waiter = i;
        }
        else if (message.isNoteOff())
        {
            auto& waiter = waiting[static_cast<size_t> (keyOf (message))];

            if (waiter >= 0)
            {
                ends[static_cast<size_t> (waiter)] = i;
                waiter = -1;
            }
        }
    }

    if (!secondStrikes.empty())
    {
        rebuildWithAddedNoteOffs (sequence, ends, secondStrikes);
        return;
    }

    for (int i = 0; i < numEvents; ++i)
    {
        auto* holder = sequence.getEventPointer (i);

        if (holder->message.isNoteOn())
            holder->noteOffObject = ends[static_cast<size_t> (i)] >= 0
                                        ? sequence.getEventPointer (ends[static_cast<size_t> (i)])
                                        : nullptr;
    }
}

juce::MidiMessageSequence makeTimeOrderedSequence (std::vector<const juce::MidiMessage*> messages)
{
    std::stable_sort (messages.begin(),
                      messages.end(),
                      [] (const juce::MidiMessage* a, const juce::MidiMessage* b)
                      { return a->getTimeStamp() < b->getTimeStamp(); });

    // In time order every message goes to the end of the list at once.
    juce::MidiMessageSequence sequence;

    for (const auto* message : messages)
        sequence.addEvent (*message);

    return sequence;
}

void matchNoteOffs (juce::MidiFile& file)
{
    for (int t = 0; t < file.getNumTracks(); ++t)
    {
        // The file hands its tracks out read-only, but they are its own objects, not constants.
        // Pairing them in place spares a copy: the framework's copy of a sequence finds every
        // link again by searching ahead, which costs as much as its own pairing.
        if (auto* track = const_cast<juce::MidiMessageSequence*> (file.getTrack (t)))
            matchNoteOffs (*track);
    }
}

bool readMidiFileWithMatchedNoteOffs (juce::InputStream& stream, juce::MidiFile& destination)
{
    // Read without the framework's pairing, whose cost grows with the square of the events of a
    // track that piles notes onto one time; the pairing below gives the same links.
    const bool complete = destination.readFrom (stream, false);
    matchNoteOffs (destination);
    return complete;
}

} // namespace bf
