#include "tests/host/HostChecks.h"

#include "tests/ConditionWait.h"
#include "tests/host/BlockRunner.h"
#include "tests/host/FixtureSong.h"
#include "tests/host/FormatState.h"
#include "tests/host/SlicePlayback.h"
#include "tests/host/StateBlockText.h"
#include "tests/host/Vst2Effect.h"
#include "tests/host/Vst3ClassId.h"

namespace bf::host
{

std::unique_ptr<juce::AudioPluginInstance> CheckContext::create (const LoadedPlugin& which,
                                                                 double sampleRate,
                                                                 int blockSize,
                                                                 CheckReport& report) const
{
    juce::String error;
    auto instance = session.createInstance (which, sampleRate, blockSize, error);

    if (instance == nullptr)
        report.fail ("could not create an instance at " + juce::String (sampleRate) + " Hz: " + error);

    return instance;
}

namespace
{
//==============================================================================
// What the deliverables must present.
constexpr const char* expectedName = "Quindle";
constexpr const char* expectedVendor = "Brightfen Inc.";
constexpr const char* expectedVersion = "1.0.0";
constexpr juce::int32 expectedVersionCode = 0x10000;
constexpr int expectedOutputChannels = 2;

juce::uint32 expectedVst2Id() { return fourCharCode ("Qdl5"); }

//==============================================================================
/** Totals of a run of blocks. */
struct RunTotals
{
    int blocks = 0;
    juce::int64 samples = 0;
    int eventsIn = 0;
    int eventsOut = 0;
    juce::StringArray audioSeen; // "untouched" and/or "silent"
};

/** Processes blocks of the given sizes (cycling through them until `totalSamples` have passed)
    with the script's notes, and records every block that lets MIDI out or changes the audio.
    With no file loaded the plug-in has nothing to play: the host must get no MIDI back (its
    own notes never pass through) and the buffer stays untouched or silent. */
RunTotals expectNothingOut (BlockRunner& runner,
                            const std::vector<int>& blockSizes,
                            juce::int64 totalSamples,
                            const NoteScript& script,
                            const juce::String& where,
                            CheckReport& report)
{
    RunTotals totals;
    int reported = 0;
    constexpr int maxReported = 3;

    for (size_t i = 0; totals.samples < totalSamples; ++i)
    {
        const auto size = blockSizes[i % blockSizes.size()];
        const auto blockStart = runner.getPosition();
        const auto result = runner.process (size, script);

        ++totals.blocks;
        totals.samples += size;
        totals.eventsIn += result.midiEventsIn;
        totals.eventsOut += result.midiOut.getNumEvents();
        totals.audioSeen.addIfNotAlreadyThere (toString (result.audio));

        const auto blockName =
            where + ", block of " + juce::String (size) + " at sample " + juce::String (blockStart);

        if (!result.midiOut.isEmpty() && reported++ < maxReported)
        {
            const auto first = *result.midiOut.begin();
            report.fail (blockName + ": " + juce::String (result.midiOut.getNumEvents())
                         + " MIDI events came out, first: " + first.getMessage().getDescription());
        }

        if (result.audio == AudioResult::changed && reported++ < maxReported)
            report.fail (blockName + ": the audio changed (peak " + juce::String (result.peak) + ")");
    }

    if (reported > maxReported)
        report.fail (where + ": " + juce::String (reported - maxReported) + " more faulty blocks");

    return totals;
}

juce::String describe (const RunTotals& totals)
{
    return juce::String (totals.blocks) + " blocks, " + juce::String (totals.eventsIn) + " MIDI events in, "
           + juce::String (totals.eventsOut) + " out, audio " + totals.audioSeen.joinIntoString ("/");
}

/** The plug-in's own bytes in an instance's state, with every wrapping fault reported. */
std::optional<juce::MemoryBlock> pluginBytesOf (const LoadedPlugin& plugin,
                                                juce::AudioPluginInstance& instance,
                                                const juce::String& which,
                                                CheckReport& report)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    juce::StringArray problems;
    auto bytes = pluginBytesFromHostState (plugin.kind, hostState, problems);

    for (const auto& problem : problems)
        report.fail (which + ": " + problem);

    if (!bytes.has_value() && problems.isEmpty())
        report.fail (which + ": the state holds no plug-in bytes");

