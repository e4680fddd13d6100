/*
 * Checks on a live desktop that the plug-in's two file tiles can be dragged into another
 * application. A separate drop-target program covers a fixed screen area and logs what reaches it
 * to a record file, while xdotool moves the real pointer from a tile in the plug-in's window onto
 * that area. DragRig builds one instance with a restored song, an audio thread holding a key and
 * an open window. DropTarget reads the record back, and the check functions compare the notes in
 * each dropped MIDI file with the song or with one pass of its slice. Each loaded plug-in gets a
 * fresh drop target and three steps: tiles with a song, tiles without one, and two instances side
 * by side.
 */
#include "tests/host/DragCommand.h"

#include "tests/host/AudioThread.h"
#include "tests/host/HostSession.h"
#include "tests/host/PluginWindow.h"
#include "tests/host/SlicePlayback.h"
#include "tests/host/SongState.h"
#include "tests/host/StepRunner.h"

#include <array>
#include <iostream>

namespace bf::host
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double sliceBeats = 4.0;
constexpr double bpm = 120.0;

/** Where the other application's window lies on the screen: right of both plug-in windows. */
const juce::Rectangle<int> targetArea (1180, 100, 300, 300);
// The two instance windows are placed at different x positions, both left of the target area at x
// 1180.
const juce::Point<int> firstWindow (30, 50);
const juce::Point<int> secondWindow (600, 50);

/** A note as the checks compare them: channel, note number, start and end in ticks of 96 per
    quarter note. */
using Note = std::array<int, 4>;

//==============================================================================
/** The drop-target program, running as a process of its own for the length of a check. */
class DropTarget
{
public:
    // The record is deleted before the program starts, so "ready" and drop lines from an earlier
    // run are not counted.
    DropTarget (const juce::File& program, const juce::File& recordFile)
        : record (recordFile)
    {
        record.deleteFile();
        started = process.start ({ program.getFullPathName(),
                                   juce::String (targetArea.getX()),
                                   juce::String (targetArea.getY()),
                                   juce::String (targetArea.getWidth()),
                                   juce::String (targetArea.getHeight()),
                                   record.getFullPathName(),
                                   "600" },
                                 0);
    }

    ~DropTarget()
    {
        // The process is killed only while it still runs; one that has already exited needs
        // nothing.
        if (started && process.isRunning())
            process.kill();
    }

    bool waitUntilReady()
    {
        // The program is taken as ready once its record begins with "ready"; how long this waits
        // is bounded by waitUntil.
        return started && waitUntil ([this] { return record.loadFileAsString().startsWith ("ready"); });
    }

    /** The number of lines of the record that start with the word ("enter", "move"). */
    int countLines (const juce::String& word) const
    {
        // The record is read again on each call; a line counts only when it equals the word
        // exactly.
        int count = 0;

        for (const auto& line : juce::StringArray::fromLines (record.loadFileAsString()))
            count += line == word ? 1 : 0;

        return count;
    }

    /** The file lists of every drop so far, in order. */
    std::vector<juce::StringArray> getDrops() const
    {
        std::vector<juce::StringArray> drops;

        // Each "drop " line opens a new list that the following "file " lines fill, with substring
        // (5) cutting off the "file " prefix; file lines before the first drop are ignored.
        for (const auto& line : juce::StringArray::fromLines (record.loadFileAsString()))
        {
            if (line.startsWith ("drop "))
                drops.emplace_back();
            else if (line.startsWith ("file ") && !drops.empty())
                drops.back().add (line.substring (5));
        }

        return drops;
    }

private:
    juce::File record;
    juce::ChildProcess process;
    bool started = false;
};

