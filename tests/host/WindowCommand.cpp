#include "tests/host/WindowCommand.h"

#include "tests/host/AudioThread.h"
#include "tests/host/CheckReport.h"
#include "tests/host/FormatState.h"
#include "tests/host/HostSession.h"
#include "tests/host/PluginWindow.h"
#include "tests/host/SongState.h"
#include "tests/host/StateBlockText.h"
#include "tests/host/StepRunner.h"
#include "tests/host/WindowShot.h"

#include <algorithm>
#include <iostream>
#include <tuple>
#include <vector>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
const juce::Point<int> windowPosition (100, 100);

struct Limits
{
    int width, height;
};

constexpr Limits smallest{ 500, 600 };
constexpr Limits largest{ 700, 800 };
/** The size the reopening check leaves behind. */
constexpr Limits lastSize{ 580, 720 };

juce::String sizeText (juce::Rectangle<int> bounds)
{
    return juce::String (bounds.getWidth()) + " x " + juce::String (bounds.getHeight());
}

/** Presses the plug-in's corner resizer and drags it by the offset, as a user's hand does. */
bool dragCorner (PluginWindow& window, juce::Point<int> offset)
{
    const auto corner = window.getScreenBounds().getBottomRight() - juce::Point<int> (4, 4);
    const auto target = corner + offset;

    return runXdotool ({ "mousemove",
                         juce::String (corner.x),
                         juce::String (corner.y),
                         "sleep",
                         "0.1",
                         "mousedown",
                         "1",
                         "sleep",
                         "0.1",
                         "mousemove",
                         juce::String (corner.x + offset.x / 2),
                         juce::String (corner.y + offset.y / 2),
                         "sleep",
                         "0.1",
                         "mousemove",
                         juce::String (target.x),
                         juce::String (target.y),
                         "sleep",
                         "0.2",
                         "mouseup",
                         "1",
                         "sleep",
                         "0.1",
                         "mousemove",
                         "0",
                         "0" });
}

/** Waits until the window has the size and shows it on the screen; reports what it has otherwise. */
void expectWindowSize (PluginWindow& window, Limits size, const juce::String& when, CheckReport& report)
{
    const auto sized = waitUntil (
        [&]
        {
            const auto bounds = window.getScreenBounds();
            return bounds.getWidth() == size.width && bounds.getHeight() == size.height;
        });

    if (!report.expect (sized,
                        when + ": the window is " + sizeText (window.getScreenBounds()) + ", expected "
                            + juce::String (size.width) + " x " + juce::String (size.height)))
        return;

    report.expect (window.waitUntilShown(), when + ": the screen does not show the window at its size");
}

juce::MemoryBlock pluginBytesOf (juce::AudioPluginInstance& instance, PluginKind kind, CheckReport& report)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    juce::StringArray problems;
    const auto bytes = pluginBytesFromHostState (kind, hostState, problems);
    report.expect (bytes.has_value(), "the host state cannot be read: " + problems.joinIntoString ("; "));
    return bytes.value_or (juce::MemoryBlock());
}

//==============================================================================
/** One instance with its audio thread and its window, for the checks of one deliverable. */
struct WindowRig
{
    /** By default key 2 plays the second slice of the check song, in slices of 4 beats, over and
        over. */
    WindowRig (HostSession& session,
               const LoadedPlugin& pluginToUse,
               juce::String& error,
               const FixtureSong& song = makeCheckSong(),
               double sliceBeats = 4.0,
               int heldKey = 2)
        : plugin (pluginToUse)
    {
        instance = session.createInstance (plugin, sampleRate, blockSize, error);

        if (instance == nullptr || !restoreSongState (*instance, plugin.kind, song, sliceBeats, error))
        {
            instance.reset();
            return;
        }

        audio = std::make_unique<AudioThread> (*instance, sampleRate, blockSize, heldKey);
        window = std::make_unique<PluginWindow> (*instance, windowPosition);
        audio->start();
    }

    ~WindowRig()
    {
        window.reset();
        audio.reset();
        instance.reset();
        HostSession::settle (50);
    }

    const LoadedPlugin& plugin;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<AudioThread> audio;
    std::unique_ptr<PluginWindow> window;
};

