#include "tests/host/BrowseCommand.h"

#include "tests/host/FactoryFiles.h"
#include "tests/host/FormatState.h"
#include "tests/host/HostSession.h"
#include "tests/host/PluginFolders.h"
#include "tests/host/PluginWindow.h"
#include "tests/host/SlicePlayback.h"
#include "tests/host/StepRunner.h"

#include <iostream>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr juce::int64 leadIn = 12000;
const juce::Point<int> windowPosition (100, 100);

/** The "midiPath" of the plug-in's own state element, as the host state carries it. */
juce::String loadedPath (juce::AudioPluginInstance& instance, PluginKind kind)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    juce::StringArray problems;
    const auto bytes = pluginBytesFromHostState (kind, hostState, problems);

    if (!bytes.has_value())
        return {};

    const auto xml = juce::AudioProcessor::getXmlFromBinary (bytes->getData(), (int) bytes->getSize());
    return xml != nullptr ? xml->getStringAttribute ("midiPath") : juce::String();
}

/** The first row of the browser's list in a window of the given size (relative to its top
    left): the browser fills the middle two thirds of the third strip (each of the first two
    strips int(H * 0.0375) high); its list starts 37 pixels down, 20 in, with rows 22 high. */
juce::Point<int> firstRow (juce::Rectangle<int> window)
{
    const auto stripHeight = (int) ((float) window.getHeight() * 0.0375f);
    const auto browserX = (int) ((float) window.getWidth() * 0.16666667f);
    const auto browserWidth = (int) ((float) window.getWidth() * 0.6666667f);
    return { browserX + 20 + (browserWidth - 40) / 2, 2 * stripHeight + 37 + 11 };
}

/** True when the area of the screen shows more than one colour: a row with its name drawn, not the
    list's empty background. */
bool showsMoreThanBackground (juce::Rectangle<int> area)
{
    const auto image = grabScreen (area);

    if (!image.isValid())
        return false;

    const auto background = image.getPixelAt (0, 0);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != background)
                return true;

    return false;
}

/** The keys the host holds, and what a browser-loaded song must give for them: slices of 4 beats
    (the default), every channel of the file on, the host's tempo. */
struct Performance
{
    FixtureSong song;
    SliceSettings slicing;
    std::vector<KeyHold> keys;
    juce::int64 lastRelease = 0;
    ExpectedMidi expected;

    explicit Performance (FixtureSong songToPlay)
        : song (std::move (songToPlay))
    {
        slicing.sliceSize = 4.0;
        slicing.bpm = 140.0;
        slicing.sampleRate = sampleRate;

        for (const auto& note : song.notes)
            slicing.channels[(size_t) (note.channel - 1)] = true;

        keys = { { 1, 100, leadIn + 1000, leadIn + 90000, 1 },
                 { 3, 70, leadIn + 100000, leadIn + 160000, 1 } };
        lastRelease = leadIn + 160000;
        expected = expectedOutput (song, slicing, keys);
    }
};

/** Blocks without keys, with the host's message loop running in between (for three ticks of a 33 ms
    timer of the host's each time) so that the processor's 33 ms timer takes the host's tempo; true
    when nothing came out. */
bool playLeadIn (BlockRunner& runner)
{
    bool quiet = true;

    for (int round = 0; round < 4; ++round)
    {
        quiet = quiet && capturePlayback (runner, {}, leadIn / 4, { blockSize }).midi.empty();
        quiet = test::waitForTimerTicks (33, 3) && quiet;
    }

    return quiet;
}

/** A real double click on the first row of a new window's browser, which opens in the factory
    MIDI folder, must load the file and make the keys play the song's slices. */
