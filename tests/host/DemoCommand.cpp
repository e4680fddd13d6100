/*
 * Makes a listenable demo from the command line. It writes a demo song to disk and builds a
 * plug-in state around it inside the host's own saved state, then restores that state into a fresh
 * instance. A scripted series of held keys is played through a block runner. The captured MIDI is
 * written as a type-1 file with one track per channel, the captured audio is written as a 16-bit
 * WAV, and a summary is printed. The constants below feed the state, the key script, the tick
 * conversion and the file writing together.
 */
#include "tests/host/DemoCommand.h"

#include "tests/host/BlockRunner.h"
#include "tests/host/CommandLine.h"
#include "tests/host/FixtureSong.h"
#include "tests/host/FormatState.h"
#include "tests/host/HostSession.h"
#include "tests/host/SlicePlayback.h"
#include "tests/host/StateBlockText.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>
#include <map>
#include <set>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double bpm = 120.0;
constexpr int ticksPerQuarter = 480;
constexpr double sliceBeats = 4.0; // one bar
constexpr int barsPerKey = 2;
constexpr juce::int64 tailSamples = 48000;

// Prints with a "demo:" prefix and gives exit status 1, which keeps runtime failures apart from
// kUsageError.
int fail (const juce::String& message)
{
    std::cerr << "demo: " << message << std::endl;
    return 1;
}

// For example, 96000 samples at 48 kHz give "2.0 s".
juce::String seconds (juce::int64 samples) { return juce::String ((double) samples / sampleRate, 1) + " s"; }

/** The MIDI that came out as a type-1 file at 120 bpm: a conductor track and one track per
    channel, sample positions turned into ticks. */
juce::MidiFile slicesFile (const std::vector<TimedMidi>& midi)
{
    // At 480 ticks per quarter and 120 bpm this is 480 * 2 / 48000 = 0.02 ticks per sample, so one
    // second (48000 samples) becomes 960 ticks.
    const auto ticksPerSample = ticksPerQuarter * bpm / 60.0 / sampleRate;

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarter);

    juce::MidiMessageSequence conductor;
    conductor.addEvent (juce::MidiMessage::textMetaEvent (3, "Quindle demo slices"), 0);
    // The tempo meta event takes microseconds per quarter note: 60000000 / 120 = 500000.
    conductor.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60000000.0 / bpm)), 0);
    conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0);
    file.addTrack (conductor);

    std::map<int, juce::MidiMessageSequence> tracks;

    for (const auto& event : midi)
    {
        // The map keeps tracks ordered by channel number, so tracks follow the conductor in rising
        // channel order; the first event of a channel creates its track with a name event at tick
        // 0.
        auto& track = tracks[event.message.getChannel()];

        if (track.getNumEvents() == 0)
            track.addEvent (
                juce::MidiMessage::textMetaEvent (3, "Channel " + juce::String (event.message.getChannel())),
                0);

        // Added in output order; the sort by time keeps that order within a tick.
        auto message = event.message;
        message.setTimeStamp (std::round ((double) event.sample * ticksPerSample));
        track.addEvent (message);
    }

    for (auto& [channel, track] : tracks)
    {
        // The sort orders events by time, and updateMatchedPairs then links each note-on with its
        // note-off so the file keeps note lengths.
        track.sort();
        track.updateMatchedPairs();
        file.addTrack (track);
    }

    return file;
}

bool writeMidiFile (const juce::MidiFile& midi, const juce::File& file)
{
    // Deleting first is needed because a JUCE FileOutputStream opened on an existing file writes
    // at its end.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // The comma expression flushes before the status is read, so a failed write shows as false
    // here rather than going unnoticed at destruction.
    return out.openedOk() && midi.writeTo (out, 1) && (out.flush(), out.getStatus().wasOk());
}

bool writeWav (const juce::AudioBuffer<float>& audio, const juce::File& file)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (!stream->openedOk())
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 16, {}, 0));

    if (writer == nullptr)
        return false;

    // Ownership passes only once the writer exists; if creation returned null, the unique_ptr
    // still deletes the stream on return.
    stream.release(); // the writer owns it now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
} // namespace