//==============================================================================
/** One plug-in instance with a song (or none), a key held by its audio thread, and its window. */
struct DragRig
{
    DragRig (HostSession& session,
             const LoadedPlugin& plugin,
             const FixtureSong* songToLoad,
             int keyToHold,
             juce::Point<int> position,
             juce::String& error)
        : song (songToLoad != nullptr ? *songToLoad : FixtureSong())
        , hasSong (songToLoad != nullptr)
        , key (keyToHold)
    {
        // On failure createInstance fills error, and the rig stays not ready.
        instance = session.createInstance (plugin, sampleRate, blockSize, error);

        if (instance == nullptr)
            return;

        // When the song cannot be restored the instance is discarded, so isReady reports false and
        // error holds the reason.
        if (hasSong && !restoreSongState (*instance, plugin.kind, song, sliceBeats, error))
        {
            instance.reset();
            return;
        }

        // The audio thread is started and holds the key before the window opens.
        audio = std::make_unique<AudioThread> (*instance, sampleRate, blockSize, key);
        audio->start();
        window = std::make_unique<PluginWindow> (*instance, position);

        // What uses the instance goes before it.
        const auto giveUp = [this, &error] (const juce::String& why)
        {
            error = why;
            window.reset();
            audio.reset();
            instance.reset();
        };

        if (!window->open() || !window->waitUntilShown())
        {
            giveUp ("the window did not show");
            return;
        }

        // The held key plays (with a song), and the processor's 33 ms timer takes its slice as the
        // current one: time for it counted in ticks of a timer of the host's of that period.
        if ((hasSong && !waitUntil ([this] { return audio->getNoteOnsOut() > 0; }))
            || !test::waitForTimerTicks (33, 4))
            giveUp ("the held key did not play");
    }

    ~DragRig()
    {
        // Uses the same order as giveUp, then settles so the session can finish its teardown
        // before the next rig.
        window.reset();
        audio.reset();
        instance.reset();
        HostSession::settle (50);
    }

    // Every failure path in the constructor resets the instance, so this single test covers all of
    // them.
    bool isReady() const { return instance != nullptr; }

    /** The middle of a tile on the screen; the tiles take the left and right sixths of the file
        row, which lies below the top bar and the preset bar. */
    juce::Point<int> tileCentre (bool sliceTile) const
    {
        // The proportions follow the layout described above; worked through for an 800 x 600
        // window, bar = 22, tileWidth = 133 and browserWidth = 533.
        const auto area = window->getScreenBounds();
        const auto w = area.getWidth();
        const auto h = area.getHeight();
        const auto bar = (int) ((float) h * 0.0375f);
        const auto tileWidth = (int) ((float) w * 0.16666667f);
        const auto browserWidth = (int) ((float) w * 0.6666667f);
        // In that example the slice tile starts at 133 + 533 = 666 and the source tile at 0,
        // giving centre x values of 732 and 66.
        const auto x = sliceTile ? tileWidth + browserWidth : 0;
        // The y value is the two bars plus half the row height, 44 + 150 / 2 = 119 in that
        // example.
        return area.getPosition()
               + juce::Point<int> (x + tileWidth / 2, 2 * bar + (int) ((float) h * 0.25f) / 2);
    }

    FixtureSong song;
    bool hasSong;
    int key;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<AudioThread> audio;
    std::unique_ptr<PluginWindow> window;
};

/** The user's hand: rests on the tile (the tile's file is written when the mouse enters it),
    presses, drags out of the plug-in window and moves onto the other application's window. When
    `waitForTheAnswer` is set, it then moves a little over that window until the drag has come in
    there and the plug-in has taken the other application's answer (the drag's next position, which
    the plug-in sends only once it has the answer to the one before, shows in the record), however
    slow a loaded machine is; then it lets go. */
bool dragTileToTarget (DragRig& rig, DropTarget& dropTarget, bool sliceTile, bool waitForTheAnswer)
{
    const auto start = rig.tileCentre (sliceTile);
    // 25 pixels past the window's right edge at the tile's height, so the pointer leaves the
    // window before it reaches the target.
    const auto outside = juce::Point<int> (rig.window->getScreenBounds().getRight() + 25, start.y);
    const auto target = targetArea.getCentre();
    auto at = [] (juce::Point<int> p) {
        return juce::StringArray{ "mousemove", juce::String (p.x), juce::String (p.y) };
    };

    // Counts are taken before the drag so that only the enter and move lines it produces are
    // judged.
    const auto entersBefore = dropTarget.countLines ("enter");
    const auto movesBefore = dropTarget.countLines ("move");

    juce::StringArray steps;
    // The pointer approaches from 5 pixels up and left, so that it enters the tile and the tile's
    // file is written before the press.
    steps.addArray (at (start - juce::Point<int> (5, 5)));
    steps.addArray ({ "sleep", "0.2" });
    steps.addArray (at (start));
    steps.addArray ({ "sleep", "0.4", "mousedown", "1", "sleep", "0.2" });
    // After the press the pointer moves in short steps inside the window before it jumps outside.
    steps.addArray (at (start + juce::Point<int> (8, 6)));
    steps.addArray ({ "sleep", "0.2" });
    steps.addArray (at (start + juce::Point<int> (20, 10)));
    steps.addArray ({ "sleep", "0.3" });
    steps.addArray (at (outside));
    steps.addArray ({ "sleep", "0.5" });
    steps.addArray (at (target));
    steps.addArray ({ "sleep", "0.4" });
    steps.addArray (at (target + juce::Point<int> (6, 4)));

    if (!runXdotool (steps))
        return false;

    int nudges = 0;
    const auto answered = !waitForTheAnswer
                          || waitUntil (
                              [&]
                              {
                                  // The offset alternates between 12 and 6 pixels (first nudge 6 +
                                  // 6 * 1, second 6 + 6 * 0), so every poll is a real move; this
                                  // goes on until a new enter and at least two new moves appear.
                                  movePointerTo (target + juce::Point<int> (6 + 6 * (++nudges % 2), 4));
                                  return dropTarget.countLines ("enter") > entersBefore
                                         && dropTarget.countLines ("move") >= movesBefore + 2;
                              });

    // The release and the pointer parking at (5, 5) run even when no answer came, so the button is
    // never left held; answered is tested last for that reason.
    return runXdotool ({ "mouseup", "1" }) && movePointerTo ({ 5, 5 }) && answered;
}