void checkDoubleClickLoads (HostSession& session,
                            const LoadedPlugin& plugin,
                            const juce::File& file,
                            const Performance& performance,
                            CheckReport& report)
{
    juce::String error;
    auto instance = session.createInstance (plugin, sampleRate, blockSize, error);

    if (!report.expect (instance != nullptr, "no instance: " + error))
        return;

    {
        BlockRunner runner (*instance, sampleRate, blockSize);
        runner.getTransport().bpm = performance.slicing.bpm;

        // Without a file the held keys give nothing.
        report.expect (playLeadIn (runner), "MIDI came out before any key was pressed");
        const auto before =
            capturePlayback (runner,
                             scriptOf ({ { 1, 100, runner.getPosition(), runner.getPosition() + 6000, 1 } }),
                             12000,
                             { blockSize });
        report.expect (before.midi.empty(), "MIDI came out for a key before a file was loaded");

        PluginWindow window (*instance, windowPosition);

        if (!report.expect (window.open() && window.waitUntilShown(), "the window does not show"))
            return;

        // The file is the first entry of the folder the browser opens in: a real double click on it.
        const auto at = window.getScreenBounds().getPosition() + firstRow (window.getScreenBounds());
        report.expect (waitUntil (
                           [at] {
                               return showsMoreThanBackground ({ at.x - 140, at.y - 6, 280, 12 });
                           }),
                       "the browser's first row stays empty: the folder's scan did not list the file");
        report.expect (clickOnScreen (at, 2), "xdotool failed");

        juce::String path;
        const bool loaded = waitUntil (
            [&]
            {
                path = loadedPath (*instance, plugin.kind);
                return path == file.getFullPathName();
            });

        if (!report.expect (loaded,
                            "the double click did not load " + file.getFullPathName() + " (state: \"" + path
                                + "\")"))
            return;

        // The keys now play the song's slices.
        BlockRunner player (*instance, sampleRate, blockSize);
        player.getTransport().bpm = performance.slicing.bpm;
        report.expect (playLeadIn (player), "MIDI came out after the load before any key was pressed");
        const auto capture = capturePlayback (player,
                                              scriptOf (performance.keys),
                                              performance.lastRelease + 24000 - leadIn,
                                              { blockSize, 333 });
        compareOutput (performance.expected,
                       capture.midi,
                       performance.lastRelease,
                       plugin.getKindName() + " after the double click",
                       report);
    }

    instance.reset();
    HostSession::settle (50);
}

/** The demo song that factory-files installed is what a fresh installation's first window lists. */
void checkFactoryDemoLoads (HostSession& session, const LoadedPlugin& plugin, CheckReport& report)
{
    const auto file = factoryMidiFolder().getChildFile (kFactoryDemoFileName);
    const Performance performance (makeDemoSong());

    if (!report.expect (file.existsAsFile(),
                        file.getFullPathName() + " is not installed (run factory-files first)"))
        return;

    juce::MemoryBlock installed;
    report.expect (file.loadFileAsData (installed) && installed == performance.song.toFileBytes(),
                   "the installed file is not the demo song");
    checkDoubleClickLoads (session, plugin, file, performance, report);
}

/** A file the user put into the folder, sorted before the factory files, loads the same way. */
void checkPlacedFileLoads (HostSession& session, const LoadedPlugin& plugin, CheckReport& report)
{
    const auto file = factoryMidiFolder().getChildFile ("Host song.mid");
    const Performance performance (makeCheckSong());
    const auto bytes = performance.song.toFileBytes();

    if (report.expect (factoryMidiFolder().createDirectory()
                           && file.replaceWithData (bytes.getData(), bytes.getSize()),
                       "cannot write " + file.getFullPathName()))
        checkDoubleClickLoads (session, plugin, file, performance, report);

    file.deleteFile();
}
} // namespace

int runBrowseCommand (const juce::StringArray& args)
{
    const auto line = parseCommandLine (args);

    if (!line.has_value())
        return kUsageError;

    HostSession session;
    return runOnEachPlugin (
        session,
        line->plugins,
        [&session] (const LoadedPlugin& plugin, Tally& tally)
        {
            runStep (
                plugin.getKindName()
                    + " the installed demo song is the first file of a new window's browser; a double"
                      " click loads it and the keys play it",
                [&] (CheckReport& report) { checkFactoryDemoLoads (session, plugin, report); },
                tally);
            runStep (
                plugin.getKindName()
                    + " double click on a MIDI file in the window's browser loads it and the keys play it",
                [&] (CheckReport& report) { checkPlacedFileLoads (session, plugin, report); },
                tally);
        });
}

} // namespace bf::host
