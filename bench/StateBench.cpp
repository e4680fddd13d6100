// Saving and restoring the host state of an instance holding a 100 000-note file, against the
// framework's own work on the same data: writing the same element as XML, and parsing that XML
// plus reading the MIDI bytes with juce::MidiFile::readFrom. The counter vs_juce is each
// operation's time divided by the framework's, run alternately in the same loop (goal: at most 3).

#include "BenchEnvironment.h"
#include "plugin/QuindleAudioProcessor.h"
#include "core/state/StateBlock.h"
#include "core/state/StateXml.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
constexpr int kTracks = 16;
constexpr int kNotesPerTrack = 6250; // 100 000 notes in all
constexpr int kTicksPerQuarter = 960;

/** A type-1 file of 16 tracks, one channel each, every track a line of overlapping notes. */
juce::MidiFile makeLargeFile()
{
    juce::Random random (1707);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (kTicksPerQuarter);

    for (int t = 0; t < kTracks; ++t)
    {
        juce::MidiMessageSequence track;
        track.addEvent (juce::MidiMessage::textMetaEvent (3, "Voice " + juce::String (t + 1)));

        for (int i = 0; i < kNotesPerTrack; ++i)
        {
            const auto on = i * kTicksPerQuarter / 2 + random.nextInt (kTicksPerQuarter / 8);
            const auto length = kTicksPerQuarter / 8 + random.nextInt (kTicksPerQuarter);
            const auto note = 30 + (i * 5 + t * 3) % 70;
            track.addEvent (
                juce::MidiMessage::noteOn (t + 1, note, (juce::uint8) (40 + i % 80)).withTimeStamp (on));
            track.addEvent (juce::MidiMessage::noteOff (t + 1, note).withTimeStamp (on + length));
        }

        track.sort();
        track.updateMatchedPairs();
        file.addTrack (track);
    }

    return file;
}

/** An instance holding the large file (in the benchmarks' own home, settings and temporary folder),
    the block it saves, and the framework-side inputs: the same element, its XML text, the file's
    bytes. Made after the sandbox, so the instance is destroyed before the sandbox is removed. */
struct StateFixture
{
    StateFixture()
    {
        bf::bench::prepareEnvironment();

        processor = std::make_unique<QuindleAudioProcessor>();
        auto& state = processor->state;
        state.midiPath = "/music/large.mid";
        state.sourceMidiFile = makeLargeFile();
        state.reloadMidi (true);
        processor->getStateInformation (block);

        element = std::make_unique<juce::XmlElement> (state.createStateXml());
        xmlText = element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());

        juce::MemoryOutputStream out;
        state.sourceMidiFile.writeTo (out, 1);
        midiBytes = out.getMemoryBlock();
    }

    std::unique_ptr<QuindleAudioProcessor> processor;
    juce::MemoryBlock block;
    std::unique_ptr<juce::XmlElement> element;
    juce::String xmlText;
    juce::MemoryBlock midiBytes;
};

StateFixture& getFixture()
{
    static StateFixture fixture;
    return fixture;
}

void juceWrite()
{
    juce::MemoryOutputStream out;
    getFixture().element->writeTo (out, juce::XmlElement::TextFormat().singleLine().withoutHeader());
    benchmark::DoNotOptimize (out.getDataSize());
}

void juceParseAndReadFrom()
{
    auto xml = juce::parseXML (getFixture().xmlText);
    benchmark::DoNotOptimize (xml.get());

    juce::MidiFile file;
    juce::MemoryInputStream in (getFixture().midiBytes, false);
    file.readFrom (in, true);
    benchmark::DoNotOptimize (file.getNumTracks());
}

/** Runs the work once per iteration, and the framework's counterpart right before it (outside the
    timed part), so that both see the same machine load; vs_juce is the ratio of their total times. */
template <typename Work, typename Baseline>
void timeAgainst (benchmark::State& state, Work&& work, Baseline&& baseline)
{
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, theirs = 0.0;

    for (auto _ : state)
    {
        state.PauseTiming();
        const auto baselineStart = Clock::now();
        baseline();
        theirs += std::chrono::duration<double> (Clock::now() - baselineStart).count();
        state.ResumeTiming();

        const auto start = Clock::now();
        work();
        ours += std::chrono::duration<double> (Clock::now() - start).count();
    }

    state.counters["vs_juce"] = ours / theirs;
    state.counters["block_MB"] = static_cast<double> (getFixture().block.getSize()) / 1.0e6;
    state.counters["notes"] = getFixture().processor->state.indexedSequence.getSequence().getNumNotes();
}

//==============================================================================
/** The host's save: the state element and its block. */
void StateSave (benchmark::State& state)
{
    auto& fixture = getFixture();

    timeAgainst (
        state,
        [&]
        {
            juce::MemoryBlock block;
            fixture.processor->getStateInformation (block);
            benchmark::DoNotOptimize (block.getData());
        },
        juceWrite);
}

/** The host's restore: reset, block decoded, element applied (the MIDI file rebuilt from its
    decimal text, indexed, its rewrite and copies written), the engine reloaded. */
void StateRestore (benchmark::State& state)
{
    auto& fixture = getFixture();

    timeAgainst (
        state,
        [&]
        { fixture.processor->setStateInformation (fixture.block.getData(), (int) fixture.block.getSize()); },
        juceParseAndReadFrom);
}

//==============================================================================
// Where a restore's time goes: the block decoded and parsed, the MIDI file rebuilt from its decimal
// text (the text read into bytes, then the framework's reader), and the state's reload of the file
// (note sequence and index, its rewrite, the decimal text and the temporary files).

void StateRestorePartDecodeBlock (benchmark::State& state)
{
    const auto& block = getFixture().block;

    for (auto _ : state)
        benchmark::DoNotOptimize (bf::StateBlock::read (block.getData(), (int) block.getSize()));
}

void StateRestorePartMidiFromText (benchmark::State& state)
{
    const auto& midiState = getFixture().processor->state;

    for (auto _ : state)
        benchmark::DoNotOptimize (
            bf::midiFileFromDataString (midiState.midiBinaryDataString, midiState.midiBinaryDataSize));
}

void StateRestorePartReloadMidi (benchmark::State& state)
{
    auto& midiState = getFixture().processor->state;

    for (auto _ : state)
        midiState.reloadMidi (false);
}

void StateJuceXmlWrite (benchmark::State& state)
{
    for (auto _ : state)
        juceWrite();
}

void StateJuceXmlParseAndReadFrom (benchmark::State& state)
{
    for (auto _ : state)
        juceParseAndReadFrom();
}
} // namespace

BENCHMARK (StateJuceXmlWrite)->Unit (benchmark::kMillisecond);
BENCHMARK (StateSave)->Unit (benchmark::kMillisecond);
BENCHMARK (StateJuceXmlParseAndReadFrom)->Unit (benchmark::kMillisecond);
BENCHMARK (StateRestore)->Unit (benchmark::kMillisecond);
BENCHMARK (StateRestorePartDecodeBlock)->Unit (benchmark::kMillisecond);
BENCHMARK (StateRestorePartMidiFromText)->Unit (benchmark::kMillisecond);
BENCHMARK (StateRestorePartReloadMidi)->Unit (benchmark::kMillisecond);
