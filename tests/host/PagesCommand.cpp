#include "tests/host/PagesCommand.h"

#include "tests/desktop/ClipboardClients.h"
#include "tests/host/AudioThread.h"
#include "tests/host/BugReportCheck.h"
#include "tests/host/CheckReport.h"
#include "tests/host/HostSession.h"
#include "tests/host/PluginWindow.h"
#include "tests/host/SongState.h"
#include "tests/host/StepRunner.h"
#include "tests/host/WindowShot.h"

#include "platform/ClipboardOwner.h"

#include <iostream>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
const juce::Point<int> windowPosition (100, 100);
/** The name the plug-in gives its clipboard thread. */
const juce::String platformClipboardThreadName ("Quindle clip");

/** The number of blocks that play in the time. */
constexpr int blocksIn (int milliseconds)
{
    return static_cast<int> (milliseconds * sampleRate / 1000.0 / blockSize);
}

/** What the screen shows in a window's empty band and at its top-left corner, for a failure's
    message: tells a page that did not open or close from a window that is not drawn at all. */
juce::String describeShown (juce::Rectangle<int> windowArea)
{
    const auto band = screenPixel ({ windowArea.getCentreX(), windowArea.getBottom() - 3 });
    const auto corner = screenPixel (windowArea.getTopLeft() + juce::Point<int> (1, 1));
    return " (the screen shows " + band.toDisplayString (false) + " in the empty band and "
           + corner.toDisplayString (false) + " at the top-left corner; the window is "
           + juce::Colour (PluginWindow::kWindowColour).toDisplayString (false) + ", dimmed "
           + PluginWindow::getVeiledWindowColour().toDisplayString (false) + ")";
}

/** Reports the outcome of a wait on the screen; a failure's message tells what the window's area
    shows once the wait is over. */
void expectOnScreen (CheckReport& report,
                     bool outcome,
                     const juce::String& failure,
                     juce::Rectangle<int> windowArea)
{
    report.expect (outcome, outcome ? juce::String() : failure + describeShown (windowArea));
}

/** Where the window's parts are on the screen, from the window's size and the layout rules. */
struct WindowPlaces
{
    explicit WindowPlaces (juce::Rectangle<int> window)
        : area (window)
    {
    }

    juce::Point<int> at (int x, int y) const { return area.getPosition() + juce::Point<int> (x, y); }
    int barHeight() const { return static_cast<int> (static_cast<float> (area.getHeight()) * 0.0375f); }

    /** The icon buttons, 25 pixels wide each, from the right edge of the top bar. */
    juce::Point<int> settingsButton() const { return at (area.getWidth() - 13, barHeight() / 2); }
    juce::Point<int> contactButton() const { return at (area.getWidth() - 38, barHeight() / 2); }
    juce::Point<int> aboutButton() const { return at (area.getWidth() - 63, barHeight() / 2); }
    /** A page's close button: 20 × 20, 20 pixels from the top and right edges. */
    juce::Point<int> closeButton() const { return at (area.getWidth() - 30, 30); }
    /** "Report a bug" on the contact page: 75 × 50, centred at half the width and at y 200. */
    juce::Point<int> bugReportButton() const { return at (area.getWidth() / 2, 200); }
    /** A point of the page's panel below an alert dialog's panel and away from every button. */
    juce::Point<int> pagePanel() const { return at (30, 380); }
    /** The empty band at the bottom of the window. */
    juce::Point<int> emptyBand() const { return at (area.getWidth() / 2, area.getHeight() - 3); }

    /** The on/off button of the settings row at the index (among the page's twelve bands). */
    juce::Point<int> settingsSwitch (int band) const
    {
        const auto rowWidth = area.getWidth() - 48 - 6;
        const auto controlX = rowWidth / 6 + juce::jmin (rowWidth / 2, rowWidth - rowWidth / 6);
        const auto controlWidth = static_cast<int> (static_cast<float> (rowWidth / 3) * 0.35f);
        return at (15 + 3 + controlX + controlWidth / 2, 50 + 33 * band + 3 + 13);
    }

    juce::Rectangle<int> area;
};

struct PagesRig
{
    PagesRig (HostSession& session,
              const LoadedPlugin& plugin,
              juce::String& error,
              juce::Point<int> position = windowPosition)
    {
        instance = session.createInstance (plugin, sampleRate, blockSize, error);

        if (instance == nullptr || !restoreSongState (*instance, plugin.kind, makeCheckSong(), 4.0, error))
        {
            instance.reset();
            return;
        }

        // Key 2 plays the second slice of the song, over and over, through the preview sound.
        audio = std::make_unique<AudioThread> (*instance, sampleRate, blockSize, 2);
        window = std::make_unique<PluginWindow> (*instance, position);
        audio->start();
    }