/** The window opens at the size the settings file remembers: the smallest one in a fresh
    sandbox, the last size of any earlier window otherwise (both deliverables share the file). */
void checkOpens (WindowRig& rig, Limits remembered, CheckReport& report)
{
    report.expect (rig.instance->hasEditor(), "the plug-in reports no editor");

    if (!report.expect (rig.window->open(), "the window did not open"))
        return;

    expectWindowSize (*rig.window, remembered, "first opening", report);
}

/** The slice view's strip, read from the screen down the window's left edge: the window colour
    right above and right below it, the view's own colour on its first and last rows. Its top is the
    sum of the strips above it (top bar, preset bar, file row), its height 0.2 of the window's. */
void expectSliceViewRows (PluginWindow& window,
                          int top,
                          int height,
                          const juce::String& when,
                          CheckReport& report)
{
    const auto area = window.getScreenBounds();
    const juce::Colour windowColour (PluginWindow::kWindowColour);
    const auto pixelAt = [&] (int y) { return screenPixel (area.getPosition() + juce::Point<int> (3, y)); };

    struct Row
    {
        int y;
        bool windowColoured;
    };

    for (const auto& row : { Row{ top - 1, true },
                             Row{ top, false },
                             Row{ top + height - 1, false },
                             Row{ top + height, true } })
    {
        const auto shown =
            waitUntil ([&] { return (pixelAt (row.y) == windowColour) == row.windowColoured; });
        report.expect (shown,
                       when + ": row " + juce::String (row.y) + " shows "
                           + pixelAt (row.y).toDisplayString (false)
                           + (row.windowColoured ? ", not the window colour" : ", the window colour"));
    }
}

void checkResizing (WindowRig& rig, CheckReport& report)
{
    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    // The corner resizer, dragged far beyond each limit, stops at the limit.
    report.expect (dragCorner (*rig.window, { 400, 400 }), "xdotool failed");
    expectWindowSize (*rig.window, largest, "corner dragged outwards", report);
    expectSliceViewRows (*rig.window, 30 + 30 + 200, 160, "at the largest size", report);
    report.expect (dragCorner (*rig.window, { -400, -400 }), "xdotool failed");
    expectWindowSize (*rig.window, smallest, "corner dragged inwards", report);
    expectSliceViewRows (*rig.window, 22 + 22 + 150, 120, "at the smallest size", report);

    // A VST3 host may also resize the window itself; the plug-in keeps the size within its limits.
    if (rig.plugin.kind == PluginKind::vst3)
    {
        rig.window->resizeTo (1000, 1200);
        expectWindowSize (*rig.window, largest, "host asks for 1000 x 1200", report);
        rig.window->resizeTo (640, 700);
        expectWindowSize (*rig.window, { 640, 700 }, "host asks for 640 x 700", report);
        rig.window->resizeTo (100, 100);
        expectWindowSize (*rig.window, smallest, "host asks for 100 x 100", report);
    }
}

/** The pitch of the short notes of the low-and-short song. */
constexpr int shortNotePitch = 100;

/** 28 beats at 96 ticks per quarter, played as one slice: a bass line of low E (28) for beats 0
    to 12 and the C below it (24) for beats 14 to 26, which lie under the slice view's lowest row,
    and four notes of 3 ticks at beats 2, 9, 16 and 23, narrower than a pixel at every window
    width. Nothing lies on the rows right above them. */
FixtureSong makeLowAndShortSong()
{
    FixtureSong song;
    song.title = "Low and short";
    song.trackNames = { "Bass", "Ticks" };
    const int beat = song.ticksPerQuarter;

    song.notes.push_back ({ 1, 2, 28, 110, 0, 12 * beat });
    song.notes.push_back ({ 1, 2, 24, 110, 14 * beat, 26 * beat });

    for (const int at : { 2, 9, 16, 23 })
        song.notes.push_back ({ 2, 1, shortNotePitch, 110, at * beat, at * beat + 3 });

    return song;
}

/** The slice view, read from the screen while the low-and-short song plays as one slice: on its
    last row the two bass notes show over 12 beats each, and on the short notes' row each of the
    four shows in at least one column. A bar is told from the view's background by comparing its
    row with the row above, where no note lies (the shade is the same on both). */