    return bytes;
}

void restore (juce::AudioPluginInstance& instance, const juce::MemoryBlock& hostState)
{
    instance.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

// A new instance saves no MIDI text until its first restore, which rewrites the (empty) MIDI file
// and keeps its bytes; from then on a save and a restore give the same bytes. A state loaded by a
// host has always been through one restore, so the round-trip checks start from there.
void restoreOwnState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    restore (instance, state);
}

void expectSameBytes (const juce::MemoryBlock& expected,
                      const juce::MemoryBlock& actual,
                      const juce::String& what,
                      CheckReport& report)
{
    const auto at = firstDifference (expected, actual);

    if (at < 0)
        return;

    auto message = what + " differ from byte " + juce::String (at) + ": expected " + describeBytes (expected)
                   + ", got " + describeBytes (actual);

    // A length field differs first when text was added or lost; show where the text parts.
    const auto textAt = firstDifference (expected, actual, at + 8);

    if (textAt >= 0)
        message << "; first difference after byte " << (at + 8) << " at byte " << textAt << ": expected \""
                << excerpt (expected, textAt - 24, 64) << "\", got \"" << excerpt (actual, textAt - 24, 64)
                << "\"";

    report.fail (message);
}

//==============================================================================
void checkIdentity (const CheckContext& context, CheckReport& report)
{
    const auto& plugin = *context.plugin;
    const auto& description = plugin.description;

    report.expect (description.manufacturerName == expectedVendor,
                   "vendor is \"" + description.manufacturerName + "\"");
    report.expect (description.isInstrument, "not flagged as an instrument");

    if (plugin.kind == PluginKind::vst3)
    {
        report.expect (description.name == expectedName, "name is \"" + description.name + "\"");
        report.expect (description.version == expectedVersion, "version is \"" + description.version + "\"");

        const auto categories = juce::StringArray::fromTokens (description.category, "|", {});
        report.expect (categories.contains ("Instrument") && categories.contains ("Synth"),
                       "sub-categories are \"" + description.category + "\", expected Instrument and Synth");
    }
    else
    {
        // A VST2 plug-in names itself through its effect name; many hosts list it by its file
        // name instead, so the library carries the product name too.
        report.expect (description.descriptiveName == expectedName,
                       "effect name is \"" + description.descriptiveName + "\"");
        report.expect (plugin.file.getFileNameWithoutExtension() == expectedName,
                       "the library is named " + plugin.file.getFileName()
                           + ": hosts that list VST2 plug-ins by file show \""
                           + plugin.file.getFileNameWithoutExtension() + "\"");

        // JUCE's host shows the VST2 version code 0x10000 as four numbers.
        report.expect (description.version == "1.0.0.0", "version is \"" + description.version + "\"");
        report.expect (description.category.containsIgnoreCase ("synth"),
                       "category is \"" + description.category + "\", expected a synth");
    }
}

void checkClassIds (const CheckContext& context, CheckReport& report)
{
    const auto& plugin = *context.plugin;
    const auto& description = plugin.description;

    if (plugin.kind == PluginKind::vst2)
    {
        report.expect ((juce::uint32) description.uniqueId == expectedVst2Id(),
                       "VST2 unique ID is " + hex32 ((juce::uint32) description.uniqueId)
                           + ", expected 'Qdl5' (" + hex32 (expectedVst2Id()) + ")");

        if (auto instance = context.create (plugin, 44100.0, 512, report))
        {
            juce::MemoryBlock state;
            instance->getStateInformation (state);
            juce::StringArray problems;

            if (const auto bank = Vst2ChunkBank::parse (state, problems))
            {
                report.expect (bank->fxId == expectedVst2Id(),
                               "the state bank names the plug-in " + hex32 (bank->fxId));
                report.expect (bank->fxVersion == expectedVersionCode,
                               "the state bank gives version " + hex32 ((juce::uint32) bank->fxVersion));
            }

            for (const auto& problem : problems)
                report.fail ("state bank: " + problem);
        }

        return;
    }

    // The VST3 classes must carry the IDs derived from the VST2 identity, so that a host that
    // knows the VST2 plug-in takes the VST3 one as its replacement.
    const auto component = classIdReplacingVst2 (expectedVst2Id(), expectedName, false);
    const auto controller = classIdReplacingVst2 (expectedVst2Id(), expectedName, true);
    report.note ("expected processor class " + toHex (component) + ", controller class "
                 + toHex (controller));

    report.expect (description.uniqueId == descriptionUniqueIdFor (component),
                   "processor class ID does not derive from the VST2 ID (description uniqueId "
                       + hex32 ((juce::uint32) description.uniqueId) + ", expected "
                       + hex32 ((juce::uint32) descriptionUniqueIdFor (component)) + ")");
    report.expect (description.deprecatedUid == descriptionDeprecatedUidFor (component),
                   "processor class ID does not derive from the VST2 ID (description deprecatedUid "
                       + hex32 ((juce::uint32) description.deprecatedUid) + ", expected "
                       + hex32 ((juce::uint32) descriptionDeprecatedUidFor (component)) + ")");

    if (auto instance = context.create (plugin, 44100.0, 512, report))
    {
        const auto reported = queryControllerClassId (*instance);

        if (report.expect (reported.has_value(), "the component names no controller class"))
            report.expect (*reported == controller, "controller class is " + toHex (*reported));
    }
}

void checkMidiAndChannels (const CheckContext& context, CheckReport& report)
{
    const auto& description = context.plugin->description;
    report.expect (description.numInputChannels == 0,
                   "description lists " + juce::String (description.numInputChannels) + " input channels");
    report.expect (description.numOutputChannels == expectedOutputChannels,
                   "description lists " + juce::String (description.numOutputChannels) + " output channels");

    auto instance = context.create (*context.plugin, 48000.0, 512, report);

    if (instance == nullptr)
        return;

    report.expect (instance->acceptsMidi(), "does not accept MIDI");
    report.expect (instance->producesMidi(), "does not produce MIDI");
    report.expect (!instance->isMidiEffect(), "reports itself as a MIDI effect");

    if (context.plugin->kind == PluginKind::vst2)
    {
        // Hosts ask a VST2 plug-in how many MIDI channels it takes and sends: all sixteen.
        if (const auto channels = queryVst2MidiChannels (*instance))
            report.expect (channels->inputs == 16 && channels->outputs == 16,
                           "reports " + juce::String (channels->inputs) + " MIDI input and "
                               + juce::String (channels->outputs) + " MIDI output channels to hosts");
    }

    report.expect (instance->getTotalNumInputChannels() == 0,
                   "has " + juce::String (instance->getTotalNumInputChannels()) + " input channels");
    report.expect (instance->getMainBusNumOutputChannels() == expectedOutputChannels,
                   "main output has " + juce::String (instance->getMainBusNumOutputChannels()) + " channels");

    const auto layoutWith = [&instance] (const juce::AudioChannelSet& output)
    {
        auto layout = instance->getBusesLayout();
        layout.getChannelSet (false, 0) = output;
        return layout;
    };

    if (report.expect (instance->getBusCount (false) >= 1, "has no output bus"))
    {
        report.expect (instance->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::stereo())),
                       "refuses a stereo output");
        report.expect (instance->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::mono())),
                       "refuses a mono output");
        report.expect (
            !instance->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::create5point1())),
            "accepts a 5.1 output");
    }
}