int runDemoCommand (const juce::StringArray& args)
{
    // Takes exactly two arguments, the plug-in file and the output folder, both resolved against
    // the working directory.
    if (args.size() != 2)
        return kUsageError;

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto pluginFile = cwd.getChildFile (args[0]);
    const auto outFolder = cwd.getChildFile (args[1]);

    // A JUCE createDirectory also succeeds when the folder already exists, so rerunning into the
    // same folder works.
    if (!outFolder.createDirectory())
        return fail ("could not create " + outFolder.getFullPathName());

    HostSession session;
    juce::String error;
    const auto plugin = session.load (pluginFile, error);

    if (!plugin.has_value())
        return fail (error);

    auto instance = session.createInstance (*plugin, sampleRate, blockSize, error);

    if (instance == nullptr)
        return fail ("could not create an instance: " + error);

    // The demo song, in a state made by the host as a project would hold it.
    const auto song = makeDemoSong();
    const auto songBytes = song.toFileBytes();
    const auto songFile = outFolder.getChildFile ("demo-source.mid");

    if (!songFile.replaceWithData (songBytes.getData(), songBytes.getSize()))
        return fail ("could not write " + songFile.getFullPathName());

    StateSettings settings;
    settings.midiFile = songBytes;
    settings.midiPath = songFile.getFullPathName();
    settings.presetName = "Demo";
    settings.sliceSize = sliceBeats;
    settings.internalSound = true;

    // Only the channels the song uses are switched on; channels are 1-based, so channel 1 sets
    // index 0.
    for (const auto& note : song.notes)
        settings.channels[(size_t) (note.channel - 1)] = true;

    // Starting from the instance's own saved state keeps the host-format wrapping, and
    // withPluginBytes replaces only the plug-in's bytes inside it.
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    juce::StringArray problems;
    const auto wrapped =
        withPluginBytes (plugin->kind, hostState, StateBlockText::makeBlock (settings), problems);

    if (!wrapped.has_value())
        return fail ("could not wrap the state: " + problems.joinIntoString ("; "));

    instance->setStateInformation (wrapped->getData(), (int) wrapped->getSize());

    // Keys 1 to 4 play bars 1 to 4 (key 0 is the slot before the first bar, empty without a
    // shift); each is held for two bars, so that its one-bar slice plays twice.
    const int keys[] = { 1, 2, 3, 4 };
    const juce::uint8 velocities[] = { 100, 84, 110, 120 };
    // 2 bars * 4 beats * 0.5 s * 48000 = 192000 samples, so each key is held for 4 seconds.
    const auto holdSamples = (juce::int64) std::llround (barsPerKey * 4 * 60.0 / bpm * sampleRate);
    std::vector<KeyHold> holds;

    // The holds run back to back: key 1 from 0 to 192000, key 2 from 192000 to 384000, and so on.
    for (int i = 0; i < 4; ++i)
        holds.push_back ({ keys[i], velocities[i], i * holdSamples, (i + 1) * holdSamples, 1 });

    // 4 * 192000 + 48000 = 816000 samples (17 s); the one-second tail after the last release lets
    // the sound ring out.
    const auto total = holds.back().releaseAt + tailSamples;
    PlaybackCapture capture;
    {
        BlockRunner runner (*instance, sampleRate, blockSize);
        runner.getTransport().bpm = bpm;
        capture = capturePlayback (runner, scriptOf (holds), total, { blockSize }, true);
    }

    // The instance is destroyed and the session settles before the files are written and the
    // summary is printed.
    instance.reset();
    HostSession::settle (50);

    const auto slices = outFolder.getChildFile ("demo-slices.mid");
    const auto wav = outFolder.getChildFile ("demo.wav");

    if (!writeMidiFile (slicesFile (capture.midi), slices))
        return fail ("could not write " + slices.getFullPathName());

    if (!writeWav (capture.audio, wav))
        return fail ("could not write " + wav.getFullPathName());

    // The summary.
    int notesOut = 0;
    std::set<int> channels;

    // Counts every note-on and gathers the channels they used; the set orders and deduplicates the
    // channel list.
    for (const auto& event : capture.midi)
    {
        if (event.message.isNoteOn())
        {
            ++notesOut;
            channels.insert (event.message.getChannel());
        }
    }

    juce::StringArray channelNames;

    for (const auto channel : channels)
        channelNames.add (juce::String (channel));

    // A silent capture (peak 0) reads as the -120 dB floor instead of minus infinity.
    const auto peakDb = juce::Decibels::gainToDecibels (capture.peak, -120.0f);

    std::cout << "Demo: " << plugin->description.name << " " << plugin->description.version << " ("
              << plugin->getKindName() << ") from " << pluginFile.getFullPathName() << "\n"
              << "  state: \"" << song.title << "\", " << juce::roundToInt (song.getLengthInBeats() / 4)
              << " bars at " << bpm << " bpm, " << song.trackNames.size() << " tracks ("
              << song.trackNames.joinIntoString (", ") << "), " << (int) song.notes.size()
              << " notes; slices of one bar, key k plays bar k\n";

    for (const auto& hold : holds)
    {
        int count = 0;

        // Note-ons are counted within [pressAt, releaseAt), so a note landing exactly on a release
        // sample counts for the next key.
        for (const auto& event : capture.midi)
            count += event.message.isNoteOn() && event.sample >= hold.pressAt && event.sample < hold.releaseAt
                         ? 1
                         : 0;

        std::cout << "  key " << hold.key << " held " << seconds (hold.pressAt) << " to "
                  << seconds (hold.releaseAt) << " at velocity " << (int) hold.velocity << ": " << count
                  << " notes out\n";
    }

    std::cout << "  MIDI out: " << notesOut << " notes on channels " << channelNames.joinIntoString (", ")
              << " -> " << slices.getFullPathName() << "\n"
              << "  audio: " << seconds (total) << ", " << (int) sampleRate << " Hz stereo 16-bit, peak "
              << juce::String (peakDb, 1) << " dBFS -> " << wav.getFullPathName() << "\n"
              << "  the song itself: " << songFile.getFullPathName() << std::endl;

    // These checks come after the summary, so the summary prints even when the demo fails.
    if (notesOut == 0)
        return fail ("no notes came out of the plug-in");

    if (capture.peak <= 0.0f)
        return fail ("the preview synthesiser made no sound");

    return 0;
}

} // namespace bf::host