    ~PagesRig()
    {
        window.reset();
        audio.reset();
        instance.reset();
        HostSession::settle (50);
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<AudioThread> audio;
    std::unique_ptr<PluginWindow> window;
};

void checkPagesOpenAndClose (PagesRig& rig, CheckReport& report)
{
    if (!report.expect (rig.window->open() && rig.window->waitUntilShown(), "the window did not show"))
        return;

    const WindowPlaces places (rig.window->getScreenBounds());
    const auto probe = places.emptyBand();

    struct Page
    {
        const char* name;
        juce::Point<int> button;
    };

    for (const auto& page : { Page{ "settings", places.settingsButton() },
                              Page{ "contact", places.contactButton() },
                              Page{ "about", places.aboutButton() } })
    {
        const juce::String name (page.name);
        report.expect (rig.window->showsBareWindow(),
                       name + ": before the click the window's bottom shows "
                           + screenPixel (probe).toDisplayString (false));

        report.expect (clickOnScreen (page.button), "xdotool failed");
        report.expect (waitUntil ([&] { return rig.window->showsVeil(); }),
                       name + " page: the window's bottom shows "
                           + screenPixel (probe).toDisplayString (false) + ", not the page's dimming");

        report.expect (clickOnScreen (places.closeButton()), "xdotool failed");
        report.expect (waitUntil ([&] { return rig.window->showsBareWindow(); }),
                       name + " page: after its close button the window's bottom shows "
                           + screenPixel (probe).toDisplayString (false));
    }
}

/** Waits while the audio thread plays the number of blocks and gives how many of them sounded and
    how many note-ons came. */
std::pair<int, int> playFor (AudioThread& audio, int blocks)
{
    const auto sounding = audio.getSoundingBlocks();
    const auto notes = audio.getNoteOnsOut();
    const auto end = audio.getBlocksProcessed() + blocks;
    waitUntil ([&] { return audio.getBlocksProcessed() >= end; });
    return { audio.getSoundingBlocks() - sounding, audio.getNoteOnsOut() - notes };
}

/** Waits until a run of the number of blocks went by in which the audio did (or did not) sound in
    every block: a switch of the preview sound has reached the audio thread. */
bool waitForRun (AudioThread& audio, bool sounding, int blocks)
{
    return waitUntil (
        [&]
        {
            const auto [soundingBlocks, notes] = playFor (audio, blocks);
            juce::ignoreUnused (notes);
            return soundingBlocks == (sounding ? blocks : 0);
        });
}

void checkInternalSoundSwitch (PagesRig& rig, CheckReport& report)
{
    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    const WindowPlaces places (rig.window->getScreenBounds());
    constexpr int internalSoundBand = 9;

    const auto [soundingBefore, notesBefore] = playFor (*rig.audio, blocksIn (800));
    report.expect (soundingBefore > 0 && notesBefore > 0,
                   "before the switch: " + juce::String (soundingBefore) + " sounding blocks, "
                       + juce::String (notesBefore) + " note-ons");

    report.expect (clickOnScreen (places.settingsButton()), "xdotool failed");
    report.expect (waitUntil ([&] { return rig.window->showsVeil(); }), "the settings page did not show");

    // Off: from the next blocks on the audio is silent, while the slice's notes still go out.
    report.expect (clickOnScreen (places.settingsSwitch (internalSoundBand)), "xdotool failed");
    report.expect (waitForRun (*rig.audio, false, blocksIn (300)),
                   "the audio did not go silent after the click");
    const auto untouchedBefore = rig.audio->getUntouchedBlocks();
    const auto [soundingOff, notesOff] = playFor (*rig.audio, blocksIn (1500));
    report.expect (rig.audio->getUntouchedBlocks() == untouchedBefore,
                   juce::String (rig.audio->getUntouchedBlocks() - untouchedBefore)
                       + " blocks left the host's audio as it was (not silenced)");
    report.expect (soundingOff == 0,
                   juce::String (soundingOff) + " blocks still sounded with Internal Sound off");
    report.expect (notesOff > 0, "no note-ons came out with Internal Sound off");

    // On again: the preview sound comes back.
    report.expect (clickOnScreen (places.settingsSwitch (internalSoundBand)), "xdotool failed");
    report.expect (waitUntil ([&] { return playFor (*rig.audio, 1).first > 0; }),
                   "the audio did not sound again after the click");
    const auto [soundingOn, notesOn] = playFor (*rig.audio, blocksIn (1500));
    report.expect (soundingOn > 0, "no sound after Internal Sound was switched on again");
    report.expect (notesOn > 0, "no note-ons came out with Internal Sound on");

    report.expect (clickOnScreen (places.closeButton()), "xdotool failed");
    report.note ("off: " + juce::String (soundingOff) + " sounding blocks, " + juce::String (notesOff)
                 + " note-ons; on: " + juce::String (soundingOn) + " sounding blocks, "
                 + juce::String (notesOn) + " note-ons");
}

/** "Report a bug" clicked by real pointer input on the contact page while a key plays: the state,
    small and then over 30 MB, reaches xclip (another X client) byte for byte, also three pastes at
    once; a requestor that stalls in the middle of the large transfer leaves the window answering
    the pointer, the audio playing and the next copy working, and then goes away; another client's
    copy takes the clipboard and the next click takes it back; every click opens the bug-report
    form, and no alert dialog comes up. */
void checkBugReport (PagesRig& rig, PluginKind kind, CheckReport& report)
{
    RecordingXdgOpen opener;

    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    if (!report.expect (rig.window->waitUntilShown(), "the window did not show"))
        return;

    const WindowPlaces places (rig.window->getScreenBounds());
    const auto pageShows = [&] { return rig.window->showsVeil(); };
    const auto openContactPage = [&]
    {
        report.expect (clickOnScreen (places.contactButton()), "xdotool failed");
        return report.expect (waitUntil (pageShows), "the contact page did not show");
    };

    if (!openContactPage())
        return;

    constexpr int pasteTimeoutMs = 60000;
    const auto pasteClipboard = [] {
        return test::pasteWithXclip ({ "-selection", "clipboard" }, pasteTimeoutMs);
    };
    int clicks = 0;

    // Clicks "Report a bug" and waits until another client pastes the instance's state.
    const auto reportAndPaste = [&] (const juce::String& what, std::size_t atLeast)
    {
        juce::String error;
        const auto expected = bugReportTextOf (*rig.instance, kind, error);

        if (!report.expect (expected.has_value(), what + ": " + error))
            return std::optional<std::string>();

        report.expect (expected->size() >= atLeast,
                       what + ": the state is only " + juce::String (expected->size()) + " bytes long");
        report.expect (clickOnScreen (places.bugReportButton()), "xdotool failed");
        ++clicks;

        std::optional<std::string> pasted;
        const bool same = waitUntil (
            [&]
            {
                pasted = pasteClipboard();
                return pasted == expected;
            },
            pasteTimeoutMs);
        report.expect (
            same,
            what + ": xclip pasted "
                + (pasted.has_value() ? juce::String (pasted->size()) + " bytes" : juce::String ("nothing"))
                + ", not the state's " + juce::String (expected->size()) + " bytes");
        return same ? expected : std::optional<std::string>();
    };

    reportAndPaste ("the small song's state", 1000);
    report.expect (countThreadsNamed (platformClipboardThreadName) == 1,
                   juce::String (countThreadsNamed (platformClipboardThreadName)) + " clipboard threads run");

    // A large song: its state goes to other clients in several pieces.
    StateSettings settings;
    settings.midiFile = makeLargeMidiFile (8700 * 1024);
    settings.midiPath = "/songs/Sound banks.mid";
    settings.channels[0] = settings.channels[1] = true;
    juce::String error;

    if (!report.expect (restoreState (*rig.instance, kind, settings, error), "the large state: " + error))
        return;

    const auto blocksBefore = rig.audio->getBlocksProcessed();
    const auto large = reportAndPaste ("the large song's state", 30u * 1000u * 1000u);

    if (!large.has_value())
        return;

    // Three pastes at once.
    for (const auto& pasted : test::pasteAtOnce (3, pasteTimeoutMs))
        report.expect (
            pasted == large,
            "a paste of three at once gave "
                + (pasted.has_value() ? juce::String (pasted->size()) + " bytes" : juce::String ("nothing")));

    // A requestor takes the announcement of the large text and stops there.
    test::SelectionRequestor stalled;
    report.expect (stalled.request ("UTF8_STRING", test::kWaitCeilingMs)
                       == test::SelectionRequestor::Answer::incremental,
                   "the large state was not offered in pieces");
    const auto stalledSince = juce::Time::getMillisecondCounter();

    // Meanwhile the window answers the pointer, and the next copy and paste work.
    report.expect (clickOnScreen (places.closeButton()), "xdotool failed");
    report.expect (waitUntil ([&] { return !pageShows(); }),
                   "the contact page did not close while a paste stalled");

    if (!openContactPage())
        return;

    reportAndPaste ("the large state again, while a paste stalls", 30u * 1000u * 1000u);

    // The stalled requestor takes one piece and goes away; pasting still works. The owner gives a
    // transfer up once its requestor has stalled for its limit, which the steps above may take on a
    // loaded machine: then the requestor gets nothing more. Close to the limit either is right.
    const auto stalledFor = static_cast<int> (juce::Time::getMillisecondCounter() - stalledSince);
    constexpr int limitMargin = 5000;

    if (stalledFor < platform::ClipboardOwner::kStallTimeoutMs - limitMargin)
        report.expect (stalled.takeChunk (test::kWaitCeilingMs),
                       "the stalled paste got no piece when it went on");
    else if (stalledFor > platform::ClipboardOwner::kStallTimeoutMs + limitMargin)
        report.expect (!stalled.takeChunk (limitMargin),
                       "a paste stalled for " + juce::String (stalledFor / 1000)
                           + " s, past the owner's limit, still got a piece");
    report.note ("a paste stalled for " + juce::String (stalledFor / 1000) + " s"
                 + (std::abs (stalledFor - platform::ClipboardOwner::kStallTimeoutMs) <= limitMargin
                        ? juce::String (", about the owner's limit: whether it got a piece is not checked")
                        : juce::String()));

    stalled.goAway();
    report.expect (pasteClipboard() == large, "after a paste went away mid-way, the next one was not whole");

    // Another client copies; the next click takes the clipboard back, and the other client ends.
    const auto theirs = test::startOtherClientCopy ("their text");
    report.expect (theirs != nullptr, "xclip -i did not start");

    if (theirs != nullptr)
    {
        report.expect (waitUntil ([&] { return pasteClipboard() == std::string ("their text"); }),
                       "another client's copy did not reach the clipboard");
        reportAndPaste ("the large state after another client copied", 30u * 1000u * 1000u);
        report.expect (waitUntil ([&] { return !theirs->isRunning(); }),
                       "the other client still owns the clipboard after Report a bug");
        theirs->kill();
    }

    report.expect (rig.audio->getBlocksProcessed() > blocksBefore,
                   "the audio thread processed no block meanwhile");

    // No alert dialog darkens the page; every click opened the form.
    report.expect (sameColour (screenPixel (places.pagePanel()), juce::Colour (PluginWindow::kWindowColour)),
                   "the page's panel shows " + screenPixel (places.pagePanel()).toDisplayString (false)
                       + ": an alert dialog over it?");
    report.expect (waitUntil ([&] { return opener.getCalls().size() >= clicks; }),
                   juce::String (opener.getCalls().size()) + " forms opened for " + juce::String (clicks)
                       + " clicks");
    const auto calls = opener.getCalls();
    const bool oneFormEachClick =
        calls.size() == clicks && calls[0].isNotEmpty()
        && std::all_of (calls.begin(), calls.end(), [&] (auto& c) { return c == calls[0]; });
    report.expect (oneFormEachClick, "forms opened: " + calls.joinIntoString (" | "));

    report.expect (clickOnScreen (places.closeButton()), "xdotool failed");
    report.note ("large state: " + juce::String (large->size()) + " bytes");
}

/** Opens the settings page of the window by a click on its icon button, then the bubble of the
    Internal Sound row by a click on its info button, and gives the screen around the button once
    the bubble shows there and has settled (two grabs alike); an invalid image when it does not. */
juce::Image openInfoBubble (PluginWindow& window, const juce::String& when, CheckReport& report)
{
    const WindowPlaces places (window.getScreenBounds());
    report.expect (clickOnScreen (places.settingsButton()), "xdotool failed");

    const auto pageShown = waitUntil ([&] { return window.showsVeil(); });
    expectOnScreen (report, pageShown, "the settings page did not show " + when, window.getScreenBounds());

    if (!pageShown)
        return {};

    // The info button of the Internal Sound row opens its bubble on the desktop next to it.
    const auto infoButton = places.at (15 + 3 + 10, 50 + 33 * 9 + 3 + 10);
    const auto around = juce::Rectangle<int> (infoButton.x - 20, infoButton.y - 90, 320, 180);
    runXdotool ({ "mousemove", "0", "0" });
    HostSession::settle (200);
    const auto before = grabScreen (around);

    report.expect (clickOnScreen (infoButton), "xdotool failed");
    juce::Image shown;
    const auto settled = waitUntil (
        [&]
        {
            auto now = grabScreen (around);
            const auto stable = differingPixels (before, now) > 2000 && differingPixels (shown, now) == 0;
            shown = now;
            return stable;
        });

    report.expect (settled,
                   "no bubble showed next to the info button " + when + ": "
                       + juce::String (differingPixels (before, grabScreen (around))) + " pixels changed");
    return settled ? shown : juce::Image();
}

/** A click elsewhere closes the bubble, the close button the settings page. */
void closeInfoBubble (PluginWindow& window, const juce::String& when, CheckReport& report)
{
    const WindowPlaces places (window.getScreenBounds());
    report.expect (clickOnScreen (places.at (100, 30)), "xdotool failed");
    report.expect (clickOnScreen (places.closeButton()), "xdotool failed");
    expectOnScreen (report,
                    waitUntil ([&] { return window.showsBareWindow(); }),
                    "the settings page did not close " + when,
                    window.getScreenBounds());
}

/** Two instances with open windows; the window opened last, which provided the desktop's default
    look-and-feel, is closed. The other one keeps drawing in its own look, its pages still open,
    and its info bubbles (windows of their own on the desktop) look on the screen exactly as they
    did while both windows were open: in the plug-in's look, not the framework's. */
void checkTwoWindows (HostSession& session, const LoadedPlugin& plugin, CheckReport& report)
{
    juce::String error;
    PagesRig kept (session, plugin, error);
    auto closed = std::make_unique<PagesRig> (session, plugin, error, juce::Point<int> (700, 100));

    if (!report.expect (kept.instance != nullptr && closed->instance != nullptr, "no instance: " + error))
        return;

    if (!report.expect (kept.window->open() && kept.window->waitUntilShown(), "the first window did not show")
        || !report.expect (closed->window->open() && closed->window->waitUntilShown(),
                           "the second window did not show"))
        return;

    const auto withBothOpen = openInfoBubble (*kept.window, "while both windows are open", report);
    closeInfoBubble (*kept.window, "while both windows are open", report);

    closed.reset();
    expectOnScreen (report,
                    kept.window->waitUntilShown(),
                    "the first window no longer shows after the second closed",
                    kept.window->getScreenBounds());

    const auto afterClosing = openInfoBubble (*kept.window, "after the second window closed", report);

    // No count (-1) when either bubble did not show, which openInfoBubble reported.
    if (const auto differing = differingPixels (withBothOpen, afterClosing); differing > 0)
        report.fail ("after the second window closed the bubble looks different: " + juce::String (differing)
                     + " pixels differ from the bubble shown while both were open, in "
                     + differingArea (withBothOpen, afterClosing).toString()
                     + " of the area grabbed around the info button");

    closeInfoBubble (*kept.window, "after the second window closed", report);
    expectOnScreen (report,
                    kept.window->waitUntilShown(),
                    "the first window no longer shows",
                    kept.window->getScreenBounds());
}

/** Opens the settings page by a click on its icon button and closes it by its close button. */
void expectSettingsPageOpensAndCloses (PluginWindow& window, const juce::String& when, CheckReport& report)
{
    const WindowPlaces places (window.getScreenBounds());
    report.expect (clickOnScreen (places.settingsButton()), "xdotool failed");
    report.expect (waitUntil ([&] { return window.showsVeil(); }), "the settings page did not show " + when);
    report.expect (clickOnScreen (places.closeButton()), "xdotool failed");
    report.expect (waitUntil ([&] { return window.showsBareWindow(); }),
                   "the settings page did not close " + when);
}

/** Three instances whose windows open and close in turn while the middle one stays open: closing
    the window opened before it, then opening and closing one more, each leaves it answering the
    pointer. Only the windows close here; the instances live on, as in a DAW. */
void checkWindowsInTurn (HostSession& session, const LoadedPlugin& plugin, CheckReport& report)
{
    juce::String error;
    PagesRig first (session, plugin, error);
    PagesRig kept (session, plugin, error, juce::Point<int> (700, 100));
    PagesRig third (session, plugin, error);

    if (!report.expect (first.instance != nullptr && kept.instance != nullptr && third.instance != nullptr,
                        "no instance: " + error))
        return;

    if (!report.expect (first.window->open() && first.window->waitUntilShown(),
                        "the first window did not show")
        || !report.expect (kept.window->open() && kept.window->waitUntilShown(),
                           "the second window did not show"))
        return;

    first.window->close();
    report.expect (kept.window->waitUntilShown(), "the second window no longer shows after the first closed");
    expectSettingsPageOpensAndCloses (*kept.window, "after the first window closed", report);

    if (!report.expect (third.window->open() && third.window->waitUntilShown(),
                        "the third window did not show"))
        return;

    expectSettingsPageOpensAndCloses (*third.window, "in the third window", report);
    third.window->close();
    report.expect (kept.window->waitUntilShown(), "the second window no longer shows after the third closed");
    expectSettingsPageOpensAndCloses (*kept.window, "after the third window closed", report);
}

/** Opens a page by its icon button and writes the window, read back from the X server, to file. */
bool shootPage (PluginWindow& window, juce::Point<int> iconButton, const juce::File& file)
{
    const WindowPlaces places (window.getScreenBounds());

    if (!clickOnScreen (iconButton) || !waitUntil ([&] { return window.showsVeil(); }))
    {
        std::cerr << "pages-shot: the page did not show\n";
        return false;
    }

    // Away from the buttons, so that none shows its mouse-over picture.
    runXdotool ({ "mousemove", "0", "0" });
    HostSession::settle (300);

    return shootWindow ("pages-shot", window, file) && clickOnScreen (places.closeButton())
           && waitUntil ([&] { return window.showsBareWindow(); });
}
} // namespace