void checkRatesAndBlockSizes (const CheckContext& context, CheckReport& report)
{
    struct Run
    {
        int maxBlockSize;
        std::vector<int> blockSizes;
    };

    // Hosts prepare with one maximum and then send any size up to it, odd ones included.
    const std::vector<Run> runs{
        { 1024, { 64, 1024, 333, 127, 512, 65, 1000, 256, 999, 97, 768, 1023 } },
        { 64, { 64, 63, 1, 64, 17, 33 } },
        { 1024, { 1024 } },
        { 333, { 333, 111, 332 } },
    };

    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        auto instance = context.create (*context.plugin, sampleRate, 1024, report);

        if (instance == nullptr)
            continue;

        const auto seconds = (juce::int64) sampleRate; // one second of audio per run
        const auto script = NoteScript::playing (seconds);

        for (const auto& run : runs)
        {
            const auto where =
                juce::String (sampleRate, 0) + " Hz, max block " + juce::String (run.maxBlockSize);
            BlockRunner runner (*instance, sampleRate, run.maxBlockSize);
            const auto totals = expectNothingOut (runner, run.blockSizes, seconds, script, where, report);

            report.expect (totals.eventsIn > 0, where + ": no notes reached the plug-in");
            report.note (where + ": " + describe (totals));
        }
    }
}