/** The notes of a MIDI file in 96 ticks per quarter note, sorted. */
std::vector<Note> notesOfFile (const juce::File& file, juce::String& problem)
{
    juce::FileInputStream stream (file);
    juce::MidiFile midi;

    if (!stream.openedOk())
    {
        problem = "cannot open " + file.getFullPathName();
        return {};
    }

    // A time format of zero or below means SMPTE timing, which has no ticks per quarter to scale.
    if (!midi.readFrom (stream) || midi.getTimeFormat() <= 0)
    {
        problem = file.getFullPathName() + " is not a MIDI file with ticks per quarter note";
        return {};
    }

    // For example, a file at 480 ticks per quarter gives a scale of 0.2, so tick 960 becomes 192.
    const auto scale = 96.0 / midi.getTimeFormat();
    std::vector<Note> notes;

    for (const auto& note : FixtureSong::notesOf (midi))
        notes.push_back ({ note.channel,
                           note.note,
                           juce::roundToInt (note.startTick * scale),
                           juce::roundToInt (note.endTick * scale) });

    // Sorting makes the comparison independent of track and event order in the file.
    std::sort (notes.begin(), notes.end());
    return notes;
}

std::vector<Note> notesOfSong (const FixtureSong& song)
{
    // Uses the same 96-tick scale and sorted order as notesOfFile, so the two results compare
    // directly.
    const auto scale = 96.0 / song.ticksPerQuarter;
    std::vector<Note> notes;

    for (const auto& note : song.notes)
        notes.push_back ({ note.channel,
                           note.note,
                           juce::roundToInt (note.startTick * scale),
                           juce::roundToInt (note.endTick * scale) });

    std::sort (notes.begin(), notes.end());
    return notes;
}

/** The notes that one pass of the key's slice plays, with the song's channels on: what the
    Slice tile's file must hold. */
std::vector<Note> expectedSliceNotes (const FixtureSong& song, int key)
{
    SliceSettings settings;
    settings.sliceSize = sliceBeats;
    settings.bpm = bpm;
    settings.sampleRate = sampleRate;

    for (const auto& note : song.notes)
        settings.channels[(size_t) (note.channel - 1)] = true;

    // At 120 bpm and 48 kHz a tick lasts 0.5 * 48000 / 96 = 250 samples, so loop = 4 * 96 * 250 =
    // 96000 samples, one pass of the one-bar slice.
    const auto samplesPerTick = 60.0 / bpm * sampleRate / 96.0;
    const auto loop = (juce::int64) std::llround (sliceBeats * 96.0 * samplesPerTick);
    // The expected output is for the key pressed at sample 0 with velocity 100 and released after
    // exactly one loop.
    const auto expected = expectedOutput (song, settings, { KeyHold{ key, 100, 0, loop, 1 } });

    std::map<std::pair<int, int>, juce::int64> sounding;
    std::vector<Note> notes;

    for (const auto& event : expected.required)
    {
        const std::pair<int, int> id (event.message.getChannel(), event.message.getNoteNumber());

        // A repeated note-on restarts the note, a note-off with no sounding note is ignored, and a
        // note still sounding at the end is dropped.
        if (event.message.isNoteOn())
        {
            sounding[id] = event.sample;
        }
        else if (event.message.isNoteOff() && sounding.count (id) != 0)
        {
            notes.push_back ({ id.first,
                               id.second,
                               juce::roundToInt ((double) sounding[id] / samplesPerTick),
                               juce::roundToInt ((double) event.sample / samplesPerTick) });
            sounding.erase (id);
        }
    }

    std::sort (notes.begin(), notes.end());
    return notes;
}

