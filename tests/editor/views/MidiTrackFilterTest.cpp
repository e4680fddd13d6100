// The track panel on a real processor: its children and layout, the rows it shows for a loaded file,
// what clicks, double-clicks and Return do to the track flags, "Select All" and "Clear" over all
// hundred flags, and the rows, discs, names and empty-list text on real renders.

#include "FilterTestSupport.h"
#include "ViewTestSupport.h"
#include "parameters/ChangeRecorder.h"

#include "TestEnvironment.h"

#include "editor/views/MidiTrackFilter.h"

#include <gtest/gtest.h>

#include <memory>

namespace bf::test
{
namespace
{
// Three named tracks, none of them empty, so a file built from them gives list rows 0, 1 and 2 in
// this order.
const std::vector<FixtureTrack> threeTracks{ { "Piano", { 1 } }, { "Bass", { 2 } }, { "Drums", { 10 } } };

constexpr int kRowHeight = 22;

/** A colour as the software renderer stores it in an image and reads it back. */
juce::Colour asStored (juce::Colour colour)
{
    // A one-pixel fill drawn and read back comes out with the same rounding a render gives, so a
    // semi-transparent colour can be compared exactly.
    return renderFills (1, 1, { { { 0, 0, 1, 1 }, colour } }).getPixelAt (0, 0);
}

// The flags are boolean parameters with values from 0 to 1, and 0.5 splits on from off.
bool isOn (const AudioParameterBoolChangeBroadcaster& flag) { return flag.getValue() >= 0.5f; }

/** The bounds of every pixel with some grey ink (the empty-list text's colour at any coverage). */
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // Every pixel with an alpha above 0 counts, and the result stays empty when the image is fully
    // transparent.
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 0)
                bounds =
                    bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

    return bounds;
}

/** A left click in the component at x, 10 pixels down. */
juce::MouseEvent clickAt (juce::Component& component, float x, int numberOfClicks = 1)
{
    // The list callbacks get the row as a separate argument, so only x decides whether a click
    // lands on the disc or on the name.
    return makeMouseEvent (component, { x, 10.0f }, juce::ModifierKeys::leftButtonModifier, numberOfClicks);
}

// The filter must be shown before setTracks, so the list already has its size when the rows
// arrive.
class MidiTrackFilterTest : public FilterFixture<MidiTrackFilter>
{
protected:
    // The filter works on the loaded state's track flags and shows "no tracks" when the list has
    // no rows; 500 by 111 is the size the pixel tests measure against.
    void makeFilter (LoadedProcessor& loaded, int width = 500, int height = 111)
    {
        show (std::make_unique<MidiTrackFilter> (loaded.state().trackFlags.getFlags(), "no tracks"),
              width,
              height);
        filter->setTracks (loaded.processor().getMidiInfo());
    }
};

//==============================================================================
TEST_F (MidiTrackFilterTest, HasATitleAListAndTwoJoinedButtons)
{
    auto& loaded = load();
    makeFilter (loaded);

    expectTitleAndJoinedButtons (*filter, "Track Filter", "Tracks");
    EXPECT_EQ (filter->getSelectAllButton().getName(), "Select All");
    EXPECT_EQ (filter->getClearButton().getName(), "Clear");

    auto& list = filter->getTrackList();
    EXPECT_EQ (list.getOutlineThickness(), 1);
    EXPECT_EQ (list.findColour (juce::ListBox::backgroundColourId), juce::Colours::transparentBlack);
    // The list box acts as its own model, so the row callbacks below are called on the list
    // itself.
    EXPECT_EQ (list.getModel(), &list);
    EXPECT_EQ (list.getRowHeight(), kRowHeight);

    // The four children are the title, the list and the two buttons, and all of them must be
    // visible.
    EXPECT_EQ (filter->getNumChildComponents(), 4);
    for (auto* child : filter->getChildren())
        EXPECT_TRUE (child->isVisible());
}