void checkRecreate (const CheckContext& context, CheckReport& report)
{
    // Hosts create and destroy instances all the time, often with several alive at once (one per
    // track): keep up to three alive while creating twenty.
    struct Live
    {
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<BlockRunner> runner;
    };

    constexpr int creations = 20;
    constexpr size_t maxAlive = 3;
    const double rates[] = { 44100.0, 48000.0, 96000.0 };
    const int blockSizes[] = { 64, 512, 1024, 333 };

    std::vector<Live> alive;
    int created = 0;

    for (int i = 0; i < creations; ++i)
    {
        const auto rate = rates[i % 3];
        const auto blockSize = blockSizes[i % 4];
        Live live;
        live.instance = context.create (*context.plugin, rate, blockSize, report);

        if (live.instance == nullptr)
            continue;

        ++created;
        live.runner = std::make_unique<BlockRunner> (*live.instance, rate, blockSize);
        expectNothingOut (*live.runner,
                          { blockSize },
                          (juce::int64) blockSize * 4,
                          NoteScript().hold (1, 60, 100, 0, blockSize * 2).hold (2, 64, 90, 3, 1),
                          "instance " + juce::String (i + 1),
                          report);
        alive.push_back (std::move (live));

        if (alive.size() > maxAlive)
        {
            alive.front().runner.reset();
            alive.front().instance.reset();
            alive.erase (alive.begin());
            HostSession::settle (5);
        }
    }

    for (auto& live : alive)
    {
        live.runner.reset();
        live.instance.reset();
    }

    HostSession::settle (20);
    report.expect (created == creations,
                   "only " + juce::String (created) + " of " + juce::String (creations)
                       + " instances were created");
    report.note (juce::String (created) + " instances created, processed and destroyed");
}

void checkStateRoundTrip (const CheckContext& context, CheckReport& report)
{
    const auto& plugin = *context.plugin;
    auto first = context.create (plugin, 48000.0, 512, report);
    auto second = context.create (plugin, 48000.0, 512, report);

    if (first == nullptr || second == nullptr)
        return;

    restoreOwnState (*first);

    juce::MemoryBlock saved;
    {
        BlockRunner runner (*first, 48000.0, 512);
        runner.process (512, NoteScript().hold (1, 60, 100, 10, 100));
        first->getStateInformation (saved);
    }

    const auto pluginBytes = pluginBytesOf (plugin, *first, "saved state", report);

    if (pluginBytes.has_value())
        report.note ("host state " + juce::String ((juce::int64) saved.getSize()) + " bytes, plug-in state "
                     + describeBytes (*pluginBytes));

    // Restored into another instance and saved again, the state must come back byte for byte.
    restore (*second, saved);
    juce::MemoryBlock again;
    second->getStateInformation (again);
    expectSameBytes (saved, again, "host state bytes after a restore into a new instance", report);

    // The same through the instance that saved it.
    restore (*first, saved);
    juce::MemoryBlock own;
    first->getStateInformation (own);
    expectSameBytes (saved, own, "host state bytes after a restore into the same instance", report);

    // A restored instance still plays as before.
    BlockRunner runner (*second, 48000.0, 512);
    expectNothingOut (runner, { 512 }, 48000, NoteScript::playing (48000), "after the restore", report);
}

void checkVst3BankWrapping (const CheckContext& context, CheckReport& report)
{
    const auto& plugin = *context.plugin;
    auto source = context.create (plugin, 48000.0, 512, report);
    auto target = context.create (plugin, 48000.0, 512, report);

    if (source == nullptr || target == nullptr)
        return;

    restoreOwnState (*source);

    juce::MemoryBlock hostState;
    source->getStateInformation (hostState);
    const auto componentBytes = Vst3ComponentState::fromHostState (hostState);

    if (!report.expect (componentBytes.has_value(), "the host state holds no component state"))
        return;

    // What the VST3 wrapper writes: header, bank fields and chunk at their places.
    juce::StringArray problems;
    const auto written = Vst3ComponentState::parse (*componentBytes, problems);

    for (const auto& problem : problems)
        report.fail ("written state: " + problem);

    if (!written.has_value())
        return;

    report.expect (written->fxId == expectedVst2Id(), "the bank names the plug-in " + hex32 (written->fxId));
    report.expect (written->fxVersion == expectedVersionCode,
                   "the bank gives version " + hex32 ((juce::uint32) written->fxVersion));
    report.expect (!written->bypassed, "a new instance is saved as bypassed");
    report.expect (written->privateBypass == std::optional<bool> (false),
                   "JUCE's private data with the bypass flag is missing from the end of the chunk");

    // What the VST3 wrapper reads: a state whose chunk ends in JUCE's private data with the
    // bypass flag set. The flag only arrives when the wrapper finds the chunk's size at byte 156
    // and the chunk at byte 160; the plug-in's bytes must come back unchanged.
    auto crafted = *written;
    crafted.bypassed = true;
    crafted.privateBypass = true;
    restore (*target, Vst3ComponentState::replaceInHostState (hostState, crafted.write()));

    juce::MemoryBlock restoredState;
    target->getStateInformation (restoredState);
    const auto restoredComponent = Vst3ComponentState::fromHostState (restoredState);
    problems.clear();
    const auto restored = restoredComponent.has_value()
                              ? Vst3ComponentState::parse (*restoredComponent, problems)
                              : std::nullopt;

    for (const auto& problem : problems)
        report.fail ("state after the restore: " + problem);

    if (!report.expect (restored.has_value(), "no readable component state after the restore"))
        return;

    report.expect (restored->bypassed && restored->privateBypass == std::optional<bool> (true),
                   "the bypass flag at the end of the restored chunk was lost: the wrapper read the chunk "
                   "from the wrong place");
    expectSameBytes (written->pluginBytes, restored->pluginBytes, "plug-in bytes after the restore", report);
}