int runPagesCommand (const juce::StringArray& args)
{
    const auto line = parseCommandLine (args);

    if (!line.has_value())
        return kUsageError;

    HostSession session;

    return runOnEachPlugin (
        session,
        line->plugins,
        [&] (const LoadedPlugin& plugin, Tally& tally)
        {
            const auto kind = plugin.getKindName();
            std::unique_ptr<PagesRig> rig;

            runStep (
                kind + " icon buttons show their pages over the window; close buttons hide them",
                [&] (CheckReport& report)
                {
                    juce::String createError;
                    rig = std::make_unique<PagesRig> (session, plugin, createError);

                    if (report.expect (rig->instance != nullptr, "no instance: " + createError))
                        checkPagesOpenAndClose (*rig, report);
                },
                tally);

            if (rig == nullptr || rig->instance == nullptr)
                return;

            runStep (
                kind + " Internal Sound switched off on the settings page: silent audio, MIDI still out",
                [&] (CheckReport& report) { checkInternalSoundSwitch (*rig, report); },
                tally);

            runStep (
                kind
                    + " Report a bug: the state, small and over 30 MB, pasted by other clients byte for byte",
                [&] (CheckReport& report) { checkBugReport (*rig, plugin.kind, report); },
                tally);

            rig.reset();

            runStep (
                kind + " the clipboard's thread and X connection end with the last instance",
                [&] (CheckReport& report)
                {
                    const auto threads = countThreadsNamed (platformClipboardThreadName);
                    report.expect (threads == 0, juce::String (threads) + " clipboard threads left");
                    report.expect (test::SelectionRequestor::getClipboardOwner() == 0,
                                   "the clipboard still has an owner");
                },
                tally);

            runStep (
                kind
                    + " two windows: closing the one opened last leaves the other drawing its pages, and "
                      "its bubbles in the plug-in's look",
                [&] (CheckReport& report) { checkTwoWindows (session, plugin, report); },
                tally);

            runStep (
                kind + " windows opened and closed in turn: the one left open still answers the pointer",
                [&] (CheckReport& report) { checkWindowsInTurn (session, plugin, report); },
                tally);
        });
}

int runPagesShotCommand (const juce::StringArray& args)
{
    if (args.size() != 3)
        return kUsageError;

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto shots =
        withDemoWindow ("pages-shot",
                        args[0],
                        [&] (PluginWindow& window, AudioThread&)
                        {
                            const WindowPlaces places (window.getScreenBounds());
                            return shootPage (window, places.settingsButton(), cwd.getChildFile (args[1]))
                                   && shootPage (window, places.aboutButton(), cwd.getChildFile (args[2]));
                        });
    return shots ? 0 : 1;
}

} // namespace bf::host