juce::String describeNotes (const std::vector<Note>& notes)
{
    juce::StringArray parts;

    for (const auto& note : notes)
        parts.add (juce::String (note[0]) + "/" + juce::String (note[1]) + " [" + juce::String (note[2])
                   + ", " + juce::String (note[3]) + ")");

    // Each note reads as "channel/note [start, end)", for example "1/60 [0, 96)".
    return juce::String (notes.size()) + " notes: " + parts.joinIntoString (" ");
}

/** Drags a tile onto the target and checks that exactly one drop of exactly one existing file
    arrived; gives that file. */
juce::File dropOneFile (DragRig& rig,
                        DropTarget& target,
                        bool sliceTile,
                        const juce::String& what,
                        CheckReport& report)
{
    // Drops from earlier drags on the same target are counted first and excluded.
    const auto before = target.getDrops().size();

    if (!report.expect (dragTileToTarget (rig, target, sliceTile, true),
                        what + ": the other application got no drag it could answer, or xdotool failed"))
        return {};

    // After waiting for the first new drop, the fixed settle gives a duplicate drop time to appear
    // before the count is checked.
    waitUntil ([&] { return target.getDrops().size() > before; });
    HostSession::settle (300); // a second drop would arrive by now
    const auto drops = target.getDrops();

    if (!report.expect (drops.size() == before + 1,
                        what + ": the other application received "
                            + juce::String ((int) (drops.size() - before)) + " drops, expected 1"))
        return {};

    const auto& files = drops.back();

    if (!report.expect (files.size() == 1,
                        what + ": the drop held " + juce::String (files.size())
                            + " paths, expected 1: " + files.joinIntoString (", ")))
        return {};

    // The path must be absolute and name an existing file; a relative path would resolve against
    // this process's working directory.
    const juce::File file (files[0]);
    report.expect (juce::File::isAbsolutePath (files[0]) && file.existsAsFile(),
                   what + ": the dropped path names no file: " + files[0]);
    return file;
}

void expectNotes (const juce::File& file,
                  const std::vector<Note>& expected,
                  const juce::String& what,
                  CheckReport& report)
{
    juce::String problem;
    const auto notes = notesOfFile (file, problem);

    if (!report.expect (problem.isEmpty(), what + ": " + problem))
        return;

    report.expect (!expected.empty(), what + ": the expected notes are empty; the check proves nothing");
    report.expect (notes == expected,
                   what + ": the file holds " + describeNotes (notes) + "; expected "
                       + describeNotes (expected));
}

void checkSliceDrag (DragRig& rig, DropTarget& target, CheckReport& report)
{
    const auto file = dropOneFile (rig, target, true, "Slice", report);

    // A default File means dropOneFile gave up, and its failure is already in the report.
    if (file != juce::File())
    {
        // The slice tile's file must carry this fixed name.
        report.expect (file.getFileName() == "slicedMidi.mid",
                       "Slice: the file is named " + file.getFileName());
        expectNotes (file, expectedSliceNotes (rig.song, rig.key), "Slice", report);
        report.note ("dropped " + file.getFullPathName());
    }
}

void checkSourceDrag (DragRig& rig, DropTarget& target, CheckReport& report)
{
    const auto file = dropOneFile (rig, target, false, "Source", report);

    if (file != juce::File())
    {
        expectNotes (file, notesOfSong (rig.song), "Source", report);
        report.note ("dropped " + file.getFullPathName());
    }
}

void checkEmptyTiles (DragRig& rig, DropTarget& target, CheckReport& report)
{
    // Both tiles are tried without waiting for an answer, since no drag should begin.
    for (const auto sliceTile : { true, false })
    {
        const auto before = target.getDrops().size();
        report.expect (dragTileToTarget (rig, target, sliceTile, false), "xdotool failed");
        // A long settle gives a late drop time to arrive before the count is compared.
        HostSession::settle (1000);
        report.expect (target.getDrops().size() == before,
                       juce::String (sliceTile ? "Slice" : "Source")
                           + ": a tile without a file handed something out");
    }
}