void checkVst2SpeakerArrangement (const CheckContext& context, CheckReport& report)
{
    // JUCE's VST2 code allocates arrangements for eight inline speakers and writes them as such;
    // a declaration with fewer makes every layout change write past its allocation.
    const auto layout = getVst2ArrangementLayout();

    if (!report.expect (
            layout.holdsEightSpeakers(),
            "the VST2 headers declare an arrangement of " + juce::String ((int) layout.arrangementSize)
                + " bytes, too small for eight speakers of " + juce::String ((int) layout.speakerSize)
                + " bytes: layout changes would corrupt the heap"))
        return;

    auto instance = context.create (*context.plugin, 48000.0, 512, report);

    if (instance == nullptr)
        return;

    struct Expected
    {
        juce::AudioChannelSet set;
        int type;
    };

    const Expected layouts[] = { { juce::AudioChannelSet::stereo(), vst2StereoType() },
                                 { juce::AudioChannelSet::mono(), vst2MonoType() } };

    // Switch layouts repeatedly: each switch has the host send the arrangement and the plug-in
    // copy it, and each query has the plug-in allocate and fill its answer.
    for (int round = 0; round < 10 && !report.hasFailed(); ++round)
    {
        for (const auto& expected : layouts)
        {
            const auto name = expected.set.getDescription();
            BlockRunner runner (*instance, 48000.0, 512, expected.set);
            report.expect (instance->getChannelLayoutOfBus (false, 0) == expected.set,
                           name + ": the host could not set this output layout, the main output is "
                               + instance->getChannelLayoutOfBus (false, 0).getDescription());
            expectNothingOut (
                runner, { 512, 100 }, 1024, NoteScript().hold (1, 60, 100, 0, 600), name, report);

            const auto answer = queryVst2OutputArrangement (*instance);

            if (!report.expect (answer.has_value(), name + ": the plug-in gives no speaker arrangement"))
                break;

            report.expect (answer->type == expected.type && answer->numChannels == expected.set.size()
                               && answer->speakerTypes.size() == expected.set.size(),
                           name + ": the plug-in reports arrangement type " + juce::String (answer->type)
                               + " with " + juce::String (answer->numChannels) + " channels");
        }
    }
}

void checkCrossFormatState (const CheckContext& context, CheckReport& report)
{
    auto vst3 = context.create (*context.vst3, 48000.0, 512, report);
    auto vst2 = context.create (*context.vst2, 48000.0, 512, report);

    if (vst3 == nullptr || vst2 == nullptr)
        return;

    restoreOwnState (*vst3);
    restoreOwnState (*vst2);

    juce::MemoryBlock vst3State, vst2State;
    vst3->getStateInformation (vst3State);
    vst2->getStateInformation (vst2State);

    juce::StringArray problems;
    const auto component = Vst3ComponentState::fromHostState (vst3State);
    const auto vst3Parsed =
        component.has_value() ? Vst3ComponentState::parse (*component, problems) : std::nullopt;
    const auto vst2Parsed = Vst2ChunkBank::parse (vst2State, problems);

    for (const auto& problem : problems)
        report.fail (problem);

    if (!vst3Parsed.has_value() || !vst2Parsed.has_value())
        return;

    // The VST3 plug-in's bytes, restored by the VST2 plug-in, come back unchanged.
    auto bank = *vst2Parsed;
    bank.pluginBytes = vst3Parsed->pluginBytes;
    restore (*vst2, bank.write());

    if (const auto back = pluginBytesOf (*context.vst2, *vst2, "VST2 after a VST3 state", report))
        expectSameBytes (vst3Parsed->pluginBytes, *back, "VST3 plug-in bytes restored in the VST2", report);

    // And the other way round.
    auto wrapped = *vst3Parsed;
    wrapped.pluginBytes = vst2Parsed->pluginBytes;
    restore (*vst3, Vst3ComponentState::replaceInHostState (vst3State, wrapped.write()));

    if (const auto back = pluginBytesOf (*context.vst3, *vst3, "VST3 after a VST2 state", report))
        expectSameBytes (vst2Parsed->pluginBytes, *back, "VST2 plug-in bytes restored in the VST3", report);
}

