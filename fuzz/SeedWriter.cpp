// Writes the starting corpus of the fuzz targets: real state blocks as the processor saves them,
// and MIDI files as the framework writes them, plus hand-made variants of both, among them inputs
// that once held a restore or a load for seconds or for ever.
//
//     quindle_fuzz_seeds <folder>    writes <folder>/state/* and <folder>/midi/*

#include "core/state/StateBlock.h"
#include "plugin/QuindleAudioProcessor.h"
#include "tests/TestEnvironment.h"

#include <iostream>
#include <string>
#include <vector>

namespace
{
void save (const juce::File& folder, const juce::String& name, const void* data, size_t size)
{
    folder.createDirectory();
    folder.getChildFile (name).replaceWithData (data, size);
}

void save (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& block)
{
    save (folder, name, block.getData(), block.getSize());
}

juce::MemoryBlock bytesOf (const juce::MidiFile& file, int type = 1)
{
    juce::MemoryOutputStream out;
    file.writeTo (out, type);
    return out.getMemoryBlock();
}

juce::MidiFile makeSongFile()
{
    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);

    juce::MidiMessageSequence tempo;
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
    tempo.addEvent (juce::MidiMessage::timeSignatureMetaEvent (3, 4), 0);
    tempo.addEvent (juce::MidiMessage::textMetaEvent (3, "Conductor"), 0);
    file.addTrack (tempo);

    juce::MidiMessageSequence melody;
    melody.addEvent (juce::MidiMessage::textMetaEvent (3, "Melody"), 0);
    for (int i = 0; i < 32; ++i)
    {
        melody.addEvent (juce::MidiMessage::noteOn (1 + i % 3, 48 + (i * 7) % 36, (juce::uint8) (60 + i)),
                         i * 240);
        melody.addEvent (juce::MidiMessage::controllerEvent (1, 7, i * 3), i * 240 + 10);
        melody.addEvent (juce::MidiMessage::noteOff (1 + i % 3, 48 + (i * 7) % 36), i * 240 + 200);
    }
    melody.updateMatchedPairs();
    file.addTrack (melody);

    juce::MidiMessageSequence drums;
    const juce::uint8 sysex[] = { 0x7e, 0x7f, 0x09, 0x01 };
    drums.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), 0);
    for (int i = 0; i < 16; ++i)
    {
        drums.addEvent (juce::MidiMessage::noteOn (10, 36 + i % 4, (juce::uint8) 100), i * 120);
        drums.addEvent (juce::MidiMessage::noteOff (10, 36 + i % 4), i * 120 + 60);
    }
    drums.addEvent (juce::MidiMessage::pitchWheel (10, 9000), 100);
    drums.updateMatchedPairs();
    file.addTrack (drums);
    return file;
}

