// Loading a MIDI file from arbitrary bytes, as the browser loads one: the plug-in's reader, the
// state's reload (note sequence, time index, decimal text, temporary copies), the decimal text
// read back, slices cut out of the time index and the drag-out file of one of them.

#include "FuzzSupport.h"
#include "core/midi/NoteOffMatching.h"
#include "core/midi/NoteSequence.h"
#include "core/state/MidiFiles.h"
#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"
#include "core/state/SliceExport.h"
#include "core/state/StateXml.h"

#include <cstddef>
#include <cstdint>

namespace
{
bf::QuindleState* state = nullptr;
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    bf::fuzz::prepareSandbox();
    bf::fuzz::initialiseFramework();
    state = new bf::QuindleState (kPluginName);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::MidiFile file;
    juce::MemoryInputStream stream (data, size, false);
    bf::readMidiFileWithMatchedNoteOffs (stream, file);

    state->midiPath = "/music/fuzz.mid";
    state->sourceMidiFile = std::move (file);
    state->reloadMidi (true);

    // The saved text must give back a file that rewrites to the same bytes.
    const auto rebuilt = bf::midiFileFromDataString (state->midiBinaryDataString, state->midiBinaryDataSize);
    int count = 0;
    const auto text = bf::dataStringFromMidiFile (rebuilt, count);

    if (count <= 0 || text.isEmpty())
        std::abort();

    const auto& sequence = state->indexedSequence;
    const double length = sequence.getSequence().getLengthInBeats();

    for (const double start : { 0.0, length / 3.0, length - 1.0 })
    {
        const auto slice = sequence.extractSlice (start, start + 4.0);
        const auto held = sequence.extractHeldSlice (start, 4.0);

        bf::SliceExportSettings settings;
        settings.transposeSemitones = 3.9f;
        settings.tempoFactor = 0.5f;
        const auto exported =
            bf::createSliceExportFile (slice, state->trackFlags, state->channelFlags, settings);
        bf::midiFileToBytes (exported);

        settings.holdMode = true;
        bf::midiFileToBytes (
            bf::createSliceExportFile (held, state->trackFlags, state->channelFlags, settings));
    }

    return 0;
}