//==============================================================================
// A MIDI file in the state, played through the real wrappers. The host builds the state itself
// (the file as decimal text in the plug-in's element and block), restores it and holds keys; the
// MIDI that comes out must be the slices of the file as the host's tempo plays them.

constexpr double playSampleRate = 48000.0;
constexpr int playMaxBlock = 1024;
constexpr juce::int64 playLeadIn = 12000;

/** The check song in a state, and a performance on it. */
struct Performance
{
    FixtureSong song;
    StateSettings settings;
    SliceSettings slicing;
    std::vector<KeyHold> keys;
    std::vector<int> blockSizes;
    juce::int64 length = 0;      // samples from the start of the run
    juce::int64 lastRelease = 0; // nothing may come out after this sample
    juce::MemoryBlock stateBlock;
    ExpectedMidi expected;
};

const Performance& getPerformance()
{
    static const Performance performance = []
    {
        Performance p;
        p.song = makeCheckSong();

        // A slice size other than the default and a switched-off channel show that the restored
        // settings are the ones that play; the path is one of another machine.
        p.settings.midiFile = p.song.toFileBytes();
        p.settings.midiPath = "/nonexistent/Brightfen/Host fixture.mid";
        p.settings.presetName = "Host fixture";
        p.settings.sliceSize = 2.0;
        p.settings.internalSound = true;
        p.settings.channels[0] = p.settings.channels[1] = p.settings.channels[9] = true; // 1, 2, 10; not 3

        p.slicing.sliceSize = p.settings.sliceSize;
        p.slicing.channels = p.settings.channels;
        p.slicing.bpm = 140.0; // not the plug-in's fallback of 120: the host's tempo must be the one used
        p.slicing.sampleRate = playSampleRate;

        // 16 beats in slices of 2: slots 0 to 8, key k plays slot k modulo 9, slot 0 plays nothing.
        // The presses and releases lie off the file's sixteenth grid, away from any note's edge.
        p.keys = {
            { 1, 100, 13000, 120000, 1 },  // slice [0, 2), looped more than twice
            { 60, 45, 130000, 170000, 5 }, // slot 6: slice [10, 12), from another input channel
            { 2, 80, 150000, 200000, 1 },  // pressed while 60 is held: [2, 4) takes over and
                                           // keeps playing when 60 is released
            { 0, 90, 210000, 230000, 1 },  // slot 0: nothing
            { 3, 127, 240000, 270000, 1 }, // [4, 6) ...
            { 9, 70, 260000, 280000, 1 },  // ... cut by a key without a slice
        };
        p.blockSizes = { 512, 1024, 333, 64, 777 };
        p.lastRelease = 280000;
        p.length = p.lastRelease + 24000;
        p.stateBlock = StateBlockText::makeBlock (p.settings);
        p.expected = expectedOutput (p.song, p.slicing, p.keys);
        return p;
    }();

    return performance;
}

/** Restores the plug-in's own bytes into an instance, wrapped the way its format wraps them. */
bool restorePluginBytes (const LoadedPlugin& plugin,
                         juce::AudioPluginInstance& instance,
                         const juce::MemoryBlock& pluginBytes,
                         CheckReport& report)
{
    juce::MemoryBlock current;
    instance.getStateInformation (current);

    juce::StringArray problems;
    const auto wrapped = withPluginBytes (plugin.kind, current, pluginBytes, problems);

    for (const auto& problem : problems)
        report.fail (plugin.getKindName() + " state wrapping: " + problem);

    if (!wrapped.has_value())
        return false;

    restore (instance, *wrapped);
    return true;
}

/** Plays the performance on an instance that holds the check song, compares the MIDI that comes
    out with the slices of the song and returns it. */
