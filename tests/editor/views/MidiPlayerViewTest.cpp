// The slice view painted from a real processor: a small file is loaded, a key is played through a
// real audio block so that the engine holds a current slice and a loop length, and the view is
// painted into an image that is compared pixel by pixel with the bars and shade it must show.

#include "ViewTestSupport.h"

#include "TestEnvironment.h"
#include "engine/ProcessorRig.h"

#include "editor/views/MidiPlayerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace bf::test
{
namespace
{
const juce::Colour background (0x4c000000);
const juce::Colour shade = juce::Colour (0xffd2dae2).withAlpha ((juce::uint8) 76);

juce::Colour noteColour (int alphaByte)
{
    return juce::Colour (0xffd2dae2).withAlpha ((juce::uint8) alphaByte);
}

/** Four beats at 96 ticks per quarter note; in slices of 4 beats key 61 plays all of it.
    Track 0 on channel 1, track 1 on channel 2, track 2 on channel 3. */
std::vector<FixtureNote> fixtureNotes()
{
    return {
        { 0, 1, 60, 127, 0.0, 1.0 }, // full opacity
        { 0, 1, 127, 64, 1.0, 1.5 }, // the top note: one row below the top edge
        { 0, 1, 29, 100, 2.0, 3.0 }, // the lowest note still inside the view
        { 0, 1, 28, 127, 0.5, 2.0 }, // one below: drawn on the bottom row
        { 0, 1, 72, 1, 3.75, 4.0 },  // nearly transparent, near the right edge
        { 1, 2, 48, 32, 1.0, 2.0 },  // the only note of track 1
        { 2, 3, 96, 90, 0.0, 4.0 },  // the only note of channel 3, over the whole slice
    };
}

struct Bar
{
    int x, y, w, alpha;
};

/** A processor holding the fixture with key 61 pressed (in slices of sliceBeats, the first
    slice), its own timer stopped so that the tests set the play position themselves. */
class HeldSlice
{
public:
    explicit HeldSlice (const juce::MidiFile& file, int key = 61, float sliceBeats = 4.0f)
        : rig (512)
    {
        rig.load (file);
        processor().stopTimer();
        ProcessorRig::setParameter (*processor().state.sliceSize, sliceBeats);
        processor().updateFromParameters();

        if (key >= 0)
        {
            juce::MidiBuffer input;
            input.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 0);
            rig.processBlock (input);
        }

        processor().updateFromParameters();
    }

    QuindleProcessor& processor() { return rig.getProcessor(); }

    void setProgress (double progress) { processor().playbackProgress = progress; }

    ProcessorRig rig;
};

struct ViewSize
{
    int width, height;
};

juce::Image paintView (QuindleProcessor& processor, ViewSize size)
{
    MidiPlayerView view (processor);
    view.setSize (size.width, size.height);
    return renderComponent (view);
}

std::vector<ExpectedFill> expectedFills (ViewSize size, int shadeColumns, const std::vector<Bar>& bars)
{
    std::vector<ExpectedFill> fills{ { { 0, 0, size.width, size.height }, background } };

    if (shadeColumns > 0)
        fills.push_back ({ { 0, 0, shadeColumns, size.height }, shade });

    for (const auto& bar : bars)
        fills.push_back ({ { bar.x, bar.y, bar.w, 1 }, noteColour (bar.alpha) });

    return fills;
}

// The fixture's bars: at 500 x 120 a beat is 125 pixels and a note number 1.2 rows; at 700 x 160
// a beat is 175 pixels and a note number 1.6 rows. Velocity v gives alpha int(v / 127 * 255.996).
const ViewSize small{ 500, 120 };
const ViewSize large{ 700, 160 };

const std::vector<Bar> smallBars{
    { 0, 81, 125, 255 },                        // 60: int(68 * 1.2)
    { 125, 1, 62, 129 },                        // 127: int(1.2); 62.5 pixels wide
    { 250, 118, 125, 201 }, { 468, 67, 31, 2 }, // 468.75 and 31.25, truncated
    { 125, 96, 125, 64 },                       // 48 on track 1
    { 0, 38, 500, 181 },                        // 96 on channel 3
    { 62, 119, 187, 255 },                      // 28: int(120) is below the view, so the last row
};

const std::vector<Bar> largeBars{
    { 0, 108, 175, 255 },  { 175, 1, 87, 129 }, { 350, 158, 175, 201 }, { 656, 89, 43, 2 },
    { 175, 128, 175, 64 }, { 0, 51, 700, 181 }, { 87, 159, 262, 255 },
};

//==============================================================================
struct ShadeCase
{
    const char* name;
    double progress;
    bool holdMode;
    ViewSize size;
    int shadeColumns;
    int partialColumn; // an anti-aliased edge column, or -1

    friend void PrintTo (const ShadeCase& c, std::ostream* out) { *out << c.name; }
};

class SliceViewShade : public testing::TestWithParam<ShadeCase>
{
};

TEST_P (SliceViewShade, BarsAndShadeMatchTheSlice)
{
    const auto& c = GetParam();
    HeldSlice slice (makeFixtureFile (fixtureNotes()));

    if (c.holdMode)
    {
        ProcessorRig::setParameter (*slice.processor().state.sliceTempo, 0.0f);
        slice.processor().updateFromParameters();
        ASSERT_TRUE (slice.processor().isHoldModePlaying());
    }

    slice.setProgress (c.progress);
    const auto image = paintView (slice.processor(), c.size);

    // In hold mode the slice shown is the chord that sounds at the slice start, stretched over
    // the whole slice, at the velocity of notes built afresh (80: alpha 161).
    std::vector<Bar> bars = c.size.width == small.width ? smallBars : largeBars;

    if (c.holdMode)
        bars = { { 0, 81, 500, 161 }, { 0, 38, 500, 161 } };

    const auto expected =
        renderFills (c.size.width, c.size.height, expectedFills (c.size, c.shadeColumns, bars));
    std::vector<int> ignored;

    if (c.partialColumn >= 0)
    {
        ignored.push_back (c.partialColumn);

        // The edge column is shaded in part: between the background and the full shade.
        const auto full = renderFills (1, 1, { { { 0, 0, 1, 1 }, background }, { { 0, 0, 1, 1 }, shade } })
                              .getPixelAt (0, 0);
        // Read on the top row, where no bar lies.
        const auto edge = image.getPixelAt (c.partialColumn, 0);
        EXPECT_GT (edge.getAlpha(), background.getAlpha());
        EXPECT_LT (edge.getAlpha(), full.getAlpha());
    }

    EXPECT_EQ (describeDifferences (image, expected, ignored), "");
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    SliceViewShade,
    testing::Values (ShadeCase{ "stopped", 0.0, false, small, 0, -1 },
                     ShadeCase{ "half", 0.5, false, small, 250, -1 },
                     ShadeCase{ "end", 1.0, false, small, 500, -1 },
                     ShadeCase{ "third", 1.0 / 3.0, false, small, 166, 166 }, // 166.67 columns
                     ShadeCase{ "largeStopped", 0.0, false, large, 0, -1 },
                     ShadeCase{ "largeHalf", 0.5, false, large, 350, -1 },
                     ShadeCase{ "largeEnd", 1.0, false, large, 700, -1 },
                     ShadeCase{ "holdAtZero", 0.0, true, small, 500, -1 },
                     ShadeCase{ "holdAtQuarter", 0.25, true, small, 500, -1 }),
    [] (const testing::TestParamInfo<ShadeCase>& param) { return std::string (param.param.name); });

//==============================================================================
struct FilterCase
{
    const char* name;
    std::function<void (QuindleState&)> apply;
    std::vector<Bar> bars;

    friend void PrintTo (const FilterCase& c, std::ostream* out) { *out << c.name; }
};

class SliceViewFilters : public testing::TestWithParam<FilterCase>
{
};

TEST_P (SliceViewFilters, DrawsOnlyTheNotesThatSound)
{
    const auto& c = GetParam();
    HeldSlice slice (makeFixtureFile (fixtureNotes()));
    c.apply (slice.processor().state);
    slice.setProgress (0.0);

    const auto image = paintView (slice.processor(), small);
    const auto expected = renderFills (small.width, small.height, expectedFills (small, 0, c.bars));
    EXPECT_EQ (describeDifferences (image, expected), "");
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    SliceViewFilters,
    testing::Values (FilterCase{ "trackOneMuted",
                                 [] (QuindleState& s) { s.trackFlags[1]->switchTo (false); },
                                 { { 0, 81, 125, 255 },
                                   { 125, 1, 62, 129 },
                                   { 250, 118, 125, 201 },
                                   { 468, 67, 31, 2 },
                                   { 0, 38, 500, 181 },
                                   { 62, 119, 187, 255 } } },
                     FilterCase{ "channelThreeMuted",
                                 [] (QuindleState& s) { s.channelFlags[2]->switchTo (false); },
                                 { { 0, 81, 125, 255 },
                                   { 125, 1, 62, 129 },
                                   { 250, 118, 125, 201 },
                                   { 468, 67, 31, 2 },
                                   { 125, 96, 125, 64 },
                                   { 62, 119, 187, 255 } } },
                     FilterCase{ "trackZeroMuted",
                                 [] (QuindleState& s) { s.trackFlags[0]->switchTo (false); },
                                 { { 125, 96, 125, 64 }, { 0, 38, 500, 181 } } },
                     // +3.9 counts as +3: 127 leaves the range and is dropped, 28 rises into view (row 116).
                     FilterCase{ "transposedUp",
                                 [] (QuindleState& s)
                                 { ProcessorRig::setParameter (*s.transposeSemitones, 3.9f); },
                                 { { 0, 78, 125, 255 },
                                   { 250, 115, 125, 201 },
                                   { 62, 116, 187, 255 },
                                   { 468, 63, 31, 2 },
                                   { 125, 92, 125, 64 },
                                   { 0, 34, 500, 181 } } },
                     // -3.9 counts as -3: 29 and 28 fall below the bottom edge and are drawn on the
                     // last row, 127 comes down to row 4.
                     FilterCase{ "transposedDown",
                                 [] (QuindleState& s)
                                 { ProcessorRig::setParameter (*s.transposeSemitones, -3.9f); },
                                 { { 0, 85, 125, 255 },
                                   { 125, 4, 62, 129 },
                                   { 250, 119, 125, 201 },
                                   { 468, 70, 31, 2 },
                                   { 125, 99, 125, 64 },
                                   { 0, 42, 500, 181 },
                                   { 62, 119, 187, 255 } } }),
    [] (const testing::TestParamInfo<FilterCase>& param) { return std::string (param.param.name); });

//==============================================================================
struct EveryNoteCase
{
    const char* name;
    float sliceBeats;
    std::vector<FixtureNote> notes;
    std::vector<Bar> smallBars, largeBars;

    friend void PrintTo (const EveryNoteCase& c, std::ostream* out) { *out << c.name; }
};

class SliceViewEveryNote : public testing::TestWithParam<EveryNoteCase>
{
};

// Each note of the slice leaves its own pixels at both of the editor's sizes, however low or
// short it is; the pixels of the bars are counted on the rows where they must lie.
TEST_P (SliceViewEveryNote, ShowsEachNoteWithAtLeastOnePixel)
{
    const auto& c = GetParam();
    HeldSlice slice (makeFixtureFile (c.notes), 61, c.sliceBeats);
    slice.setProgress (0.0);

    for (const auto& [size, bars] : { std::pair (small, c.smallBars), std::pair (large, c.largeBars) })
    {
        const auto image = paintView (slice.processor(), size);
        const auto at = juce::String (size.width) + "x" + juce::String (size.height);

        for (const auto& bar : bars)
        {
            int lit = 0;

            for (int x = 0; x < size.width; ++x)
                lit += image.getPixelAt (x, bar.y) != image.getPixelAt (0, 0) ? 1 : 0;

            EXPECT_GE (lit, bar.w) << "row " << bar.y << " at " << at;
        }

        const auto expected = renderFills (size.width, size.height, expectedFills (size, 0, bars));
        EXPECT_EQ (describeDifferences (image, expected), "") << at;
    }
}

// At 96 ticks per quarter note. In slices of 28 beats, 5 ticks are 0.93 pixels at 500 wide and
// 1.3 at 700; a tick is 0.19 and 0.26.
INSTANTIATE_TEST_SUITE_P (
    Table,
    SliceViewEveryNote,
    testing::Values (
        // A low E (28) and everything under it falls below the view: drawn on its last row. 29
        // stays on the row above.
        EveryNoteCase{
            "lowNotes",
            4.0f,
            { { 0, 1, 28, 127, 0.0, 1.0 },
              { 0, 1, 12, 100, 1.0, 2.0 },
              { 0, 1, 0, 64, 2.0, 3.0 },
              { 0, 1, 29, 127, 3.0, 4.0 } },
            { { 0, 119, 125, 255 }, { 125, 119, 125, 201 }, { 250, 119, 125, 129 }, { 375, 118, 125, 255 } },
            { { 0, 159, 175, 255 },
              { 175, 159, 175, 201 },
              { 350, 159, 175, 129 },
              { 525, 158, 175, 255 } } },
        // Notes shorter than a pixel are one pixel wide where they start.
        EveryNoteCase{ "shortNotes",
                       28.0f,
                       { { 0, 1, 60, 127, 0.0, 5.0 / 96.0 },
                         { 0, 1, 96, 127, 7.0, 7.0 + 1.0 / 96.0 },
                         { 0, 1, 72, 127, 14.0, 14.0 + 5.0 / 96.0 },
                         { 0, 1, 84, 127, 27.0, 27.0 + 5.0 / 96.0 },
                         { 0, 1, 40, 127, 27.5, 28.0 } },
                       { { 0, 81, 1, 255 },
                         { 125, 38, 1, 255 },
                         { 250, 67, 1, 255 },
                         { 482, 52, 1, 255 },
                         { 491, 105, 8, 255 } },
                       { { 0, 108, 1, 255 },
                         { 175, 51, 1, 255 },
                         { 350, 89, 1, 255 },
                         { 675, 70, 1, 255 },
                         { 687, 140, 12, 255 } } }),
    [] (const testing::TestParamInfo<EveryNoteCase>& param) { return std::string (param.param.name); });

//==============================================================================
TEST (SliceView, PositionsOutsideTheSliceDrawOnlyTheBackground)
{
    HeldSlice slice (makeFixtureFile (fixtureNotes()));

    for (const auto progress : { -0.25, -1e-9, 1.0 + 1e-9, 1.5, std::numeric_limits<double>::quiet_NaN() })
    {
        for (const auto size : { small, large })
        {
            slice.setProgress (progress);
            const auto image = paintView (slice.processor(), size);
            const auto expected =
                renderFills (size.width, size.height, { { { 0, 0, size.width, size.height }, background } });
            EXPECT_EQ (describeDifferences (image, expected), "")
                << "progress " << progress << " at " << size.width << "x" << size.height;
        }
    }
}

TEST (SliceView, WithoutASliceOnlyTheBackgroundAndTheShadeShow)
{
    struct Case
    {
        const char* name;
        bool loadFile;
        int key; // -1: no key played
    };

    // Key 60 selects slot 0, which has no slice when the grid is not shifted. Before any key the
    // engine's loop is empty, so whatever slice it keeps for the editor has no length to map.
    for (const auto& c :
         { Case{ "noFile", false, 61 }, Case{ "keyWithoutSlice", true, 60 }, Case{ "noKeyYet", true, -1 } })
    {
        HeldSlice slice (c.loadFile ? makeFixtureFile (fixtureNotes()) : juce::MidiFile(), c.key);
        slice.setProgress (0.5);

        const auto image = paintView (slice.processor(), small);
        const auto expected = renderFills (small.width, small.height, expectedFills (small, 250, {}));
        EXPECT_EQ (describeDifferences (image, expected), "") << c.name;
    }
}

TEST (SliceView, BarsBeyondTheLoopAreClampedAndClippedToTheView)
{
    // Eight beats in slices of 4: key 61 plays [0, 4). When the size becomes 8 the editor's slice
    // covers [0, 8) at once, while the audio thread moves its loop only in its next block: for
    // that moment bars reach past the loop's 4 beats.
    HeldSlice slice (makeFixtureFile (
        { { 0, 1, 60, 127, 3.0, 5.0 }, { 0, 1, 64, 127, 0.5, 8.0 }, { 0, 1, 67, 127, 6.0, 7.0 } }));
    ASSERT_EQ (slice.processor().engine.getPlayer().getLoopLength(), 4.0);

    ProcessorRig::setParameter (*slice.processor().state.sliceSize, 8.0f);
    slice.processor().updateFromParameters();
    ASSERT_EQ (slice.processor().engine.getPlayer().getLoopLength(), 4.0);
    slice.setProgress (0.0);

    // Painted straight into an image wider and taller than the view: nothing may land outside it.
    MidiPlayerView view (slice.processor());
    view.setSize (small.width, small.height);
    juce::Image image (juce::Image::ARGB, small.width + 200, small.height + 20, true);
    {
        juce::Graphics g (image);
        view.paint (g);
    }

    // 60: x 375, width 250 (kept) cut at the edge; 64: x 62, width 937 limited to 500; 67: x 750
    // limited to 500, nothing visible.
    const auto expected = renderFills (image.getWidth(),
                                       image.getHeight(),
                                       { { { 0, 0, small.width, small.height }, background },
                                         { { 375, 81, 125, 1 }, noteColour (255) },
                                         { { 62, 76, 438, 1 }, noteColour (255) } });
    EXPECT_EQ (describeDifferences (image, expected), "");
}

//==============================================================================
TEST (SliceView, TimerRepaintsWhenThePositionMovesOrSitsAtTheEnds)
{
    struct Case
    {
        double seen, now;
        bool repaints;
    };

    const Case cases[]{
        { 0.3, 0.3, false }, { 0.3, 0.4, true }, { 0.0, 0.0, false },  { 0.999, 0.999, false },
        { 1.0, 1.0, true },  { 0.5, 1.0, true }, { -0.5, -0.5, true }, { 1.5, 1.5, true },
        { 1.0, 0.0, true },  { 0.7, 0.2, true }, { -0.5, 0.0, true },
    };

    HeldSlice slice (makeFixtureFile (fixtureNotes()));
    MidiPlayerView view (slice.processor());
    view.setSize (small.width, small.height);
    view.setVisible (true);
    auto& counter = RepaintCounter::attachTo (view);

    for (const auto& c : cases)
    {
        slice.setProgress (c.seen);
        view.timerCallback();
        counter.reset();

        slice.setProgress (c.now);
        view.timerCallback();
        EXPECT_EQ (counter.getCount() > 0, c.repaints) << c.seen << " then " << c.now;
    }
}

/** The slice view with a count of its timer's ticks. */
class TickCountingView final : public MidiPlayerView
{
public:
    using MidiPlayerView::MidiPlayerView;

    void timerCallback() override
    {
        ++ticks;
        MidiPlayerView::timerCallback();
    }

    /** Runs the message loop until the timer has ticked the given number of times more. */
    bool waitForTicks (int count)
    {
        const auto target = ticks + count;
        return waitUntil ([this, target] { return ticks >= target; });
    }

    int ticks = 0;
};

TEST (SliceView, TheRunningTimerPollsEveryTenMilliseconds)
{
    HeldSlice slice (makeFixtureFile (fixtureNotes()));
    slice.setProgress (0.25);

    TickCountingView view (slice.processor());
    EXPECT_TRUE (view.isTimerRunning());
    EXPECT_EQ (view.getTimerInterval(), 10);

    view.setSize (small.width, small.height);
    view.setVisible (true);
    auto& counter = RepaintCounter::attachTo (view);

    // A position that stays inside [0, 1) since construction: no repaint at all.
    ASSERT_TRUE (view.waitForTicks (10));
    EXPECT_EQ (counter.getCount(), 0);

    // A move is seen by the next tick, once.
    slice.setProgress (0.5);
    ASSERT_TRUE (view.waitForTicks (10));
    EXPECT_EQ (counter.getCount(), 1);

    // At the end the view repaints on every tick.
    counter.reset();
    slice.setProgress (1.0);
    const auto ticksBefore = view.ticks;
    ASSERT_TRUE (view.waitForTicks (10));
    EXPECT_GE (counter.getCount(), 3);
    EXPECT_EQ (counter.getCount(), view.ticks - ticksBefore);
}
} // namespace
} // namespace bf::test
