/*
 * Opens a plug-in's editor with the demo song playing so it can be captured as an image.
 * withDemoWindow loads the plug-in through a HostSession, creates an instance at 48 kHz with
 * 512-sample blocks and restores the demo song into it. It then starts an audio thread holding one
 * key, opens the window, and hands both to the caller's callback once the window shows.
 * shootWindow captures the window's screen area as a PNG and prints the path and size. Every
 * failure goes through fail, which prints the command name and the problem and yields false.
 */
#include "tests/host/WindowShot.h"

#include "tests/host/AudioThread.h"
#include "tests/host/HostSession.h"
#include "tests/host/SongState.h"

#include <iostream>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// Passed to restoreSongState together with the demo song.
constexpr double sliceBeats = 4.0;
/** Key 3 holds the third bar of the demo song; the pictures are taken while it plays. */
constexpr int heldKey = 3;
const juce::Point<int> windowPosition (100, 100);

// Returns false so that callers can report and bail out in one statement.
bool fail (const juce::String& command, const juce::String& problem)
{
    std::cerr << command << ": " << problem << "\n";
    return false;
}
} // namespace

bool withDemoWindow (const juce::String& command,
                     const juce::String& pluginPath,
                     const std::function<bool (PluginWindow&, AudioThread&)>& shoot)
{
    HostSession session;
    juce::String error;
    const auto plugin =
        session.load (juce::File::getCurrentWorkingDirectory().getChildFile (pluginPath), error);

    if (!plugin.has_value())
        return fail (command, error);

    auto instance = session.createInstance (*plugin, sampleRate, blockSize, error);

    // The || short-circuits, so the song is restored only into a created instance; error holds the
    // message of whichever step failed.
    if (instance == nullptr || !restoreSongState (*instance, plugin->kind, makeDemoSong(), sliceBeats, error))
        return fail (command, error);

    // Stays false unless the window showed and shoot itself returned true.
    bool done = false;
    {
        AudioThread audio (*instance, sampleRate, blockSize, heldKey);
        PluginWindow window (*instance, windowPosition);
        // The audio thread runs before the window opens, so the held key is already sounding when
        // shoot runs.
        audio.start();

        if (window.open() && window.waitUntilShown())
            done = shoot (window, audio);
        else
            fail (command, "the window did not show");
    }

    instance.reset();
    HostSession::settle (50);
    return done;
}

bool shootWindow (const juce::String& command, PluginWindow& window, const juce::File& file)
{
    // The same bounds are used for the grab and for the size that is printed.
    const auto area = window.getScreenBounds();

    if (!writePng (grabScreen (area), file))
        return fail (command, "could not write " + file.getFullPathName());

    std::cout << command << ": " << file.getFullPathName() << " (" << area.getWidth() << " x "
              << area.getHeight() << ")\n";
    return true;
}

} // namespace bf::host
