// Saving and restoring the host state of an instance holding a 100 000-note file, against the
// framework's own work on the same data: writing the same element as XML, and parsing that XML
// plus reading the MIDI bytes with juce::MidiFile::readFrom. The counter vs_juce is each
// operation's time divided by the framework's, run alternately in the same loop (goal: at most 3).
// Then the restore of a block whose one long attribute is all entities, against a block of the same
// size whose attribute is plain letters (counter vs_plain; goal: at most 3).

#include "BenchEnvironment.h"
#include "core/state/StateBlock.h"
#include "core/state/StateXml.h"
#include "plugin/QuindleAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <utility>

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

/** Runs the work once per iteration, and the baseline right before it (outside the timed part), so
    that both see the same machine load; gives the ratio of their total times. */
template <typename Work, typename Baseline>
double ratioAgainst (benchmark::State& state, Work&& work, Baseline&& baseline)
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

    return ours / theirs;
}

/** ratioAgainst the framework's counterpart, as the counter vs_juce, with the fixture's size. */
template <typename Work, typename Baseline>
void timeAgainst (benchmark::State& state, Work&& work, Baseline&& baseline)
{
    state.counters["vs_juce"] = ratioAgainst (state, work, baseline);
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

//==============================================================================
// A block of one long attribute: the preset name as the state writer writes it. A name of N
// ampersands is written as N entities "&amp;" (5 N bytes of text); the plain block holds a name of
// 5 N letters, so both blocks have the same size.

juce::MemoryBlock makeLongNameBlock (const juce::String& presetName)
{
    juce::XmlElement element ("Quindle");
    element.setAttribute ("presetName", presetName);
    juce::MemoryBlock block;
    bf::StateBlock::write (element, block);
    return block;
}

/** The two blocks for one count of entities, made once per count. */
const std::pair<juce::MemoryBlock, juce::MemoryBlock>& getLongNameBlocks (int entities)
{
    static std::map<int, std::pair<juce::MemoryBlock, juce::MemoryBlock>> blocks;
    auto found = blocks.find (entities);

    if (found == blocks.end())
    {
        auto entityBlock = makeLongNameBlock (juce::String::repeatedString ("&", entities));
        auto plainBlock = makeLongNameBlock (juce::String::repeatedString ("a", 5 * entities));
        jassert (entityBlock.getSize() == plainBlock.getSize());
        found =
            blocks.emplace (entities, std::make_pair (std::move (entityBlock), std::move (plainBlock))).first;
    }

    return found->second;
}

/** An instance of its own for these restores, made after the benchmarks' sandbox. */
QuindleAudioProcessor& getLongNameProcessor()
{
    bf::bench::prepareEnvironment();
    static QuindleAudioProcessor processor;
    return processor;
}

/** The host's restore of the entity block, against the plain block of the same size (vs_plain). */
void StateRestoreEntityHeavy (benchmark::State& state)
{
    const auto& [entityBlock, plainBlock] = getLongNameBlocks (static_cast<int> (state.range (0)));
    auto& processor = getLongNameProcessor();
    const auto restore = [&processor] (const juce::MemoryBlock& block)
    { processor.setStateInformation (block.getData(), (int) block.getSize()); };

    state.counters["vs_plain"] = ratioAgainst (
        state, [&] { restore (entityBlock); }, [&] { restore (plainBlock); });
    state.counters["block_MB"] = static_cast<double> (entityBlock.getSize()) / 1.0e6;

    if (processor.state.presetName.length() != state.range (0))
        state.SkipWithError ("the preset name did not restore");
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
// 3.2 MB and 10 MB blocks.
BENCHMARK (StateRestoreEntityHeavy)
    ->ArgName ("entities")
    ->Arg (640000)
    ->Arg (2000000)
    ->Unit (benchmark::kMillisecond);