void checkTwoInstances (HostSession& session,
                        const LoadedPlugin& plugin,
                        DropTarget& target,
                        CheckReport& report)
{
    // The instances get different songs and keys, so mixing up their files would show in the
    // notes.
    const auto checkSong = makeCheckSong();
    const auto demoSong = makeDemoSong();
    juce::String rigError;
    DragRig first (session, plugin, &checkSong, 2, firstWindow, rigError);
    // The second rig is on the heap so that it can be closed partway through the check.
    auto second = std::make_unique<DragRig> (session, plugin, &demoSong, 3, secondWindow, rigError);

    // Both rigs share rigError, so it holds whichever reason was written last.
    if (!report.expect (first.isReady() && second->isReady(), rigError))
        return;

    const auto firstSlice = dropOneFile (first, target, true, "first Slice", report);
    const auto secondSlice = dropOneFile (*second, target, true, "second Slice", report);
    const auto firstSource = dropOneFile (first, target, false, "first Source", report);
    report.expect (firstSlice != secondSlice, "both instances handed out the same path");
    expectNotes (firstSlice, expectedSliceNotes (checkSong, 2), "first Slice", report);
    expectNotes (secondSlice, expectedSliceNotes (demoSong, 3), "second Slice", report);

    // Closing the second instance must leave the first instance's dropped files in place and still
    // correct.
    second.reset();
    report.expect (firstSlice.existsAsFile() && firstSource.existsAsFile(),
                   "closing the second instance removed the first one's files");
    expectNotes (firstSlice, expectedSliceNotes (checkSong, 2), "first Slice after closing", report);

    // A new drag after the other instance closed checks that the first one still hands out its
    // slice.
    const auto again = dropOneFile (first, target, true, "first Slice again", report);
    expectNotes (again, expectedSliceNotes (checkSong, 2), "first Slice again", report);
}
} // namespace

int runDragCommand (const juce::StringArray& args)
{
    // --target is the command's only option besides the plug-in flags.
    const auto line = parseCommandLine (args, { "--target" });

    if (!line.has_value())
        return kUsageError;

    const auto targetProgram =
        juce::File::getCurrentWorkingDirectory().getChildFile (line->option ("--target"));

    // A missing --target value or a path that is not a file is a usage error.
    if (line->option ("--target").isEmpty() || !targetProgram.existsAsFile())
        return kUsageError;

    HostSession session;
    const auto checkSong = makeCheckSong();
    // Every drop target uses this one record path; each DropTarget deletes it when it starts.
    const auto record =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("drop-record.txt");

    return runOnEachPlugin (
        session,
        line->plugins,
        [&] (const LoadedPlugin& plugin, Tally& tally)
        {
            const auto kind = plugin.getKindName();
            // A new target process per plug-in, killed when this lambda returns.
            DropTarget target (targetProgram, record);

            if (!target.waitUntilReady())
            {
                // A target that never became ready counts as one failure, and this plug-in's steps
                // are skipped.
                std::cout << "[ FAIL ] " << kind << " drop target\n         - it did not start\n";
                ++tally.failed;
                return;
            }

            runStep (
                kind + " tiles dragged onto another application",
                [&] (CheckReport& report)
                {
                    juce::String rigError;
                    // Key 2 is held with the check song, in the first window position.
                    DragRig rig (session, plugin, &checkSong, 2, firstWindow, rigError);

                    if (!report.expect (rig.isReady(), rigError))
                        return;

                    checkSliceDrag (rig, target, report);
                    checkSourceDrag (rig, target, report);
                },
                tally);

            runStep (
                kind + " tiles without a file start no drag",
                [&] (CheckReport& report)
                {
                    juce::String rigError;
                    // No song is loaded, so both tiles have no file; the rig then waits only for
                    // the timer ticks, not for notes.
                    DragRig rig (session, plugin, nullptr, 2, firstWindow, rigError);

                    if (report.expect (rig.isReady(), rigError))
                        checkEmptyTiles (rig, target, report);
                },
                tally);

            runStep (
                kind + " two instances each drag their own slice; closing one keeps the other's files",
                [&] (CheckReport& report) { checkTwoInstances (session, plugin, target, report); },
                tally);
        });
}

} // namespace bf::host
