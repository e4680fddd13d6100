/*
 * Drives a BlockRunner through a NoteScript and records its MIDI, its peak level and optionally
 * its audio. It also predicts the MIDI a slice player should send for a set of held keys and
 * compares the prediction with what was recorded. scriptOf turns key holds into a script, and
 * capturePlayback runs the script in blocks of cycling sizes. expectedOutput replays the presses
 * and releases to build required and allowed events, and compareOutput matches each expected event
 * to the closest unused actual one before sorting out the leftovers. Faults of each kind gather in
 * a FaultList, which reports them when it goes out of scope.
 */
#include "tests/host/SlicePlayback.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bf::host
{

namespace
{
bool isOn (const juce::MidiMessage& m) { return m.isNoteOn(); }        // velocity above 0
bool isOff (const juce::MidiMessage& m) { return m.isNoteOff (true); } // includes velocity 0
// Packs channel and note into one number: channel 2, note 60 gives 316, so the same pitch on
// different channels never collides.
int noteKey (const juce::MidiMessage& m) { return m.getChannel() * 128 + m.getNoteNumber(); }

/** Collects up to a few messages of one kind of fault and counts the rest. */
class FaultList
{
public:
    FaultList (juce::String titleToUse, CheckReport& reportToUse)
        : title (std::move (titleToUse))
        , report (reportToUse)
    {
    }

    // A list reports only when it is destroyed, and only when something was added; a title T with
    // six items gives "T (6): a; b; c; d; ...".
    ~FaultList()
    {
        if (count == 0)
            return;

        auto text = title + " (" + juce::String (count) + "): " + shown.joinIntoString ("; ");

        if (count > shown.size())
            text << "; ...";

        report.fail (text);
    }

    void add (const juce::String& item)
    {
        // The count grows for every item, but only the first maxShown items are kept for the text.
        if (++count <= maxShown)
            shown.add (item);
    }

    int size() const noexcept { return count; }

private:
    static constexpr int maxShown = 4;
    juce::String title;
    CheckReport& report;
    juce::StringArray shown;
    int count = 0;
};
} // namespace

//==============================================================================
NoteScript scriptOf (const std::vector<KeyHold>& keys)
{
    NoteScript script;

    // Each key becomes one hold on its input channel, lasting releaseAt - pressAt samples from
    // pressAt.
    for (const auto& k : keys)
        script.hold (k.inputChannel, k.key, k.velocity, k.pressAt, k.releaseAt - k.pressAt);

    return script;
}

PlaybackCapture capturePlayback (BlockRunner& runner,
                                 const NoteScript& script,
                                 juce::int64 totalSamples,
                                 const std::vector<int>& blockSizes,
                                 bool keepAudio)
{
    PlaybackCapture capture;
    const auto channels = runner.getNumOutputChannels();

    // With keepAudio the buffer is sized once for the whole run; without it, only MIDI, the count
    // of blocks with sound and the peak are gathered.
    if (keepAudio)
        capture.audio.setSize (channels, (int) totalSamples);

    juce::int64 done = 0;

    for (size_t i = 0; done < totalSamples; ++i)
    {
        // Block sizes repeat in a cycle and the last block is cut to what remains: sizes {512,
        // 100} over 1000 samples give 512, 100 and 388. blockSizes must hold at least one size.
        const auto size =
            (int) juce::jmin ((juce::int64) blockSizes[i % blockSizes.size()], totalSamples - done);
        // The runner's position before the block turns each block-relative MIDI position into an
        // absolute sample, which is also written into the message's timestamp.
        const auto blockStart = runner.getPosition();
        const auto result = runner.process (size, script);

        for (const auto metadata : result.midiOut)
        {
            const auto at = blockStart + metadata.samplePosition;
            auto message = metadata.getMessage();
            message.setTimeStamp ((double) at);
            capture.midi.push_back ({ at, message });
        }

        if (keepAudio)
            for (int channel = 0; channel < channels; ++channel)
                capture.audio.copyFrom (channel, (int) done, runner.getLastBlock(), channel, 0, size);

        capture.blocksWithSound += result.audio == AudioResult::changed ? 1 : 0;
        capture.peak = juce::jmax (capture.peak, result.peak);
        done += size;
    }

    return capture;
}

//==============================================================================
std::optional<juce::Range<double>> sliceOfKey (const FixtureSong& song, double sliceSize, int key)
{
    // Slot 0 of each bank plays nothing, and slot s plays the slice starting at (s - 1) *
    // sliceSize. The slots are the whole slices plus one, plus one more for a partial tail, capped
    // at 128, and keys wrap modulo that count. For a 10-beat song with slice size 4, slots = 2 + 1
    // + 1 = 4: key 62 gives slot 2, beats 4 to 8, and key 60 gives slot 0 and no slice.
    const auto length = song.getLengthInBeats();
    const auto whole = (int) std::floor (length / sliceSize);
    const auto slots = whole + 1 + (std::fmod (length, sliceSize) != 0.0 ? 1 : 0);
    const auto slotsInBank = juce::jmin (slots, 128);
    const auto slot = key % slotsInBank;

    if (slot == 0)
        return std::nullopt;

    const auto start = (slot - 1) * sliceSize;

    if (start >= length)
        return std::nullopt;

    return juce::Range<double> (start, start + sliceSize);
}

ExpectedMidi
    expectedOutput (const FixtureSong& song, const SliceSettings& settings, const std::vector<KeyHold>& keys)
{
    // At 48000 Hz and 120 bpm a beat is 24000 samples, so beat 1.5 rounds to sample 36000.
    const auto samplesPerBeat = settings.sampleRate * 60.0 / settings.bpm;
    const auto toSample = [samplesPerBeat] (double beats)
    { return (juce::int64) std::llround (beats * samplesPerBeat); };

    struct Action
    {
        juce::int64 at;
        bool press;
        const KeyHold* key;
    };

    // In the order the script sends them: by time, and in the order added at the same time.
    std::vector<Action> actions;

    for (const auto& k : keys)
    {
        actions.push_back ({ k.pressAt, true, &k });
        // A release at or before its press is moved to one sample after it, so every release sorts
        // after its own press.
        actions.push_back ({ k.pressAt + juce::jmax ((juce::int64) 1, k.releaseAt - k.pressAt), false, &k });
    }

    std::stable_sort (
        actions.begin(), actions.end(), [] (const Action& a, const Action& b) { return a.at < b.at; });

    ExpectedMidi out;
    std::optional<Action> playing; // the trigger of the slice that plays
    int held = 0;

    // Everything the playing slice sends from its trigger up to `until`, and the note-offs at
    // `until` of the notes that still sound then.
    const auto stopAt = [&] (juce::int64 until)
    {
        // Stopping with nothing playing emits nothing; otherwise the trigger is taken and playing
        // is cleared before the notes are worked out.
        if (!playing.has_value())
            return;

        const auto from = playing->at;
        const auto velocity = playing->key->velocity;
        const auto range = sliceOfKey (song, settings.sliceSize, playing->key->key);
        playing.reset();

        if (!range.has_value())
            return;

        const auto start = range->getStart();
        const auto loop = range->getLength();
        std::vector<int> sounding;

        for (const auto& n : song.notes)
        {
            // Channel flags are indexed from 0, so MIDI channel 1 reads channels[0].
            const auto switchedOff = !settings.channels[(size_t) (n.channel - 1)];
            // Each song note is clipped to the slice: a note from beat 3 to beat 6 in the slice
            // from 4 to 8 plays from 4 to 6.
            const auto on = juce::jmax ((double) n.startTick / song.ticksPerQuarter, start);
            const auto off = juce::jmin ((double) n.endTick / song.ticksPerQuarter, range->getEnd());

            if (on >= off)
                continue; // outside the slice

            // The slice loops, and each repeat shifts the note by one slice length until its
            // note-on reaches until. With the slice from 4 to 8, 24000 samples per beat and a
            // trigger at sample 1000, the clipped note 4 to 6 gives an on at 1000 and an off at
            // 49000, then 97000 and 145000.
            for (int repeat = 0;; ++repeat)
            {
                const auto onAt = from + toSample (on - start + repeat * loop);
                const auto offAt = from + toSample (off - start + repeat * loop);

                if (onAt >= until)
                    break;

                // A note on a switched-off channel needs no note-on, and its note-off is only
                // allowed, not required.
                if (switchedOff)
                {
                    if (offAt < until)
                        out.allowed.push_back ({ offAt, juce::MidiMessage::noteOff (n.channel, n.note) });

                    continue;
                }

                // The note-on carries the velocity of the key that triggered the slice, not a
                // velocity of the song's note.
                out.required.push_back ({ onAt, juce::MidiMessage::noteOn (n.channel, n.note, velocity) });

                if (offAt < until)
                    out.required.push_back ({ offAt, juce::MidiMessage::noteOff (n.channel, n.note) });
                else
                    sounding.push_back (n.channel * 128 + n.note);
            }
        }

        // Several song notes of the same channel and pitch can be sounding at once; sorting and
        // unique leave one note-off for each.
        std::sort (sounding.begin(), sounding.end());
        sounding.erase (std::unique (sounding.begin(), sounding.end()), sounding.end());

        for (const auto key : sounding)
            out.required.push_back ({ until, juce::MidiMessage::noteOff (key / 128, key % 128) });
    };

    // The latest press always takes over: it stops the slice that was playing and starts its own.
    // Playback stops only when the count of held keys returns to zero.
    for (const auto& action : actions)
    {
        if (action.press)
        {
            stopAt (action.at);
            playing = action;
            ++held;
        }
        else if (held > 0 && --held == 0)
        {
            stopAt (action.at);
        }
    }

    // Every key is released, so the last release has stopped the playback.
    jassert (!playing.has_value());

    // By time; at one sample every note-off before every note-on.
    std::stable_sort (out.required.begin(),
                      out.required.end(),
                      [] (const TimedMidi& a, const TimedMidi& b)
                      {
                          if (a.sample != b.sample)
                              return a.sample < b.sample;

                          return isOff (a.message) && !isOff (b.message);
                      });
    return out;
}

//==============================================================================
void compareOutput (const ExpectedMidi& expected,
                    const std::vector<TimedMidi>& actual,
                    juce::int64 quietFrom,
                    const juce::String& where,
                    CheckReport& report,
                    int tolerance)
{
    // Each actual event can be claimed by at most one expected event, required or allowed.
    std::vector<bool> used (actual.size(), false);

    // The unused event of the same kind, channel and note closest to an expected one, or -1.
    const auto findClosest = [&] (const TimedMidi& e)
    {
        const auto on = isOn (e.message);
        int best = -1;

        for (size_t i = 0; i < actual.size(); ++i)
        {
            const auto& a = actual[i];
            const auto sameKind = on ? isOn (a.message) : isOff (a.message);

            // A candidate must be unused, of the same on or off kind, on the same channel and
            // note, and at most tolerance samples away. The closest candidate wins, and on a tie
            // the earlier index wins.
            if (used[i] || !sameKind || noteKey (a.message) != noteKey (e.message)
                || std::abs (a.sample - e.sample) > tolerance)
                continue;

            if (best < 0
                || std::abs (a.sample - e.sample) < std::abs (actual[(size_t) best].sample - e.sample))
                best = (int) i;
        }

        return best;
    };

    {
        // These braces end the lists here, so missing notes and wrong velocities are reported
        // before the leftovers are judged.
        FaultList missing (where + ": expected notes that did not come", report);
        FaultList velocities (where + ": note-ons with another velocity than the key's", report);

        // Required events are matched first, in their sorted order, so allowed note-offs can only
        // claim events that are left over.
        for (const auto& e : expected.required)
        {
            const auto best = findClosest (e);

            if (best < 0)
            {
                missing.add (describe (e));
                continue;
            }

            used[(size_t) best] = true;
            const auto& a = actual[(size_t) best];

            // Velocity is checked only on matched note-ons; a note-off's velocity is never
            // compared.
            if (isOn (e.message) && a.message.getVelocity() != e.message.getVelocity())
                velocities.add (describe (a) + " (the key's velocity is "
                                + juce::String (e.message.getVelocity()) + ")");
        }
    }

    int allowedOffs = 0;

    // Allowed note-offs are claimed without judgement: whether they are present or absent is never
    // a fault, they are only counted.
    for (const auto& e : expected.allowed)
    {
        if (const auto found = findClosest (e); found >= 0)
        {
            used[(size_t) found] = true;
            ++allowedOffs;
        }
    }

    int repeatedOffs = 0;
    {
        FaultList unexpected (where + ": notes that should not have come", report);
        FaultList others (where + ": messages other than notes", report);

        for (size_t i = 0; i < actual.size(); ++i)
        {
            if (used[i])
                continue;

            const auto& a = actual[i];

            if (!isOn (a.message) && !isOff (a.message))
            {
                others.add (describe (a));
                continue;
            }

            // A note-off that lands exactly at a block's end goes out at its last sample and again
            // at the first sample of the next block: harmless, the note is already off.
            const auto repeats = isOff (a.message)
                                 && std::any_of (actual.begin(),
                                                 actual.end(),
                                                 [&] (const TimedMidi& other)
                                                 {
                                                     // Any other actual note-off of the same note within
                                                     // one sample counts, whether it was matched or not.
                                                     return &other != &a && isOff (other.message)
                                                            && noteKey (other.message) == noteKey (a.message)
                                                            && std::abs (other.sample - a.sample) <= 1;
                                                 });

            if (repeats)
                ++repeatedOffs;
            else
                unexpected.add (describe (a));
        }
    }

    {
        FaultList restarted (where + ": note-ons for notes that were sounding already", report);
        FaultList late (where + ": MIDI after the last key was released", report);
        // Walks the actual events in their stored order and keeps, for each note, the sample of
        // its latest note-on. An on while the note is in the map is a restart, and an off removes
        // the note.
        std::map<int, juce::int64> sounding;

        for (const auto& a : actual)
        {
            // Events strictly after quietFrom are late; an event at quietFrom itself is not.
            if (a.sample > quietFrom)
                late.add (describe (a));

            if (isOn (a.message))
            {
                if (sounding.count (noteKey (a.message)) != 0)
                    restarted.add (describe (a));

                sounding[noteKey (a.message)] = a.sample;
            }
            else if (isOff (a.message))
            {
                sounding.erase (noteKey (a.message));
            }
        }

        FaultList hanging (where + ": notes left sounding at the end", report);

        // The notes left in the map had a note-on with no later note-off; each is named with its
        // channel and the sample of its last note-on.
        for (const auto& [key, since] : sounding)
            hanging.add (juce::MidiMessage::getMidiNoteName (key % 128, true, true, 4) + " on channel "
                         + juce::String (key / 128) + " since sample " + juce::String (since));
    }

    int ons = 0;

    for (const auto& a : actual)
        ons += isOn (a.message) ? 1 : 0;

    auto summary = where + ": " + juce::String ((int) actual.size()) + " MIDI events out ("
                   + juce::String (ons) + " note-ons), " + juce::String ((int) expected.required.size())
                   + " expected";

    if (allowedOffs > 0)
        summary << ", " << allowedOffs << " note-offs of switched-off channels";

    if (repeatedOffs > 0)
        summary << ", " << repeatedOffs << " note-offs repeated at block ends";

    // The summary is only noted, never counted as a failure.
    report.note (summary);
}

void compareRuns (const std::vector<TimedMidi>& a,
                  const std::vector<TimedMidi>& b,
                  const juce::String& whatDiffers,
                  CheckReport& report)
{
    // Compares event by event up to the shorter length and reports only the first difference in
    // sample or raw bytes. A difference in length is reported only when the shared part matches.
    const auto common = juce::jmin (a.size(), b.size());

    for (size_t i = 0; i < common; ++i)
    {
        const auto& x = a[i];
        const auto& y = b[i];
        // The sizes are compared first, so memcmp only runs over messages of equal length.
        const auto sameBytes = x.message.getRawDataSize() == y.message.getRawDataSize()
                               && std::memcmp (x.message.getRawData(),
                                               y.message.getRawData(),
                                               (size_t) x.message.getRawDataSize())
                                      == 0;

        if (x.sample != y.sample || !sameBytes)
        {
            report.fail (whatDiffers + " from event " + juce::String ((int) i) + ": " + describe (x)
                         + " against " + describe (y));
            return;
        }
    }

    if (a.size() != b.size())
        report.fail (whatDiffers + ": " + juce::String ((int) a.size()) + " events against "
                     + juce::String ((int) b.size()));
}

juce::String describe (const TimedMidi& event)
{
    return event.message.getDescription() + " at sample " + juce::String (event.sample);
}

} // namespace bf::host