void expectEveryNoteShows (PluginWindow& window,
                           int top,
                           int height,
                           const juce::String& when,
                           CheckReport& report)
{
    const auto area = window.getScreenBounds();
    const auto litColumns = [&] (int row)
    {
        const auto rows = grabScreen ({ area.getX(), area.getY() + top + row - 1, area.getWidth(), 2 });

        if (!rows.isValid())
            return -1;

        int count = 0;

        for (int x = 0; x < rows.getWidth(); ++x)
            count += rows.getPixelAt (x, 1) != rows.getPixelAt (x, 0) ? 1 : 0;

        return count;
    };

    const auto lastRow = height - 1;
    const auto shortRow = static_cast<int> ((128 - shortNotePitch) * (height / 100.0));
    const auto bassColumns = 2 * static_cast<int> (area.getWidth() / 28.0 * 12.0);

    const auto shown =
        waitUntil ([&] { return litColumns (lastRow) >= bassColumns && litColumns (shortRow) >= 4; });
    report.expect (shown,
                   when + ": the bass shows in " + juce::String (litColumns (lastRow))
                       + " columns of the slice view's last row (expected " + juce::String (bassColumns)
                       + "), the short notes in " + juce::String (litColumns (shortRow)) + " columns of row "
                       + juce::String (shortRow) + " (expected 4)");
    report.note (when + ": bass in " + juce::String (litColumns (lastRow)) + " columns, short notes in "
                 + juce::String (litColumns (shortRow)));
}

void checkEveryNoteShows (WindowRig& rig, CheckReport& report)
{
    if (!report.expect (rig.window->open() && rig.window->waitUntilShown(), "the window did not show"))
        return;

    report.expect (dragCorner (*rig.window, { 400, 400 }), "xdotool failed");
    expectWindowSize (*rig.window, largest, "corner dragged outwards", report);
    expectEveryNoteShows (*rig.window, 30 + 30 + 200, 160, "at the largest size", report);
    report.expect (dragCorner (*rig.window, { -400, -400 }), "xdotool failed");
    expectWindowSize (*rig.window, smallest, "corner dragged inwards", report);
    expectEveryNoteShows (*rig.window, 22 + 22 + 150, 120, "at the smallest size", report);
}

void checkReopensAtLastSize (WindowRig& rig, CheckReport& report)
{
    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    // From the smallest size by (80, 120): lastSize.
    rig.window->close();
    report.expect (rig.window->open(), "the window did not reopen");
    expectWindowSize (*rig.window, smallest, "reopened", report);
    report.expect (dragCorner (*rig.window, { 80, 120 }), "xdotool failed");
    expectWindowSize (*rig.window, lastSize, "corner dragged by (80, 120)", report);

    rig.window->close();
    HostSession::settle (50);

    if (report.expect (rig.window->open(), "the window did not reopen"))
        expectWindowSize (*rig.window, lastSize, "reopened after resizing", report);
}

void checkStateWhileOpen (WindowRig& rig, CheckReport& report)
{
    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    const auto before = pluginBytesOf (*rig.instance, rig.plugin.kind, report);

    for (int i = 0; i < 5; ++i)
    {
        juce::MemoryBlock hostState;
        rig.instance->getStateInformation (hostState);
        rig.instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
        HostSession::settle (40);
    }

    const auto after = pluginBytesOf (*rig.instance, rig.plugin.kind, report);
    report.expect (before == after,
                   "the state changed in save and restore with the window open: " + describeBytes (before)
                       + " became " + describeBytes (after));
    report.expect (rig.window->waitUntilShown(), "the window no longer shows after the restores");
}