std::vector<TimedMidi>
    playPerformance (juce::AudioPluginInstance& instance, const juce::String& where, CheckReport& report)
{
    const auto& p = getPerformance();
    BlockRunner runner (instance, playSampleRate, playMaxBlock);
    runner.getTransport().bpm = p.slicing.bpm;

    // The processor takes the host's tempo from the positions of the blocks it has seen, on its
    // 33 ms timer: play blocks without keys, a few at a time, and give the timer time to run in
    // between, as the host's message loop would while it plays. The time is counted in ticks of a
    // timer of the host's of the same period.
    constexpr int leadInRounds = 4;

    for (int round = 0; round < leadInRounds; ++round)
    {
        const auto leadIn = capturePlayback (runner, {}, playLeadIn / leadInRounds, { 512 });

        if (!leadIn.midi.empty())
            report.fail (where + ": MIDI came out before any key was pressed, first: "
                         + describe (leadIn.midi.front()));

        report.expect (test::waitForTimerTicks (33, 3), where + ": the host's timer did not tick");
    }

    auto capture = capturePlayback (runner, scriptOf (p.keys), p.length - playLeadIn, p.blockSizes);
    compareOutput (p.expected, capture.midi, p.lastRelease, where, report);

    report.expect (capture.blocksWithSound > 0 && capture.peak > 0.01f,
                   where + ": internal sound is on, but the preview synthesiser made no sound (peak "
                       + juce::String (capture.peak) + ")");
    report.expect (capture.peak <= 1.0f,
                   where + ": the preview reached a peak of " + juce::String (capture.peak));

    const auto after = runner.process (512, {});
    report.expect (after.audio == AudioResult::silent,
                   where + ": a block well after the last release is " + toString (after.audio)
                       + ", not silent");
    return capture.midi;
}

/** The plug-in bytes an instance saves, read as the plug-in's state block: the layout must be
    right and the MIDI file must be the check song. */
std::optional<juce::MemoryBlock>
    savedPluginBytes (const LoadedPlugin& plugin, juce::AudioPluginInstance& instance, CheckReport& report)
{
    const auto which = plugin.getKindName() + " saved state";
    auto bytes = pluginBytesOf (plugin, instance, which, report);

    if (!bytes.has_value())
        return std::nullopt;

    juce::StringArray problems;
    const auto element = StateBlockText::readBlock (*bytes, problems);

    if (element != nullptr)
    {
        const auto& p = getPerformance();
        report.expect (element->getDoubleAttribute ("sliceSize") == p.settings.sliceSize,
                       which + ": sliceSize is " + element->getStringAttribute ("sliceSize"));
        report.expect (element->getStringAttribute ("presetName") == p.settings.presetName,
                       which + ": presetName is \"" + element->getStringAttribute ("presetName") + "\"");

        for (int channel = 0; channel < 16; ++channel)
        {
            const auto id = "channel" + juce::String (channel);
            report.expect (element->getBoolAttribute (id) == p.settings.channels[(size_t) channel],
                           which + ": " + id + " is " + element->getStringAttribute (id));
        }

        if (const auto midi = StateBlockText::midiBytesOf (*element, problems))
        {
            juce::MemoryInputStream in (*midi, false);
            juce::MidiFile file;

            if (report.expect (file.readFrom (in), which + ": its MIDI bytes are not a MIDI file"))
                report.expect (FixtureSong::notesOf (file) == p.song.sortedNotes(),
                               which + ": its MIDI file does not hold the notes of the restored one");
        }
    }

    for (const auto& problem : problems)
        report.fail (which + ": " + problem);

    return bytes;
}

void checkSlicePlayback (const CheckContext& context, CheckReport& report)
{
    const auto& plugin = *context.plugin;
    auto instance = context.create (plugin, playSampleRate, playMaxBlock, report);

    if (instance == nullptr || !restorePluginBytes (plugin, *instance, getPerformance().stateBlock, report))
        return;

    savedPluginBytes (plugin, *instance, report);
    playPerformance (*instance, plugin.getKindName(), report);
}