TEST_F (MidiTrackFilterTest, LaysOutTitleListAndButtonsFromItsSize)
{
    using R = juce::Rectangle<int>;

    struct Case
    {
        int width, height;
        R title, list, selectAll, clear;
    };

    // Traced for 500 by 111: the title takes the top 20 pixels, the list takes 111 − 20 − 20 = 71,
    // and the buttons sit in the bottom 20 pixels inset by 1, so y = 92, height 18 and width 78,
    // with Clear at x = 81. At 120 by 15 the title shrinks to 15 pixels, the buttons to 13, and
    // Clear keeps 120 − 81 − 1 = 38 pixels. At 60 wide, Select All gets 60 − 2 = 58.
    const Case cases[] = {
        { 300, 100, { 0, 0, 300, 20 }, { 0, 20, 300, 60 }, { 1, 81, 78, 18 }, { 81, 81, 78, 18 } },
        { 500, 111, { 0, 0, 500, 20 }, { 0, 20, 500, 71 }, { 1, 92, 78, 18 }, { 81, 92, 78, 18 } },
        { 700, 148, { 0, 0, 700, 20 }, { 0, 20, 700, 108 }, { 1, 129, 78, 18 }, { 81, 129, 78, 18 } },
        // Lower than 40: the list has no height, title and buttons overlap.
        { 300, 30, { 0, 0, 300, 20 }, { 0, 20, 300, 0 }, { 1, 11, 78, 18 }, { 81, 11, 78, 18 } },
        { 120, 15, { 0, 0, 120, 15 }, { 0, 20, 120, 0 }, { 1, 1, 78, 13 }, { 81, 1, 38, 13 } },
        // Narrower than one button: "Clear" gets no width.
        { 60, 100, { 0, 0, 60, 20 }, { 0, 20, 60, 60 }, { 1, 81, 58, 18 }, { 61, 81, 0, 18 } },
    };

    auto& loaded = load();
    makeFilter (loaded);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        filter->setSize (c.width, c.height);
        EXPECT_EQ (filter->getTitleLabel().getBounds(), c.title);
        EXPECT_EQ (filter->getTrackList().getBounds(), c.list);
        EXPECT_EQ (filter->getSelectAllButton().getBounds(), c.selectAll);
        EXPECT_EQ (filter->getClearButton().getBounds(), c.clear);
    }
}

