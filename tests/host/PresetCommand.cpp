#include "tests/host/PresetCommand.h"

#include "tests/host/AudioThread.h"
#include "tests/host/FormatState.h"
#include "tests/host/HostSession.h"
#include "tests/host/PluginFolders.h"
#include "tests/host/PluginWindow.h"
#include "tests/host/SongState.h"
#include "tests/host/StepRunner.h"

#include <iostream>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
const juce::Point<int> windowPosition (100, 100);

/** The slice size of the state a preset is first saved with, and of the state saved over it. */
constexpr double firstSliceBeats = 4.0;
constexpr double secondSliceBeats = 2.0;

/** The plug-in's own state element, read from the host state of the instance. */
std::unique_ptr<juce::XmlElement>
    pluginState (juce::AudioPluginInstance& instance, PluginKind kind, CheckReport& report)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    juce::StringArray problems;
    const auto bytes = pluginBytesFromHostState (kind, hostState, problems);

    if (!report.expect (bytes.has_value(),
                        "the host state cannot be read: " + problems.joinIntoString ("; ")))
        return {};

    auto xml = juce::AudioProcessor::getXmlFromBinary (bytes->getData(), (int) bytes->getSize());
    report.expect (xml != nullptr, "the plug-in's state is not a state element: " + describeBytes (*bytes));
    return xml;
}

/** Waits until the plug-in's state has the preset name and slice size. */
bool waitForState (juce::AudioPluginInstance& instance,
                   PluginKind kind,
                   const juce::String& presetName,
                   double sliceBeats,
                   CheckReport& report)
{
    juce::String last;
    const auto reached = waitUntil (
        [&]
        {
            CheckReport scratch;
            const auto xml = pluginState (instance, kind, scratch);

            if (xml == nullptr)
                return false;

            last = "preset \"" + xml->getStringAttribute ("presetName") + "\", slice size "
                   + xml->getStringAttribute ("sliceSize");
            return xml->getStringAttribute ("presetName") == presetName
                   && xml->getDoubleAttribute ("sliceSize") == sliceBeats;
        });

    return report.expect (reached,
                          "the state should hold preset \"" + presetName + "\" with slice size "
                              + juce::String (sliceBeats) + ", it holds " + last);
}

/** Where the preset bar's parts lie in a window of the given size, relative to its top left: the
    bar is the second strip (each strip int(H * 0.0375) high), inset by 5 on both sides; five
    buttons int(bar width * 0.125) wide, then the list from 5 pixels after the fifth. */
struct BarLayout
{
    explicit BarLayout (juce::Rectangle<int> window)
    {
        const auto stripHeight = (int) ((float) window.getHeight() * 0.0375f);
        const auto barWidth = window.getWidth() - 10;
        buttonWidth = (int) ((float) barWidth * 0.125f);
        bar = { 5, stripHeight, barWidth, stripHeight };
        list = bar.withTrimmedLeft (5 * buttonWidth + 5);
        size = window.getWidth();
    }

    /** The middle of the button at the index: New, Save, Save As, Manage, Reload. */
    juce::Point<int> button (int index) const
    {
        return { bar.getX() + index * buttonWidth + buttonWidth / 2, bar.getCentreY() };
    }

    /** The in-window dialogs' confirm button: the second 120-pixel share from the right of the
        button row, which lies 180 to 200 pixels down. */
    juce::Point<int> dialogConfirm() const { return { size - 20 - 120 - 60, 190 }; }

    juce::Rectangle<int> bar, list;
    int buttonWidth = 0;
    int size = 0;
};

/** A real click at the position inside the window. */
bool clickInWindow (PluginWindow& window, juce::Point<int> local)
{
    return clickOnScreen (window.getScreenBounds().getPosition() + local);
}

/** Typing and then a key with the pointer resting inside the window, which then has the X input
    focus. */
bool typeInWindow (PluginWindow& window, const juce::String& text, const juce::String& finalKey)
{
    const auto at = window.getScreenBounds().getPosition() + juce::Point<int> (250, 400);
    return typeTextAt (at, text) && pressKeysAt (at, { finalKey });
}

/** Waits until the screen shows one of the bar's dialogs over the window (its veil), or none. */
bool waitForDialog (PluginWindow& window, bool shown)
{
    return waitUntil ([&window, shown] { return window.showsVeil() == shown; });
}

/** True when the area of the screen holds other pixels than in the image taken of it before. */
bool screenChanged (juce::Rectangle<int> area, const juce::Image& before)
{
    return differingPixels (grabScreen (area), before) > 0;
}