/** A block around raw text, as the state layout wraps it. */
juce::MemoryBlock blockOf (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.write ("VC2!", 4);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

/** Writes the MIDI seeds to out/midi and the state seeds to out/state. */
int writeSeeds (const juce::File& out)
{
    const auto midiFolder = out.getChildFile ("midi");
    const auto stateFolder = out.getChildFile ("state");

    //==============================================================================
    const auto song = makeSongFile();
    save (midiFolder, "song-type1.mid", bytesOf (song, 1));
    save (midiFolder, "song-type0.mid", bytesOf (song, 0));

    juce::MidiFile empty;
    save (midiFolder, "no-tracks.mid", bytesOf (empty));

    // An SMPTE time format (25 frames of 40 ticks), patched into the header.
    auto smpte = bytesOf (song);
    static_cast<juce::uint8*> (smpte.getData())[12] = 0xe7;
    static_cast<juce::uint8*> (smpte.getData())[13] = 40;
    save (midiFolder, "smpte.mid", smpte);

    juce::MidiFile held;
    held.setTicksPerQuarterNote (96);
    juce::MidiMessageSequence chord;
    for (int note : { 60, 64, 67 })
    {
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0);
        chord.addEvent (juce::MidiMessage::noteOff (1, note), 96 * 64);
    }
    chord.updateMatchedPairs();
    held.addTrack (chord);
    save (midiFolder, "long-chord.mid", bytesOf (held));

    // An unknown chunk before the track, and a track with running status written by hand.
    const juce::uint8 handMade[] = { 'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    1,
                                     0,    1,    0,    0x60, 'X',  'F',  'I',  'H',  0,    0,
                                     0,    2,    1,    2,    'M',  'T',  'r',  'k',  0,    0,
                                     0,    17,   0x00, 0x90, 0x3c, 0x40, 0x10, 0x3e, 0x40, 0x10,
                                     0x3c, 0x00, 0x10, 0x3e, 0x00, 0x00, 0xff, 0x2f, 0x00 };
    save (midiFolder, "running-status.mid", handMade, sizeof (handMade));

    // 20,000 note pairs on tick 0, over every key and channel: note-on then note-off, each with
    // its status byte (a 160 kB track). Larger, the target's own linear work on it (reading,
    // the state's reload, the decimal text, six slices and their drag-out files) comes near the
    // fuzzer's 2 s limit per input under the sanitizers and coverage on a busy machine, and a
    // mere mutation of it would count as slow; the unit tests take 200,000 pairs.
    {
        constexpr int pairs = 20000;
        juce::MemoryOutputStream track;

        for (int i = 0; i < pairs; ++i)
        {
            const auto channel = static_cast<juce::uint8> (i % 16);
            const auto key = static_cast<juce::uint8> ((i / 16) % 128);
            const juce::uint8 events[] = { 0, static_cast<juce::uint8> (0x90 | channel), key, 100,
                                           0, static_cast<juce::uint8> (0x80 | channel), key, 0 };
            track.write (events, sizeof (events));
        }

        const juce::uint8 endOfTrack[] = { 0, 0xff, 0x2f, 0 };
        track.write (endOfTrack, sizeof (endOfTrack));

        juce::MemoryOutputStream file;
        const juce::uint8 header[] = { 'M', 'T', 'h', 'd',  0,    0,   0,   6,   0,
                                       0,   0,   1,   0x01, 0xe0, 'M', 'T', 'r', 'k' };
        file.write (header, sizeof (header));
        file.writeIntBigEndian (static_cast<int> (track.getDataSize()));
        file << track.getMemoryBlock();
        save (midiFolder, "stacked-notes.mid", file.getMemoryBlock());
    }

    //==============================================================================
    {
        QuindleAudioProcessor processor;
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        save (stateFolder, "default.state", block);

        processor.state.midiPath = "/music/song.mid";
        processor.state.sourceMidiFile = song;
        processor.state.reloadMidi (true);
        processor.state.sliceSize->setValue (2.0f);
        processor.state.sliceShift->setValue (0.5f);
        processor.state.transposeSemitones->setValue (-12.0f);
        processor.state.presetName = "Seed \"one\" & <two>";
        processor.getStateInformation (block);
        save (stateFolder, "with-song.state", block);

        processor.state.sourceMidiFile = held;
        processor.state.reloadMidi (true);
        processor.getStateInformation (block);
        save (stateFolder, "with-chord.state", block);
    }

    save (stateFolder,
          "lower-case.state",
          blockOf ("<quindle sliceSize=\"8\" midiBinaryDataString=\"77 84 104 100 0 0 0 6 0 1 0 0 1 224 0 "
                   "0\" midiBinaryDataSize=\"14\"/>"));
    save (
        stateFolder,
        "declaration.state",
        blockOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quindle presetName=\"x\"><child/></Quindle>"));
    // Numbers at the edges of what a reader can take: exponents of many digits, long runs of
    // digits, the words nan and inf, and integers beyond 32 bits.
    save (stateFolder,
          "hostile-numbers.state",
          blockOf ("<Quindle customSampleRate=\"4.41e2222222222222222222222222222222224\" "
                   "sliceBank=\"-1e-99999999999999999999\" sliceSize=\"123456789012345678901234567890\" "
                   "sliceShift=\"1e2147483648\" sliceTempo=\"-nan\" customBaseTempo=\"-INF\" "
                   "transposeSemitones=\"0.000000000000000049e-307\" useChannelSum=\"4e\" "
                   "midiBinaryDataString=\"77 84 104 100 -2147483649 99999999999999999999 0 0\" "
                   "midiBinaryDataSize=\"-2147483648\" track0=\"1e-2147483649\"/>"));
    save (stateFolder,
          "doctype.state",
          blockOf ("<!DOCTYPE q [<!ENTITY a \"b\">]><Quindle presetName=\"&a;\"/>"));

    // The block on which the framework's XML parser never finishes: a processing instruction
    // followed by text in an unclosed element (18 bytes, the length counting the zero byte).
    save (stateFolder, "instruction-then-text.state", "VC2!\x0a\0\0\0<a><?x?>a\0", 18);
    save (stateFolder,
          "instructions-in-content.state",
          blockOf ("<Quindle sliceSize=\"8\"><?p?><a/> <?q?>&amp;<b><?r?>text</b></Quindle>"));

    // A preset name of 200,000 ampersands, each written as "&amp;": 1 MB of entities.
    {
        juce::XmlElement element ("Quindle");
        element.setAttribute ("sliceSize", 8);
        element.setAttribute ("presetName", juce::String::repeatedString ("&", 200000));
        juce::MemoryBlock block;
        bf::StateBlock::write (element, block);
        save (stateFolder, "entity-heavy.state", block);
    }

    std::cout << "Seeds written to " << out.getFullPathName() << "\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: quindle_fuzz_seeds <folder>\n";
        return 2;
    }

    const juce::File out (
        juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));

    // The processor creates its data folders and temporary files: it runs in a fresh home and
    // temporary folder, with the framework started.
    return bf::test::runIsolated ([&out] { return writeSeeds (out); });
}