void checkCrossFormatMidiState (const CheckContext& context, CheckReport& report)
{
    const auto& p = getPerformance();
    const auto& vst3 = *context.vst3;
    const auto& vst2 = *context.vst2;

    // Both formats restore the host's state and save it again: the same bytes.
    auto vst3First = context.create (vst3, playSampleRate, playMaxBlock, report);
    auto vst2First = context.create (vst2, playSampleRate, playMaxBlock, report);

    if (vst3First == nullptr || vst2First == nullptr
        || !restorePluginBytes (vst3, *vst3First, p.stateBlock, report)
        || !restorePluginBytes (vst2, *vst2First, p.stateBlock, report))
        return;

    const auto fromVst3 = savedPluginBytes (vst3, *vst3First, report);
    const auto fromVst2 = savedPluginBytes (vst2, *vst2First, report);

    if (!fromVst3.has_value() || !fromVst2.has_value())
        return;

    expectSameBytes (*fromVst3, *fromVst2, "the plug-in bytes the VST3 and the VST2 saved", report);

    // Each format's state restores in the other and comes back unchanged.
    auto vst2Second = context.create (vst2, playSampleRate, playMaxBlock, report);
    auto vst3Second = context.create (vst3, playSampleRate, playMaxBlock, report);

    if (vst2Second == nullptr || vst3Second == nullptr
        || !restorePluginBytes (vst2, *vst2Second, *fromVst3, report)
        || !restorePluginBytes (vst3, *vst3Second, *fromVst2, report))
        return;

    if (const auto back = savedPluginBytes (vst2, *vst2Second, report))
        expectSameBytes (*fromVst3, *back, "VST3 plug-in bytes saved again by the VST2", report);

    if (const auto back = savedPluginBytes (vst3, *vst3Second, report))
        expectSameBytes (*fromVst2, *back, "VST2 plug-in bytes saved again by the VST3", report);

    // And both play the file.
    const auto played2 = playPerformance (*vst2Second, "VST2 with the VST3 state", report);
    const auto played3 = playPerformance (*vst3Second, "VST3 with the VST2 state", report);
    compareRuns (played3, played2, "the MIDI of the VST3 and the VST2 differs", report);
}

void checkPresetFile (const CheckContext& context, CheckReport& report)
{
    const auto& p = getPerformance();
    const auto& vst3 = *context.vst3;
    const auto& vst2 = *context.vst2;

    // A preset file holds exactly the plug-in's state block: here one saved by the VST2.
    auto source = context.create (vst2, playSampleRate, playMaxBlock, report);

    if (source == nullptr || !restorePluginBytes (vst2, *source, p.stateBlock, report))
        return;

    const auto saved = savedPluginBytes (vst2, *source, report);

    if (!saved.has_value())
        return;

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("quindle-host-presets", {}, false);
    const auto presetFile = folder.getChildFile ("Host fixture.qdl");

    if (!report.expect (folder.createDirectory()
                            && presetFile.replaceWithData (saved->getData(), saved->getSize()),
                        "could not write " + presetFile.getFullPathName()))
        return;

    juce::MemoryBlock preset;
    report.expect (presetFile.loadFileAsData (preset) && preset == *saved,
                   "could not read the preset file back");
    folder.deleteRecursively();

    std::vector<std::vector<TimedMidi>> played;

    for (const auto* plugin : { &vst3, &vst2 })
    {
        auto instance = context.create (*plugin, playSampleRate, playMaxBlock, report);

        if (instance == nullptr || !restorePluginBytes (*plugin, *instance, preset, report))
            return;

        if (const auto back = savedPluginBytes (*plugin, *instance, report))
            expectSameBytes (
                preset, *back, plugin->getKindName() + " state after loading the preset file", report);

        played.push_back (
            playPerformance (*instance, plugin->getKindName() + " with the preset file", report));
    }

    compareRuns (
        played[0], played[1], "the MIDI of the VST3 and the VST2 with the preset file differs", report);
    report.note ("preset file of " + juce::String ((juce::int64) preset.getSize()) + " bytes");
}
} // namespace

//==============================================================================
const std::vector<HostCheck>& getHostChecks()
{
    static const std::vector<HostCheck> checks{
        { "identity", CheckScope::eachPlugin, checkIdentity },
        { "class and plug-in IDs", CheckScope::eachPlugin, checkClassIds },
        { "MIDI and channels", CheckScope::eachPlugin, checkMidiAndChannels },
        { "sample rates and block sizes", CheckScope::eachPlugin, checkRatesAndBlockSizes },
        { "create and destroy 20 instances", CheckScope::eachPlugin, checkRecreate },
        { "state round trip", CheckScope::eachPlugin, checkStateRoundTrip },
        { "state bank wrapping", CheckScope::vst3Only, checkVst3BankWrapping },
        { "speaker arrangement", CheckScope::vst2Only, checkVst2SpeakerArrangement },
        { "state across formats", CheckScope::bothTogether, checkCrossFormatState },
        { "slices of a restored MIDI file", CheckScope::eachPlugin, checkSlicePlayback },
        { "state with a MIDI file across formats", CheckScope::bothTogether, checkCrossFormatMidiState },
        { "preset file in both formats", CheckScope::bothTogether, checkPresetFile },
    };

    return checks;
}

} // namespace bf::host