//==============================================================================
/** One instance with a song, its audio thread and its window. */
struct PresetRig
{
    PresetRig (HostSession& session, const LoadedPlugin& pluginToUse, juce::String& error)
        : plugin (pluginToUse)
    {
        instance = session.createInstance (plugin, sampleRate, blockSize, error);

        if (instance == nullptr
            || !restoreSongState (*instance, plugin.kind, makeCheckSong(), firstSliceBeats, error))
        {
            instance.reset();
            return;
        }

        audio = std::make_unique<AudioThread> (*instance, sampleRate, blockSize, 2);
        window = std::make_unique<PluginWindow> (*instance, windowPosition);
        audio->start();
    }

    ~PresetRig()
    {
        window.reset();
        audio.reset();
        instance.reset();
        HostSession::settle (50);
    }

    bool openWindow (CheckReport& report)
    {
        return report.expect (window->isOpen() || window->open(), "the window did not open")
               && report.expect (window->waitUntilShown(), "the screen does not show the window");
    }

    const LoadedPlugin& plugin;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<AudioThread> audio;
    std::unique_ptr<PluginWindow> window;
};

void checkSaveAsTyped (PresetRig& rig, const juce::String& name, CheckReport& report)
{
    if (!rig.openWindow (report))
        return;

    const BarLayout layout (rig.window->getScreenBounds());
    const auto file = presetsFolder().getChildFile (name + ".qdl");
    report.expect (!file.exists(), "the preset file exists before the save");

    // "Save As", the name typed over the proposed one, Return.
    report.expect (clickInWindow (*rig.window, layout.button (2)), "xdotool failed");
    report.expect (waitForDialog (*rig.window, true), "the dialog for the name did not show");
    report.expect (typeInWindow (*rig.window, name, "Return"), "xdotool failed");

    if (!report.expect (waitUntil ([&file] { return file.existsAsFile(); }),
                        "no preset file " + file.getFullPathName() + " after typing its name"))
        return;

    const auto state = pluginState (*rig.instance, rig.plugin.kind, report);

    if (state == nullptr)
        return;

    report.expect (state->getStringAttribute ("presetName") == name,
                   "the state's preset name is \"" + state->getStringAttribute ("presetName") + "\"");

    // The file holds the plug-in's state as the host receives it.
    juce::MemoryBlock hostState, saved;
    rig.instance->getStateInformation (hostState);
    juce::StringArray problems;
    const auto bytes = pluginBytesFromHostState (rig.plugin.kind, hostState, problems);
    report.expect (file.loadFileAsData (saved) && bytes.has_value() && saved == *bytes,
                   "the preset file differs from the plug-in's state: " + describeBytes (saved));
}

void checkSaveAsksThenOverwrites (PresetRig& rig, const juce::String& name, CheckReport& report)
{
    juce::String error;

    // Another song state from the project: slice size 2, no preset name.
    if (!report.expect (
            restoreSongState (*rig.instance, rig.plugin.kind, makeCheckSong(), secondSliceBeats, error),
            "the state could not be restored: " + error))
        return;

    if (!rig.openWindow (report))
        return;

    const BarLayout layout (rig.window->getScreenBounds());
    const auto file = presetsFolder().getChildFile (name + ".qdl");
    const auto before = file.loadFileAsString();

    // "Save" after a preset was saved asks first; nothing is written until "confirm".
    report.expect (clickInWindow (*rig.window, layout.button (1)), "xdotool failed");
    report.expect (waitForDialog (*rig.window, true), "the question did not show");
    report.expect (file.loadFileAsString() == before, "the preset was saved over before the answer");
    report.expect (clickInWindow (*rig.window, layout.dialogConfirm()), "xdotool failed");

    const auto overwritten = waitUntil (
        [&file]
        {
            juce::MemoryBlock data;
            file.loadFileAsData (data);
            const auto saved = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
            return saved != nullptr && saved->getDoubleAttribute ("sliceSize") == secondSliceBeats;
        });
    report.expect (overwritten, "the preset file was not saved over with the new state");
    waitForState (*rig.instance, rig.plugin.kind, name, secondSliceBeats, report);
}