TEST_F (MidiTrackFilterTest, ShowsOneRowPerTrackOfTheLoadedFile)
{
    struct Case
    {
        const char* what;
        std::vector<FixtureTrack> tracks;
        std::vector<const char*> names;
    };

    const Case cases[] = {
        { "no file", {}, {} },
        { "three named tracks", threeTracks, { "Piano", "Bass", "Drums" } },
        { "a track without notes is skipped",
          { { "Lead", { 1 } }, { "Empty", {} }, { "Pad", { 3 } } },
          { "Lead", "Pad" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The case with no tracks loads without a file, so the list gets empty MIDI info.
        auto& loaded = c.tracks.empty() ? load() : load (c.tracks);
        makeFilter (loaded);

        auto& list = filter->getTrackList();
        // An assert, so a wrong count stops the case before the names are indexed out of range.
        ASSERT_EQ (list.getNumRows(), (int) c.names.size());

        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ (list.getTrackNames()[(int) i].trackName, c.names[i]);

        // The fixture is torn down at the end of each case, so the next case loads afresh.
        TearDown();
    }
}

TEST_F (MidiTrackFilterTest, RowsAreCappedByTheNumberOfFlags)
{
    // A list on a shorter run of flags shows no more rows than it has flags.
    AudioParamBoolGroup fewFlags (2, "track", "Track ", true);
    // Two flags against three names: the row count is capped at the flags, so it is 2.
    TrackListChoice list (fewFlags.getFlags(), "none");
    juce::Array<MidiTrackEntry> three;
    three.add (MidiTrackEntry{ 0, "a" }, MidiTrackEntry{ 1, "b" }, MidiTrackEntry{ 2, "c" });
    list.setTrackNames (three);
    EXPECT_EQ (list.getNumRows(), 2);

    juce::Array<MidiTrackEntry> many;
    for (int i = 0; i < 150; ++i)
        many.add (MidiTrackEntry{ i, "t" + juce::String (i) });

    auto& loaded = load();
    TrackListChoice full (loaded.state().trackFlags.getFlags(), "none");
    full.setTrackNames (many);
    // The loaded state has 100 track flags, so 150 names still give 100 rows.
    EXPECT_EQ (full.getNumRows(), 100);
}

//==============================================================================
TEST_F (MidiTrackFilterTest, SelectAllAndClearSwitchEveryFlagAndAnnounceEachChange)
{
    for (const bool withFile : { false, true })
    {
        SCOPED_TRACE (withFile ? "three tracks" : "no file");
        auto& loaded = withFile ? load (threeTracks) : load();
        makeFilter (loaded);
        const auto& flags = loaded.state().trackFlags.getFlags();

        // Two flags are switched off before the recorder is attached, and their announcements are
        // delivered first, so none of them is counted.
        flags[1]->switchTo (false);
        flags[57]->switchTo (false);
        ASSERT_TRUE (deliverPostedMessages (2));

        ChangeRecorder announcements;
        for (const auto& flag : flags)
            flag->addChangeListener (&announcements);

        filter->getSelectAllButton().triggerClick();
        ASSERT_TRUE (deliverPostedMessages (2));

        for (const auto& flag : flags)
            EXPECT_TRUE (isOn (*flag));
        // Only flags 1 and 57 actually change, so only those two announce; flags that are already
        // on stay silent.
        EXPECT_EQ (announcements.count(), 2);
        EXPECT_EQ (announcements.countFrom (flags[57].get()), 1);

        announcements.clear();
        filter->getClearButton().triggerClick();
        ASSERT_TRUE (deliverPostedMessages (2));

        for (const auto& flag : flags)
            EXPECT_FALSE (isOn (*flag));
        // Every flag was on, so all 100 of them change and each announces once.
        EXPECT_EQ (announcements.count(), 100);

        // The listeners are removed before the recorder goes out of scope at the end of the loop
        // body.
        for (const auto& flag : flags)
            flag->removeChangeListener (&announcements);
        TearDown();
    }
}

TEST_F (MidiTrackFilterTest, ClicksDoubleClicksAndReturnSwitchTracks)
{
    auto& loaded = load (threeTracks);
    makeFilter (loaded);
    auto& list = filter->getTrackList();
    const auto& flags = loaded.state().trackFlags.getFlags();

    struct Step
    {
        const char* what;
        std::function<void()> action;
        int selectedRow;
        std::vector<bool> firstThree;
    };

    // Traced from all flags on: the disc of row 1 turns track 1 off; x = 21, the last pixel of the
    // 22-pixel disc column, turns track 2 off; x = 22 falls on the name and only selects row 0; a
    // double-click on the name toggles track 0 once, to off; Return turns it back on; a Return key
    // press turns it off again; and rows 100 and −1 lie outside the 100 flags and change nothing.
    const Step steps[] = {
        { "click on the disc of row 1",
          [&] { list.listBoxItemClicked (1, clickAt (list, 5.0f)); },
          1,
          { true, false, true } },
        { "click on the last pixel of the disc column",
          [&] { list.listBoxItemClicked (2, clickAt (list, 21.0f)); },
          2,
          { true, false, false } },
        { "click on the name of row 0 only selects",
          [&] { list.listBoxItemClicked (0, clickAt (list, 22.0f)); },
          0,
          { true, false, false } },
        { "double-click on the name toggles once",
          [&] { list.listBoxItemDoubleClicked (0, clickAt (list, 60.0f, 2)); },
          0,
          { false, false, false } },
        { "Return toggles the selected row", [&] { list.returnKeyPressed (0); }, 0, { true, false, false } },
        { "Return through the list's keys",
          [&] { list.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); },
          0,
          { false, false, false } },
        { "a row beyond the flags is ignored", [&] { list.toggleRow (100); }, 0, { false, false, false } },
        { "a negative row is ignored", [&] { list.toggleRow (-1); }, 0, { false, false, false } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.action();
        // Every action that hits a row also selects it, and the ignored toggles keep the last
        // selection, row 0.
        EXPECT_EQ (list.getSelectedRow(), step.selectedRow);

        for (size_t i = 0; i < step.firstThree.size(); ++i)
            EXPECT_EQ (isOn (*flags[i]), step.firstThree[i]) << "track " << i;

        // Flags 3 to 99 have no row and must stay on through every step; an assert ends the step
        // at the first failure.
        for (size_t i = 3; i < flags.size(); ++i)
            ASSERT_TRUE (isOn (*flags[i])) << "track " << i;
    }

    // A flag without a row can still be toggled by number.
    ChangeRecorder announcements;
    flags[99]->addChangeListener (&announcements);
    // Only three rows exist, yet toggleRow works from the flag number, so flag 99 switches off and
    // announces exactly once.
    list.toggleRow (99);
    ASSERT_TRUE (deliverPostedMessages (2));
    EXPECT_FALSE (isOn (*flags[99]));
    EXPECT_EQ (announcements.count(), 1);
    flags[99]->removeChangeListener (&announcements);
}

//==============================================================================
/** The tick disc of a row: its colour near the top (above the gradient's start) and near the
    bottom, sampled in the middle of the disc's column. */
struct DiscSample
{
    juce::Colour top, bottom;
};

// The disc's centre column is x = 13, the middle of a disc running from 4.4 to 22; in row 1 of a
// list at y = 20 the samples fall at y = 49 and y = 60.
DiscSample sampleDisc (const juce::Image& image, juce::Rectangle<int> listBounds, int row)
{
    // Rows start inside the list's 1-pixel outline.
    const auto rowTop = listBounds.getY() + 1 + row * kRowHeight;
    const auto x = listBounds.getX() + 1 + 13;
    return { image.getPixelAt (x, rowTop + 6), image.getPixelAt (x, rowTop + 17) };
}

TEST_F (MidiTrackFilterTest, RowsShowATickDiscPerTrackFlag)
{
    auto& loaded = load (threeTracks);
    makeFilter (loaded);
    const auto& flags = loaded.state().trackFlags.getFlags();
    flags[1]->switchTo (false);

    const auto image = renderComponent (*filter);
    const auto listBounds = filter->getTrackList().getBounds();

    // These are literal expected colours, and the value for the top of an on disc is the same
    // literal the name test uses as the list's text colour.
    const juce::Colour discOff (0xff1e272e);
    const juce::Colour discOnTop (0xffd2dae2);

    struct Case
    {
        int row;
        bool on;
    };

    for (const auto c : { Case{ 0, true }, Case{ 1, false }, Case{ 2, true } })
    {
        SCOPED_TRACE ("row " + juce::String (c.row));
        const auto disc = sampleDisc (image, listBounds, c.row);

        if (c.on)
        {
            EXPECT_EQ (disc.top, discOnTop);
            // The lower half darkens towards defaultText.darker (0.4).
            EXPECT_LT (disc.bottom.getBrightness(), discOnTop.getBrightness() - 0.05f);
            EXPECT_GT (disc.bottom.getBrightness(), discOnTop.darker (0.4f).getBrightness() - 0.01f);
        }
        else
        {
            EXPECT_EQ (disc.top, discOff);
            EXPECT_EQ (disc.bottom, discOff);
        }
    }

    // The disc is 17.6 pixels across, from 4.4 to 22 in the row: nothing left of it or to its
    // right before the name, fully covered inside.
    const auto rowTop = listBounds.getY() + 1;
    // Pixels 3 and 24 lie outside the disc, and pixels 5 and 21 lie fully inside it, so the edges
    // must be opaque right up to x = 22.
    EXPECT_EQ (image.getPixelAt (listBounds.getX() + 1 + 3, rowTop + 11).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (listBounds.getX() + 1 + 5, rowTop + 11).getAlpha(), 0xff);
    EXPECT_EQ (image.getPixelAt (listBounds.getX() + 1 + 21, rowTop + 11).getAlpha(), 0xff);
    EXPECT_EQ (image.getPixelAt (listBounds.getX() + 1 + 24, rowTop + 11).getAlpha(), 0);

    // No fourth row (its disc would cover this pixel, still inside the list).
    EXPECT_EQ (
        image.getPixelAt (listBounds.getX() + 1 + 13, listBounds.getY() + 1 + 3 * kRowHeight + 3).getAlpha(),
        0);
}

TEST_F (MidiTrackFilterTest, NamesAreDrawnInTheListTextColourFadedWhenTheTrackIsOff)
{
    auto& loaded = load (threeTracks);
    makeFilter (loaded);
    const auto& flags = loaded.state().trackFlags.getFlags();

    const auto listBounds = filter->getTrackList().getBounds();
    const auto rowWidth = listBounds.getWidth() - 2;
    // For a 500-pixel list the rows are 498 wide inside the outline, so the name area starts at x
    // = 27 and is 471 by 22.
    const juce::Rectangle<int> nameArea (kRowHeight + 5, 0, rowWidth - kRowHeight - 5, kRowHeight);
    const char* names[] = { "Piano", "Bass", "Drums" };

    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "on" : "off");
        // All flags switch at once, and every row is rendered again in that state.
        loaded.state().trackFlags.setAll (on);
        const auto image = renderComponent (*filter);

        for (int row = 0; row < 3; ++row)
        {
            SCOPED_TRACE (names[row]);
            const auto rowOrigin = listBounds.getPosition() + juce::Point<int> (1, 1 + row * kRowHeight);
            // The name area is moved to each row's origin, 1 pixel inside the outline plus 22
            // pixels for each row above it.
            const auto actual = image.getClippedImage (nameArea + rowOrigin);

            // The name as the rule gives it: 0.6 of the row height, the list's text colour,
            // alpha 1 or 0.6, left-aligned and vertically centred in the name area.
            juce::Image expected (juce::Image::ARGB, nameArea.getWidth(), nameArea.getHeight(), true);
            {
                juce::Graphics g (expected);
                g.setFont (0.6f * kRowHeight);
                g.setColour (juce::Colour (0xffd2dae2).withMultipliedAlpha (on ? 1.0f : 0.6f));
                g.drawText (names[row], expected.getBounds(), juce::Justification::centredLeft, true);
            }

            // getClippedImage refers to part of the rendered image, so it is copied into an image
            // of its own before the pixels are compared.
            EXPECT_EQ (describeDifferences (actual.createCopy(), expected), "");
        }
    }

    (void) flags;
}

