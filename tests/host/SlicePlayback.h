#pragma once

#include "tests/host/BlockRunner.h"
#include "tests/host/CheckReport.h"
#include "tests/host/FixtureSong.h"

#include <array>
#include <optional>
#include <vector>

namespace bf::host
{

/** A MIDI message that came out of (or is expected from) the plug-in at an absolute sample. */
struct TimedMidi
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

/** A key the player holds: pressed at `pressAt`, released at `releaseAt` (absolute samples). */
struct KeyHold
{
    int key = 60;
    juce::uint8 velocity = 100;
    juce::int64 pressAt = 0;
    juce::int64 releaseAt = 0;
    int inputChannel = 1;
};

/** The notes held in a performance, as the script that sends them. */
NoteScript scriptOf (const std::vector<KeyHold>& keys);

/** What a run of blocks gave back. */
struct PlaybackCapture
{
    std::vector<TimedMidi> midi;
    juce::AudioBuffer<float> audio; // every block's output in a row, when asked for
    float peak = 0.0f;
    int blocksWithSound = 0; // blocks whose audio changed
};

/** Processes blocks of the given sizes (in turn) until `totalSamples` have passed since the
    runner's current position, collecting the MIDI that comes out and, when `keepAudio` is set,
    the audio. */
PlaybackCapture capturePlayback (BlockRunner& runner,
                                 const NoteScript& script,
                                 juce::int64 totalSamples,
                                 const std::vector<int>& blockSizes,
                                 bool keepAudio = false);

/** How a song is sliced and played: the slicing of a fresh state with only the slice size
    changed (bank 0, shift 0, tempo factor 1), the channels that sound, and the host's tempo and
    sample rate. */
struct SliceSettings
{
    double sliceSize = 4.0;
    std::array<bool, 16> channels{};
    double bpm = 120.0;
    double sampleRate = 48000.0;
};

/** The beat range [start, end) that a key plays, or none. Key k takes slot k modulo the number of slots
   (whole slices, plus one for a partial slice, plus slot 0); slot 0 is the slice before beat 0, which a shift
   of 0 leaves out, and slot s >= 1 is the slice that starts at (s - 1) slice lengths. */
std::optional<juce::Range<double>> sliceOfKey (const FixtureSong& song, double sliceSize, int key);

/** The MIDI of a performance: what must come out and what may. */
struct ExpectedMidi
{
    std::vector<TimedMidi> required;
    /** Note-offs of the notes of switched-off channels, at the ends of those notes in the slice:
        the renderer sends every note-off of the slice, so that a note whose channel was switched
        off while it sounded still ends; for a note that never started it changes nothing. */
    std::vector<TimedMidi> allowed;
};

/** What a performance must give: each trigger starts its key's slice from its start and stops
    what sounded; the slice loops while any key is held, its notes clipped to the slice, at the
    channels and note numbers of the file and with the velocity of the key that triggered it;
    the release of the last held key ends every sounding note at once; switched-off channels
    never sound. Every key must be released. */
ExpectedMidi
    expectedOutput (const FixtureSong& song, const SliceSettings& settings, const std::vector<KeyHold>& keys);

/** Compares what came out with what was expected and reports every difference: missing or
    unexpected notes (times may differ by `tolerance` samples, for rounding), wrong velocities,
    messages other than notes, a note started while it already sounds, notes left sounding at the
    end and anything after `quietFrom`. A note-off repeated within one sample of the same
    note-off (rendered at the end of one block and the start of the next) is allowed. */
void compareOutput (const ExpectedMidi& expected,
                    const std::vector<TimedMidi>& actual,
                    juce::int64 quietFrom,
                    const juce::String& where,
                    CheckReport& report,
                    int tolerance = 2);

/** Reports the first difference between two runs that must agree exactly. */
void compareRuns (const std::vector<TimedMidi>& a,
                  const std::vector<TimedMidi>& b,
                  const juce::String& whatDiffers,
                  CheckReport& report);

/** "note on 1/60 vel 100 at 12345" and the like. */
juce::String describe (const TimedMidi& event);

} // namespace bf::host