void checkPickedAfterReopening (PresetRig& rig, const juce::String& name, CheckReport& report)
{
    juce::String error;

    if (!report.expect (
            restoreSongState (*rig.instance, rig.plugin.kind, makeCheckSong(), firstSliceBeats, error),
            "the state could not be restored: " + error))
        return;

    rig.window->close();
    HostSession::settle (100);

    if (!rig.openWindow (report))
        return;

    // The list opens under it; the preset is its first entry (each deliverable's preset name sorts
    // first among the presets there are when it runs). The pointer rests on the entry until the
    // list highlights it, as a user's hand does, and clicks.
    const BarLayout layout (rig.window->getScreenBounds());
    const auto entry = rig.window->getScreenBounds().getPosition()
                       + juce::Point<int> (layout.list.getCentreX(), layout.list.getBottom() + 12);
    const juce::Rectangle<int> entryArea (entry.x - 20, entry.y - 5, 40, 10);
    const auto closed = grabScreen (entryArea);
    report.expect (clickInWindow (*rig.window, layout.list.getCentre()), "xdotool failed");
    report.expect (waitUntil ([&] { return screenChanged (entryArea, closed); }), "the list did not open");

    // A list takes no click in the first quarter second after it opened (a user's hand needs longer
    // anyway): a least time, not a wait for work to be done.
    HostSession::settle (300);

    const auto open = grabScreen (entryArea);
    report.expect (movePointerTo (entry), "xdotool failed");
    report.expect (waitUntil ([&] { return screenChanged (entryArea, open); }),
                   "the entry was not highlighted");
    report.expect (clickOnScreen (entry), "xdotool failed");

    waitForState (*rig.instance, rig.plugin.kind, name, secondSliceBeats, report);
}

/** The preset's file on disk is changed to hold the first slice size; a click on "Reload" as
    quick as a tap (press and release with nothing between) must bring that into the state. */
void checkInstantReload (PresetRig& rig, const juce::String& name, CheckReport& report)
{
    if (!rig.openWindow (report))
        return;

    const auto file = presetsFolder().getChildFile (name + ".qdl");
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    auto saved = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());

    if (!report.expect (saved != nullptr, "the preset file holds no state: " + describeBytes (data)))
        return;

    saved->setAttribute ("sliceSize", firstSliceBeats);
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*saved, edited);

    if (!report.expect (file.replaceWithData (edited.getData(), edited.getSize()),
                        "the preset file cannot be written"))
        return;

    const BarLayout layout (rig.window->getScreenBounds());
    const auto at = rig.window->getScreenBounds().getPosition() + layout.button (4);
    report.expect (runXdotool ({ "mousemove", juce::String (at.x), juce::String (at.y), "click", "1" }),
                   "xdotool failed");

    waitForState (*rig.instance, rig.plugin.kind, name, firstSliceBeats, report);
}

void checkSurvivesHostState (HostSession& session,
                             PresetRig& rig,
                             const juce::String& name,
                             CheckReport& report)
{
    juce::MemoryBlock hostState;
    rig.instance->getStateInformation (hostState);

    juce::String error;
    auto restored = session.createInstance (rig.plugin, sampleRate, blockSize, error);

    if (!report.expect (restored != nullptr, "no second instance: " + error))
        return;

    restored->setStateInformation (hostState.getData(), (int) hostState.getSize());
    waitForState (*restored, rig.plugin.kind, name, secondSliceBeats, report);

    {
        PluginWindow window (*restored, windowPosition + juce::Point<int> (600, 0));
        report.expect (window.open() && window.waitUntilShown(),
                       "the restored instance's window does not show");
    }

    restored.reset();
    HostSession::settle (50);
}

} // namespace

int runPresetCommand (const juce::StringArray& args)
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
            const auto kind = plugin.getKindName();
            const auto name = "Song " + kind;
            std::unique_ptr<PresetRig> rig;

            runStep (
                kind + " preset saved under a name typed into the window's dialog",
                [&] (CheckReport& report)
                {
                    juce::String createError;
                    rig = std::make_unique<PresetRig> (session, plugin, createError);

                    if (report.expect (rig->instance != nullptr, "no instance: " + createError))
                        checkSaveAsTyped (*rig, name, report);
                },
                tally);

            if (rig == nullptr || rig->instance == nullptr)
                return;

            runStep (
                kind + " \"Save\" asks, then saves over the preset on \"confirm\"",
                [&] (CheckReport& report) { checkSaveAsksThenOverwrites (*rig, name, report); },
                tally);
            runStep (
                kind + " preset picked from the list after the window is reopened",
                [&] (CheckReport& report) { checkPickedAfterReopening (*rig, name, report); },
                tally);
            runStep (
                kind + " picked preset survives the host state",
                [&] (CheckReport& report) { checkSurvivesHostState (session, *rig, name, report); },
                tally);
            runStep (
                kind + " \"Reload\" clicked as quick as a tap reloads the preset",
                [&] (CheckReport& report) { checkInstantReload (*rig, name, report); },
                tally);
            runStep (
                kind + " instance and its window close without a fault",
                [&] (CheckReport&) { rig.reset(); },
                tally);
        });
}

} // namespace bf::host