void checkManyOpenings (WindowRig& rig, int cycles, CheckReport& report)
{
    const auto blocksBefore = rig.audio->getBlocksProcessed();
    const auto size = rig.window->isOpen() ? rig.window->getScreenBounds() : juce::Rectangle<int>();
    int failedOpenings = 0;

    for (int i = 0; i < cycles; ++i)
    {
        rig.window->close();

        if (i % 10 == 5)
        {
            juce::MemoryBlock hostState;
            rig.instance->getStateInformation (hostState);
        }

        HostSession::settle (i % 3);

        if (!rig.window->open())
        {
            ++failedOpenings;
            continue;
        }

        if (i % 40 == 0 || i == cycles - 1)
            report.expect (rig.window->waitUntilShown(),
                           "opening " + juce::String (i + 1) + ": the screen does not show the window");
    }

    report.expect (failedOpenings == 0, juce::String (failedOpenings) + " openings failed");

    if (!size.isEmpty())
        report.expect (rig.window->getScreenBounds().getWidth() == size.getWidth()
                           && rig.window->getScreenBounds().getHeight() == size.getHeight(),
                       "the window size changed over the openings: "
                           + sizeText (rig.window->getScreenBounds()));

    const auto blocks = rig.audio->getBlocksProcessed() - blocksBefore;
    report.expect (blocks > cycles / 10,
                   "the audio thread processed only " + juce::String (blocks) + " blocks");
    report.expect (rig.audio->getNoteOnsOut() > 0, "the held key played nothing");
    report.note (juce::String (cycles) + " openings, " + juce::String (blocks) + " audio blocks meanwhile, "
                 + juce::String (rig.audio->getNoteOnsOut()) + " note-ons out in all");
}

/** "Notes off", 60 pixels wide, left of the three 25-pixel icon buttons at the top bar's right. */
juce::Point<int> notesOffButton (juce::Rectangle<int> window)
{
    const auto barHeight = static_cast<int> (static_cast<float> (window.getHeight()) * 0.0375f);
    return window.getPosition() + juce::Point<int> (window.getWidth() - 3 * 25 - 30, barHeight / 2);
}

juce::String describeEvents (const std::vector<AudioThread::MidiOutEvent>& events)
{
    juce::StringArray texts;

    for (const auto& event : events)
        texts.add (juce::String (event.sample) + ":" + juce::String::toHexString (event.status) + " "
                   + juce::String (event.data1) + " " + juce::String (event.data2));

    return texts.joinIntoString (", ");
}

/** While the held key plays its slice, a click on "Notes off": the first block with MIDI out after
    the click holds note-offs at its start for exactly the notes that sounded, and nothing else; the
    playback stops, so no note-on follows while the key stays held. */
void checkNotesOff (WindowRig& rig, CheckReport& report)
{
    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    report.expect (rig.window->waitUntilShown(), "the window does not show");
    report.expect (waitUntil ([&] { return rig.audio->getNoteOnsOut() > 0; }), "the held key plays no notes");

    // Wait for a block with notes sounding at its end, then click at once.
    const auto isSounding = [] (const AudioThread::MidiBlockRecord& record)
    {
        int balance = static_cast<int> (record.soundingBefore.size());

        for (const auto& event : record.events)
            balance += (event.status & 0xf0) == 0x90 && event.data2 > 0                 ? 1
                       : (event.status & 0xf0) == 0x80 || (event.status & 0xf0) == 0x90 ? -1
                                                                                        : 0;
        return balance > 0;
    };
    report.expect (waitUntil ([&] { return isSounding (rig.audio->getLastMidiBlock()); }),
                   "no block left notes sounding");

    const auto lastBefore = rig.audio->getLastMidiBlockNumber();
    const auto blocksBefore = rig.audio->getBlocksProcessed();

    if (!report.expect (clickOnScreen (notesOffButton (rig.window->getScreenBounds())), "xdotool failed"))
        return;

    // The reset block comes with the first blocks after the click; after it, nothing more. Wait
    // until a second of blocks passed without MIDI out.
    const auto quietSince = [&]
    {
        const auto last = rig.audio->getLastMidiBlockNumber();
        const auto blocks = rig.audio->getBlocksProcessed();
        return last > lastBefore && blocks - last >= (int) (sampleRate / blockSize);
    };

    // Waited for before the message is made: its numbers are those after the wait.
    const auto quiet = waitUntil (quietSince);

    if (!report.expect (quiet,
                        "the MIDI out did not end after the click: last block with MIDI "
                            + juce::String (rig.audio->getLastMidiBlockNumber()) + " of "
                            + juce::String (rig.audio->getBlocksProcessed())))
        return;

    const auto record = rig.audio->getLastMidiBlock();
    report.expect (record.blockNumber > blocksBefore - 1,
                   "the last MIDI out came in block " + juce::String (record.blockNumber)
                       + ", before the click's block " + juce::String (blocksBefore));

    std::vector<AudioThread::MidiOutEvent> expected;

    for (const auto& [channel, key] : record.soundingBefore)
        expected.push_back (
            { 0, static_cast<juce::uint8> (0x80 | (channel - 1)), static_cast<juce::uint8> (key), 0 });

    // The order among the note-offs is the plug-in's own; compare them as a set.
    auto got = record.events;
    const auto order = [] (const auto& a, const auto& b) {
        return std::tie (a.sample, a.status, a.data1, a.data2)
               < std::tie (b.sample, b.status, b.data1, b.data2);
    };
    std::sort (got.begin(), got.end(), order);
    std::sort (expected.begin(), expected.end(), order);
    const auto same = [] (const auto& a, const auto& b)
    { return a.sample == b.sample && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2; };

    report.expect (!expected.empty(), "no note sounded when the reset block came");
    report.expect (std::equal (got.begin(), got.end(), expected.begin(), expected.end(), same),
                   "the block after the click holds " + describeEvents (record.events)
                       + "; expected note-offs at its start: " + describeEvents (expected));
    report.note (juce::String (expected.size()) + " note-offs in block " + juce::String (record.blockNumber)
                 + ", clicked after block " + juce::String (blocksBefore));
}

