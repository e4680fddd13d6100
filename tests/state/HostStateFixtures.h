#pragma once

#include "TestEnvironment.h"
#include "core/midi/MidiFileReader.h"
#include "core/state/QuindleState.h"
#include "midi/MidiFixtures.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

// Shared fixtures of the host state, MIDI file and preset tests.
namespace bf::test
{

/** A type-1 file at 480 ticks per quarter: track 0 plays 60 and 64 on channel 2, track 1 plays 36
    on channel 3, with a controller and a track name between the notes. */
inline juce::MidiFile makeStateTestFile()
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);

    juce::MidiMessageSequence melody;
    melody.addEvent (juce::MidiMessage::textMetaEvent (3, "Melody"), 0);
    melody.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 0);
    melody.addEvent (juce::MidiMessage::controllerEvent (2, 7, 90), 120);
    melody.addEvent (juce::MidiMessage::noteOff (2, 60), 480);
    melody.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 90), 480);
    melody.addEvent (juce::MidiMessage::noteOff (2, 64), 960);
    melody.updateMatchedPairs();

    juce::MidiMessageSequence drums;
    drums.addEvent (juce::MidiMessage::noteOn (3, 36, (juce::uint8) 110), 240);
    drums.addEvent (juce::MidiMessage::noteOff (3, 36), 360);
    drums.updateMatchedPairs();

    file.addTrack (melody);
    file.addTrack (drums);
    return file;
}

/** Everything the file holds (nothing when it cannot be read). */
inline juce::MemoryBlock contentOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

/** The paths of every file and folder inside the folder, relative to it and sorted: at any depth
    when recursive, otherwise only those directly inside (whose relative paths are their names). */
inline juce::StringArray entriesOf (const juce::File& folder, bool recursive)
{
    juce::StringArray paths;
    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, recursive, "*", juce::File::findFilesAndDirectories))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    paths.sort (false);
    return paths;
}

/** The file written into a fresh folder below the sandbox's TMPDIR under the name given. */
inline juce::File writeFixtureFile (const juce::MidiFile& file, const juce::String& name)
{
    auto target = makeFreshFolder ("midi-fixture").getChildFile (name);
    const auto bytes = bytesOf (file);
    target.replaceWithData (bytes.getData(), bytes.getSize());
    return target;
}

/** Loads the file into the state as the browser does: path, file read from disk, reloadMidi (true). */
inline void loadIntoState (QuindleState& state, const juce::File& file)
{
    state.midiPath = file.getFullPathName();
    state.sourceMidiFile = readMidiFile (file);
    state.reloadMidi (true);
}

/** The note-ons and note-offs of every track as "track:tick:status:note" lines, in order. */
inline std::vector<std::string> noteEventsOf (const juce::MidiFile& file)
{
    std::vector<std::string> lines;

    for (int t = 0; t < file.getNumTracks(); ++t)
        for (const auto* holder : *file.getTrack (t))
            if (holder->message.isNoteOnOrOff())
                lines.push_back (std::to_string (t) + ":"
                                 + std::to_string ((int) holder->message.getTimeStamp()) + ":"
                                 + std::to_string ((int) holder->message.getRawData()[0]) + ":"
                                 + std::to_string (holder->message.getNoteNumber()));

    return lines;
}

/** A block in the state layout around the given bytes of text, with the length field given (by
    default the text's length) and the terminating zero. */
inline juce::MemoryBlock makeBlock (const std::string& text, juce::int64 lengthField = -1)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (lengthField < 0 ? static_cast<juce::int64> (text.size()) : lengthField));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Every value of a state as text, for comparing two states. */
inline std::vector<std::string> describeState (const QuindleState& state)
{
    std::vector<std::string> lines;
    const auto add = [&lines] (const juce::String& name, const juce::String& value)
    { lines.push_back ((name + "=" + value).toStdString()); };

    for (auto* p :
         std::initializer_list<juce::AudioProcessorParameterWithID*>{ state.sliceBank.get(),
                                                                      state.sliceSize.get(),
                                                                      state.sliceShift.get(),
                                                                      state.sliceTempo.get(),
                                                                      state.customSampleRate.get(),
                                                                      state.useCustomSampleRate.get(),
                                                                      state.customBaseTempo.get(),
                                                                      state.useCustomBaseTempo.get(),
                                                                      state.transposeSemitones.get(),
                                                                      state.useChannelSum.get(),
                                                                      state.useInternalSound.get() })
        add (p->paramID, juce::String (p->getValue(), 9));

    for (int i = 0; i < state.trackFlags.getCount(); ++i)
        add ("track" + juce::String (i), juce::String (state.trackFlags.getFlag (i)->getValue()));

    for (int i = 0; i < state.channelFlags.getCount(); ++i)
        add ("channel" + juce::String (i), juce::String (state.channelFlags.getFlag (i)->getValue()));

    add ("midiPath", state.midiPath);
    add ("midiBinaryDataSize", juce::String (state.midiBinaryDataSize));
    add ("midiBinaryDataString", state.midiBinaryDataString);
    add ("lastBrowsedDirectory", state.lastBrowsedDirectory.getFullPathName());
    add ("presetName", state.presetName);
    add ("presetWasLeftEdited", state.presetWasLeftEdited ? "1" : "0");
    add ("tracks", juce::String (state.sourceMidiFile.getNumTracks()));
    return lines;
}

/** What a new instance holds (describeState of a fresh state). */
inline std::vector<std::string> describeDefaults()
{
    QuindleState fresh ("Quindle");
    return describeState (fresh);
}

} // namespace bf::test