TEST_F (MidiTrackFilterTest, TheSelectedRowIsShadedWithTheHighlightAtThreeTenths)
{
    auto& loaded = load (threeTracks);
    makeFilter (loaded);
    auto& list = filter->getTrackList();
    // Selecting row 1 directly, without clicking, leaves every flag on.
    list.selectRow (1);

    const auto image = renderComponent (*filter);
    const auto listBounds = list.getBounds();
    // Between the disc (ends at 22) and the name (starts at 27).
    const auto x = listBounds.getX() + 1 + 24;

    // A semi-transparent colour comes back from an ARGB image after premultiplication, so the
    // expected shade makes the same round trip before the exact comparison.
    const auto shade = asStored (juce::Colour (0x66d8d8d8).withMultipliedAlpha (0.3f));
    EXPECT_EQ (image.getPixelAt (x, listBounds.getY() + 1 + kRowHeight + 11), shade);
    // At the same x, rows 0 and 2 stay transparent, so only the selected row is shaded.
    EXPECT_EQ (image.getPixelAt (x, listBounds.getY() + 1 + 11).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (x, listBounds.getY() + 1 + 2 * kRowHeight + 11).getAlpha(), 0);
}

TEST_F (MidiTrackFilterTest, AnEmptyListShowsItsTextInGreyInItsUpperHalf)
{
    for (const auto size :
         { juce::Point<int> (500, 111), juce::Point<int> (700, 148), juce::Point<int> (300, 100) })
    {
        SCOPED_TRACE (size.toString());
        auto& loaded = load();
        makeFilter (loaded, size.x, size.y);
        const auto listBounds = filter->getTrackList().getBounds();

        // The clipped region is copied into an image of its own, so its pixels start at 0,0 like
        // the expected image.
        const auto image = renderComponent (*filter).getClippedImage (listBounds).createCopy();

        // The text as the rule gives it: grey, 13 pixels high, centred in the upper half.
        juce::Image expected (juce::Image::ARGB, listBounds.getWidth(), listBounds.getHeight(), true);
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colour (0xff808080));
            g.setFont (13.0f);
            g.drawText ("no tracks",
                        0,
                        0,
                        listBounds.getWidth(),
                        listBounds.getHeight() / 2,
                        juce::Justification::centred,
                        true);
        }

        EXPECT_EQ (describeDifferences (image, expected), "");

        const auto ink = inkBounds (image);
        ASSERT_FALSE (ink.isEmpty());
        // The text's ink must end above the list's middle, and its centre must lie within 3 pixels
        // of the horizontal middle.
        EXPECT_LT (ink.getBottom(), listBounds.getHeight() / 2);
        EXPECT_NEAR (ink.getCentreX(), listBounds.getWidth() / 2, 3);
        TearDown();
    }

    // With tracks the text is gone.
    auto& loaded = load (threeTracks);
    makeFilter (loaded);
    const auto image = renderComponent (*filter);
    int greyPixels = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // A pixel counts as grey only if it is at least half opaque, its red is within 8 of
            // 0x80, and all three channels are equal; faint antialiased edges fall below the alpha
            // bound.
            greyPixels += (pixel.getAlpha() > 0x80 && std::abs (pixel.getRed() - 0x80) < 8
                           && pixel.getRed() == pixel.getGreen() && pixel.getGreen() == pixel.getBlue())
                              ? 1
                              : 0;
        }
    }

    EXPECT_EQ (greyPixels, 0);
}
} // namespace
} // namespace bf::test