/** The value-box row: 0.125 of the height, below the strips of 0.0375, 0.0375, 0.25 and 0.2; five
    boxes of a fifth of the width each, whose bottom 20 pixels hold the buttons in cells of equal
    width, counted here from the box's right edge ("+" is cell 0). */
juce::Point<int> valueBoxButton (juce::Rectangle<int> window, int box, int cellsInBox, int cellFromRight)
{
    const auto strip = [&] (float fraction)
    { return static_cast<int> (static_cast<float> (window.getHeight()) * fraction); };
    const auto rowTop = strip (0.0375f) + strip (0.0375f) + strip (0.25f) + strip (0.2f);
    const auto rowBottom = rowTop + strip (0.125f);
    const auto boxWidth = window.getWidth() / 5;
    const auto cellWidth = boxWidth / cellsInBox;
    const auto cellRight = box * boxWidth + boxWidth - cellFromRight * cellWidth;
    return window.getPosition() + juce::Point<int> (cellRight - cellWidth / 2, rowBottom - 10);
}

/** A number attribute of the plug-in's element in the state the host saves now, rounded to the
    nearest whole number; -1000 when it is missing. */
int savedAttribute (WindowRig& rig, const juce::String& name, CheckReport& report)
{
    juce::StringArray problems;
    const auto element =
        StateBlockText::readBlock (pluginBytesOf (*rig.instance, rig.plugin.kind, report), problems);
    report.expect (element != nullptr, "the saved state cannot be read: " + problems.joinIntoString ("; "));
    return element != nullptr && element->hasAttribute (name)
               ? juce::roundToInt (element->getDoubleAttribute (name))
               : -1000;
}

/** Clicks on the Transpose box's four buttons, one after another: the transposition in the state
    the host saves follows each click, by a semitone or an octave. */
void checkValueBoxButtons (WindowRig& rig, CheckReport& report)
{
    if (!rig.window->isOpen() && !report.expect (rig.window->open(), "the window did not open"))
        return;

    report.expect (rig.window->waitUntilShown(), "the window does not show");
    const auto transpose = [&] { return savedAttribute (rig, "transposeSemitones", report); };
    report.expect (transpose() == 0, "Transpose starts at " + juce::String (transpose()));

    struct Case
    {
        const char* button;
        int cellFromRight;
        int expected;
    };

    constexpr int transposeBox = 4;

    for (const auto& step : { Case{ "+12", 1, 12 },
                              Case{ "+1", 0, 13 },
                              Case{ "-12", 2, 1 },
                              Case{ "-1", 3, 0 },
                              Case{ "-12", 2, -12 } })
    {
        report.expect (clickOnScreen (valueBoxButton (
                           rig.window->getScreenBounds(), transposeBox, 4, step.cellFromRight)),
                       "xdotool failed");

        const auto reached = waitUntil ([&] { return transpose() == step.expected; });
        // The value stays there: no second step follows the one click.
        HostSession::settle (300);
        report.expect (reached && transpose() == step.expected,
                       juce::String (step.button) + " clicked: Transpose is " + juce::String (transpose())
                           + ", expected " + juce::String (step.expected));
    }
}

} // namespace

int runWindowCommand (const juce::StringArray& args)
{
    const auto line = parseCommandLine (args, { "--cycles" });

    if (!line.has_value())
        return kUsageError;

    const auto cycles = line->option ("--cycles", "200").getIntValue();
    HostSession session;
    auto remembered = smallest;

    return runOnEachPlugin (
        session,
        line->plugins,
        [&] (const LoadedPlugin& plugin, Tally& tally)
        {
            const auto kind = plugin.getKindName();
            std::unique_ptr<WindowRig> rig;

            runStep (
                kind + " window opens at the remembered size",
                [&] (CheckReport& report)
                {
                    juce::String createError;
                    rig = std::make_unique<WindowRig> (session, plugin, createError);

                    if (report.expect (rig->instance != nullptr, "no instance: " + createError))
                        checkOpens (*rig, remembered, report);
                },
                tally);

            if (rig == nullptr || rig->instance == nullptr)
                return;

            runStep (
                kind + " window resized to both limits",
                [&] (CheckReport& report) { checkResizing (*rig, report); },
                tally);
            runStep (
                kind + " window reopens at the last size",
                [&] (CheckReport& report) { checkReopensAtLastSize (*rig, report); },
                tally);
            remembered = lastSize;
            runStep (
                kind + " host state saved and restored while the window is open",
                [&] (CheckReport& report) { checkStateWhileOpen (*rig, report); },
                tally);
            runStep (
                kind + " window closed and reopened " + juce::String (cycles) + " times while audio plays",
                [&] (CheckReport& report) { checkManyOpenings (*rig, cycles, report); },
                tally);
            runStep (
                kind + " instance ends with its window open",
                [&] (CheckReport& report)
                {
                    report.expect (rig->window->isOpen() || rig->window->open(), "the window did not open");
                    rig.reset();
                },
                tally);

            runStep (
                kind + " Transpose box: its buttons clicked step the transposition in the saved state",
                [&] (CheckReport& report)
                {
                    juce::String createError;
                    rig = std::make_unique<WindowRig> (session, plugin, createError);

                    if (report.expect (rig->instance != nullptr, "no instance: " + createError))
                        checkValueBoxButtons (*rig, report);

                    rig.reset();
                },
                tally);

            // A fresh instance, whose held key plays from the start.
            runStep (
                kind
                    + " \"Notes off\" clicked while a key plays: the next MIDI out is note-offs for the "
                      "sounding "
                      "notes",
                [&] (CheckReport& report)
                {
                    juce::String createError;
                    rig = std::make_unique<WindowRig> (session, plugin, createError);

                    if (report.expect (rig->instance != nullptr, "no instance: " + createError))
                        checkNotesOff (*rig, report);

                    rig.reset();
                },
                tally);

            // Key 1 plays the whole song as one slice of 28 beats.
            runStep (
                kind + " slice view at both limits: the lowest notes and notes shorter than a pixel show",
                [&] (CheckReport& report)
                {
                    juce::String createError;
                    rig = std::make_unique<WindowRig> (
                        session, plugin, createError, makeLowAndShortSong(), 28.0, 1);

                    if (report.expect (rig->instance != nullptr, "no instance: " + createError))
                        checkEveryNoteShows (*rig, report);

                    // The next window opens at the size this one was left at.
                    if (rig->window != nullptr && rig->window->isOpen())
                    {
                        const auto bounds = rig->window->getScreenBounds();
                        remembered = { bounds.getWidth(), bounds.getHeight() };
                    }

                    rig.reset();
                },
                tally);
        });
}

int runWindowShotCommand (const juce::StringArray& args)
{
    if (args.size() != 2)
        return kUsageError;

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[1]);
    const auto shot = withDemoWindow ("window-shot",
                                      args[0],
                                      [&file] (PluginWindow& window, AudioThread&)
                                      {
                                          // The key plays for a moment, so the slice view shows
                                          // its slice part-played.
                                          HostSession::settle (1300);
                                          return shootWindow ("window-shot", window, file);
                                      });
    return shot ? 0 : 1;
}

} // namespace bf::host
