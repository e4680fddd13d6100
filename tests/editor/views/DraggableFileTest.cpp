// The drag-out tile: its look painted into images (icon square, caption, the three states), its
// answer to synthesised mouse events when it has no file or no drag container, and, on the
// virtual desktop, real pointer input from another X client (xdotool) hovering, pressing and
// dragging it inside a window that is a drag-and-drop container.

#include "ViewTestSupport.h"

#include "TestEnvironment.h"

#include "editor/look/IconPaths.h"
#include "editor/look/JuraTypeface.h"
#include "editor/views/DraggableFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace bf::test
{
namespace
{
const juce::Colour dim (0xffd2dae2);
const juce::Colour bright (0xfff5f5f5);

/** A colour as the software renderer stores it in an image and reads it back. */
juce::Colour asStored (juce::Colour colour)
{
    return renderFills (1, 1, { { { 0, 0, 1, 1 }, colour } }).getPixelAt (0, 0);
}

/** Whitesmoke at 0.4 (alpha byte 0x66), as stored. */
juce::Colour faded() { return asStored (bright.withAlpha (0.4f)); }

juce::Path rectanglePath (float width, float height, float x = 0.0f, float y = 0.0f)
{
    juce::Path path;
    path.addRectangle (x, y, width, height);
    return path;
}

/** The files a tile may be given: one that exists, and the ways of naming none. */
class TileFiles
{
public:
    TileFiles()
        : folder (makeFreshFolder ("tiles-"))
    {
        file = folder.getChildFile ("slicedMidi.mid");
        file.replaceWithText ("MThd");
        subfolder = folder.getChildFile ("a folder.mid");
        subfolder.createDirectory();
    }

    juce::String existing() const { return file.getFullPathName(); }
    juce::String missing() const { return folder.getChildFile ("gone.mid").getFullPathName(); }
    juce::String aFolder() const { return subfolder.getFullPathName(); }

    struct Invalid
    {
        const char* name;
        juce::String path;
    };

    std::vector<Invalid> invalidPaths() const
    {
        return { { "empty", {} },
                 { "missing", missing() },
                 { "folder", aFolder() },
                 { "relative", "slicedMidi.mid" } };
    }

private:
    juce::File folder, file, subfolder;
};

//==============================================================================
TEST (DraggableFile, ValidOnlyForAnExistingFile)
{
    TileFiles files;
    DraggableFile tile;
    EXPECT_FALSE (tile.hasValidFile()) << "a new tile has no file";

    for (const auto& invalid : files.invalidPaths())
    {
        tile.setFilePath (invalid.path);
        EXPECT_EQ (tile.getFilePath(), invalid.path);
        EXPECT_FALSE (tile.hasValidFile()) << invalid.name;
    }

    tile.setFilePath (files.existing());
    EXPECT_TRUE (tile.hasValidFile());

    // Validity is looked up each time: a file removed after it was set makes the tile inert.
    juce::File (files.existing()).deleteFile();
    EXPECT_FALSE (tile.hasValidFile());
}

//==============================================================================
struct IconCase
{
    const char* name;
    int width, height;
    juce::Rectangle<float> iconArea; // the icon: a filled rectangle (a path in the table would
                                     // outlive the framework's leak counters)
    juce::Rectangle<int> filled;     // the pixels covered in full

    friend void PrintTo (const IconCase& c, std::ostream* out) { *out << c.name; }
};

class DraggableFileIcon : public testing::TestWithParam<IconCase>
{
};

TEST_P (DraggableFileIcon, FillsTheCentredSquareInTheDimColour)
{
    const auto& c = GetParam();
    DraggableFile tile;
    tile.setIconPath (
        rectanglePath (c.iconArea.getWidth(), c.iconArea.getHeight(), c.iconArea.getX(), c.iconArea.getY()));
    tile.setSize (c.width, c.height);

    const auto image = renderComponent (tile);
    EXPECT_EQ (boundsOfColour (image, dim), c.filled);

    // Nothing but the icon: every pixel outside the rectangle's anti-aliased edge is empty.
    const auto edge = c.filled.expanded (1);

    for (int y = 0; y < c.height; ++y)
    {
        for (int x = 0; x < c.width; ++x)
        {
            if (!edge.contains (x, y))
            {
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
            }
        }
    }
}

// The icon square has the side H / 4, centred: 37 at 83 x 150 (the editor's smallest tiles),
// 50 at 116 x 200 (its largest). A path twice as wide as high fills the square's width and half
// its height, centred; a path away from the origin is moved into the square.
INSTANTIATE_TEST_SUITE_P (
    Table,
    DraggableFileIcon,
    testing::Values (IconCase{ "smallest", 83, 150, { 0.0f, 0.0f, 10.0f, 10.0f }, { 23, 56, 37, 37 } },
                     IconCase{ "largest", 116, 200, { 0.0f, 0.0f, 10.0f, 10.0f }, { 33, 75, 50, 50 } },
                     IconCase{ "wideSmallest", 83, 150, { 0.0f, 0.0f, 20.0f, 10.0f }, { 23, 66, 37, 17 } },
                     IconCase{ "wideLargest", 116, 200, { 0.0f, 0.0f, 20.0f, 10.0f }, { 33, 88, 50, 24 } },
                     IconCase{ "squareTile", 100, 100, { 0.0f, 0.0f, 100.0f, 100.0f }, { 37, 37, 25, 25 } },
                     IconCase{ "offsetPath", 83, 150, { 50.0f, 60.0f, 4.0f, 4.0f }, { 23, 56, 37, 37 } }),
    [] (const testing::TestParamInfo<IconCase>& param) { return std::string (param.param.name); });

/** The box of the pixels that are not fully transparent. */
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;
    bool found = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
            {
                bounds = found ? bounds.getUnion ({ x, y, 1, 1 }) : juce::Rectangle<int> (x, y, 1, 1);
                found = true;
            }

    return bounds;
}

TEST (DraggableFile, TheDragIconFillsTheIconSquare)
{
    // The four arrows span a square box, so they reach every side of the 37-pixel square.
    const juce::Rectangle<int> square (23, 56, 37, 37);
    DraggableFile tile;
    tile.setIconPath (createDragIconPath());
    tile.setSize (83, 150);

    const auto ink = inkBounds (renderComponent (tile));
    EXPECT_TRUE (square.expanded (1).contains (ink)) << ink.toString();
    EXPECT_TRUE (ink.contains (square.reduced (1))) << ink.toString();
}

TEST (DraggableFile, WithoutIconOrCaptionNothingIsDrawn)
{
    DraggableFile tile;
    tile.setSize (83, 150);
    const auto image = renderComponent (tile);
    EXPECT_EQ (describeDifferences (image, renderFills (83, 150, {})), "");
}

//==============================================================================
TEST (DraggableFile, CaptionSitsCentredAtTheBottomOnOneLineInJura14)
{
    const juce::Font jura (getJuraTypeface());
    ASSERT_EQ (jura.getHeight(), 14.0f);

    for (const auto size : { juce::Point<int> (83, 150), juce::Point<int> (116, 200) })
    {
        for (const juce::String caption : { "Slice", "Source" })
        {
            DraggableFile tile;
            tile.setCaption (caption);
            tile.setSize (size.x, size.y);
            const auto ink = inkBounds (renderComponent (tile));
            const auto where = caption + " at " + juce::String (size.x) + "x" + juce::String (size.y);

            // One line of the 14-pixel font, at the bottom edge.
            EXPECT_GE (ink.getY(), size.y - 14) << where;
            EXPECT_LE (ink.getBottom(), size.y) << where;
            EXPECT_GE (ink.getBottom(), size.y - 5) << where;

            // As wide as the text in Jura at 14, centred.
            const auto juraWidth = jura.getStringWidthFloat (caption);
            EXPECT_NEAR (ink.getWidth(), juraWidth, 2.0f) << where;
            EXPECT_NEAR (ink.getX(), size.x - ink.getRight(), 2) << where;
        }
    }
}

/** The caption as the framework sets it in the font: fitted into the whole tile, centred at the
    bottom, on one line. */
juce::Image referenceCaption (const juce::String& caption, const juce::Font& font, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (dim);
    g.setFont (font);
    g.drawFittedText (caption, 0, 0, width, height, juce::Justification::centredBottom, 1);
    return image;
}

TEST (DraggableFile, CaptionPixelsAreThoseOfJura14)
{
    const juce::Font jura (getJuraTypeface());
    const juce::Font otherFont (14.0f);

    for (const juce::String caption : { "Slice", "Source", "A caption much wider than the tile" })
    {
        DraggableFile tile;
        tile.setCaption (caption);
        tile.setSize (83, 150);
        const auto image = renderComponent (tile);

        EXPECT_EQ (describeDifferences (image, referenceCaption (caption, jura, 83, 150)), "") << caption;

        // The same text in the default typeface looks different, so the comparison tells fonts apart.
        EXPECT_NE (describeDifferences (image, referenceCaption (caption, otherFont, 83, 150)), "")
            << caption;
    }
}

TEST (DraggableFile, ALongCaptionStaysOnOneLineInsideTheTile)
{
    DraggableFile tile;
    tile.setCaption ("A caption much wider than the tile it belongs to");
    tile.setSize (83, 150);
    const auto ink = inkBounds (renderComponent (tile));

    EXPECT_GE (ink.getX(), 0);
    EXPECT_LE (ink.getRight(), 83);
    EXPECT_GE (ink.getY(), 150 - 14);
    EXPECT_GT (ink.getWidth(), 60) << "fitted across the width";
}

//==============================================================================
TEST (DraggableFile, WithoutAValidFileMovesAndDragsNeitherHighlightNorRepaint)
{
    TileFiles files;

    for (const auto& invalid : files.invalidPaths())
    {
        DraggableFile tile;
        tile.setFilePath (invalid.path);
        tile.setSize (83, 150);
        tile.setVisible (true);
        auto& repaints = RepaintCounter::attachTo (tile);

        tile.mouseMove (makeMouseEvent (tile, { 40.0f, 70.0f }));
        tile.mouseDrag (makeMouseEvent (tile, { 45.0f, 75.0f }));
        EXPECT_EQ (repaints.getCount(), 0) << invalid.name;

        // Leaving always repaints, valid or not.
        tile.mouseExit (makeMouseEvent (tile, { 100.0f, 70.0f }));
        EXPECT_EQ (repaints.getCount(), 1) << invalid.name;
    }
}

TEST (DraggableFile, ValidTileRepaintsOnMovesAndDrags)
{
    TileFiles files;
    juce::Component parent; // no drag container anywhere above the tile
    DraggableFile tile;
    tile.setFilePath (files.existing());
    tile.setBounds (0, 0, 83, 150);
    parent.setSize (200, 200);
    parent.addAndMakeVisible (tile);
    auto& repaints = RepaintCounter::attachTo (tile);

    tile.mouseMove (makeMouseEvent (tile, { 40.0f, 70.0f }));
    EXPECT_EQ (repaints.getCount(), 1);

    tile.mouseDrag (makeMouseEvent (tile, { 45.0f, 75.0f }));
    EXPECT_EQ (repaints.getCount(), 2);
}

//==============================================================================
juce::Colour iconColourOf (DraggableFile& tile) { return renderComponent (tile).getPixelAt (41, 74); }

/** The icon's colour once the tile shows the one expected, or after a while if it never does: the
    pointer's events reach the tile through the X server and the message loop. */
juce::Colour settledIconColour (DraggableFile& tile, juce::Colour expected)
{
    waitUntil ([&] { return iconColourOf (tile) == expected; });
    return iconColourOf (tile);
}

/** A window that is a drag-and-drop container holding one tile; it records what the framework
    tells it about drags and answers the question about external drops with no files. */
class DragHost : public juce::Component, public juce::DragAndDropContainer
{
public:
    DragHost()
    {
        setSize (320, 260);
        tile.setBounds (30, 40, 83, 150);
        tile.setCaption ("Slice");
        tile.setIconPath (rectanglePath (10.0f, 10.0f));
        addAndMakeVisible (tile);
        tile.addMouseListener (this, false);
    }

    ~DragHost() override { tile.removeMouseListener (this); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2c3a47)); }

    /** Records the tile's look in the handling of the button's release over it, before anything
        the release sets off (the framework follows a drag's end with a mouse move of its own at
        the pointer's place, which, as any mouse movement over the tile, makes it bright). */
    void mouseUp (const juce::MouseEvent& event) override
    {
        if (event.eventComponent == &tile)
            colourAtRelease = iconColour();
    }

    struct Drag
    {
        juce::String description;
        juce::Component* source;
    };

    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details) override
    {
        started.push_back ({ details.description.toString(), details.sourceComponent.get() });
    }

    bool shouldDropFilesWhenDraggedExternally (const juce::DragAndDropTarget::SourceDetails& details,
                                               juce::StringArray&,
                                               bool& canMoveFiles) override
    {
        askedForFiles.push_back ({ details.description.toString(), details.sourceComponent.get() });
        offeredMove = canMoveFiles;
        return false;
    }

    juce::Point<int> tileScreenPoint (int x, int y) const
    {
        return tile.localPointToGlobal (juce::Point<int> (x, y));
    }

    /** The colour of the middle of the tile's icon as the tile paints it now. */
    juce::Colour iconColour() { return iconColourOf (tile); }

    DraggableFile tile;
    juce::Colour colourAtRelease;
    std::vector<Drag> started, askedForFiles;
    bool offeredMove = true;
};

/** A window with a tile and no drag container. */
class PlainHost : public juce::Component
{
public:
    PlainHost()
    {
        setSize (200, 200);
        tile.setBounds (20, 20, 83, 150);
        tile.setIconPath (rectanglePath (10.0f, 10.0f));
        addAndMakeVisible (tile);
    }

    DraggableFile tile;
};

const juce::Point<int> windowPosition{ 100, 100 };
const juce::Point<int> awayFromEverything{ 900, 900 };

/** Every pointer test starts with the button up and the pointer away from every window. */
class DraggableFileMouse : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
        ASSERT_TRUE (movePointerTo (awayFromEverything));
    }
};

TEST_F (DraggableFileMouse, HoverPressAndDragGoThroughTheThreeStates)
{
    TileFiles files;
    DragHost host;
    host.tile.setFilePath (files.existing());
    ScopedDesktopWindow window (host, windowPosition);
    ASSERT_TRUE (window.isReady());
    ASSERT_TRUE (movePointerTo (awayFromEverything));
    EXPECT_EQ (settledIconColour (host.tile, dim), dim) << "the mouse elsewhere";

    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (40, 70)));
    ASSERT_TRUE (waitUntil ([&] { return host.tile.isMouseOver(); }));
    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (41, 71)));
    EXPECT_EQ (settledIconColour (host.tile, bright), bright) << "moving over a valid tile";

    ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (50, 80)));
    ASSERT_TRUE (waitUntil ([&] { return host.isDragAndDropActive(); }));

    ASSERT_EQ (host.started.size(), 1u);
    EXPECT_EQ (host.started[0].description, files.existing());
    EXPECT_EQ (host.started[0].source, &host.tile);
    EXPECT_EQ (settledIconColour (host.tile, faded()), faded()) << "dragging";

    // Further movement keeps the one drag.
    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (60, 90)));
    EXPECT_EQ (host.started.size(), 1u);
    EXPECT_EQ (settledIconColour (host.tile, faded()), faded());

    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
    EXPECT_TRUE (waitUntil ([&] { return !host.isDragAndDropActive(); }));
    EXPECT_TRUE (host.askedForFiles.empty()) << "released inside the window";
    EXPECT_EQ (host.colourAtRelease, faded()) << "until the mouse moves over the tile again";

    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (61, 91)));
    EXPECT_EQ (settledIconColour (host.tile, bright), bright);

    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (200, 100)));
    ASSERT_TRUE (waitUntil ([&] { return !host.tile.isMouseOver(); }));
    EXPECT_EQ (settledIconColour (host.tile, dim), dim) << "the mouse gone";
}

TEST_F (DraggableFileMouse, LeavingTheFadedTileBringsItBackToDim)
{
    TileFiles files;
    DragHost host;
    host.tile.setFilePath (files.existing());
    ScopedDesktopWindow window (host, windowPosition);
    ASSERT_TRUE (window.isReady());

    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (40, 70)));
    ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (50, 80)));
    ASSERT_TRUE (waitUntil ([&] { return host.isDragAndDropActive(); }));
    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
    ASSERT_TRUE (waitUntil ([&] { return !host.isDragAndDropActive(); }));
    ASSERT_EQ (host.colourAtRelease, faded());

    // Out of the tile without passing over it again, then back in: bright at once.
    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (200, 100)));
    ASSERT_TRUE (waitUntil ([&] { return !host.tile.isMouseOver(); }));
    EXPECT_EQ (settledIconColour (host.tile, dim), dim);

    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (40, 70)));
    ASSERT_TRUE (waitUntil ([&] { return host.tile.isMouseOver(); }));
    EXPECT_EQ (settledIconColour (host.tile, bright), bright);
}

TEST_F (DraggableFileMouse, ATileWithoutAValidFileStartsNothing)
{
    TileFiles files;

    for (const auto& invalid : files.invalidPaths())
    {
        DragHost host;
        host.tile.setFilePath (invalid.path);
        ScopedDesktopWindow window (host, windowPosition);
        ASSERT_TRUE (window.isReady());
        auto& repaints = RepaintCounter::attachTo (host.tile);

        ASSERT_TRUE (movePointerTo (host.tileScreenPoint (40, 70)));
        ASSERT_TRUE (waitUntil ([&] { return host.tile.isMouseOver(); }));
        ASSERT_TRUE (movePointerTo (host.tileScreenPoint (41, 71)));
        EXPECT_EQ (host.iconColour(), dim) << invalid.name;

        ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));
        ASSERT_TRUE (movePointerTo (host.tileScreenPoint (50, 80)));
        ASSERT_TRUE (movePointerTo (host.tileScreenPoint (60, 100)));
        EXPECT_FALSE (host.isDragAndDropActive()) << invalid.name;
        EXPECT_TRUE (host.started.empty()) << invalid.name;
        EXPECT_EQ (host.iconColour(), dim) << invalid.name;
        EXPECT_EQ (repaints.getCount(), 0) << invalid.name;

        ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
        ASSERT_TRUE (movePointerTo (awayFromEverything));
    }
}

TEST_F (DraggableFileMouse, OutsideADragContainerADragOnlyRepaints)
{
    TileFiles files;
    PlainHost host;
    host.tile.setFilePath (files.existing());
    ScopedDesktopWindow window (host, windowPosition);
    ASSERT_TRUE (window.isReady());

    ASSERT_TRUE (movePointerTo (host.tile.localPointToGlobal (juce::Point<int> (40, 70))));
    ASSERT_TRUE (waitUntil ([&] { return host.tile.isMouseOver(); }));
    ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));
    auto& repaints = RepaintCounter::attachTo (host.tile);

    ASSERT_TRUE (movePointerTo (host.tile.localPointToGlobal (juce::Point<int> (50, 80))));
    EXPECT_GE (repaints.getCount(), 1);

    // Still highlighted at full opacity: no drag has started, so nothing fades.
    EXPECT_EQ (settledIconColour (host.tile, bright), bright);

    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
    ASSERT_TRUE (movePointerTo (awayFromEverything));
}

TEST_F (DraggableFileMouse, ADragLeavingTheWindowAsksTheContainerForTheTilesFile)
{
    TileFiles files;
    DragHost host;
    host.tile.setFilePath (files.existing());
    ScopedDesktopWindow window (host, windowPosition);
    ASSERT_TRUE (window.isReady());

    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (40, 70)));
    ASSERT_TRUE (runXdotool ({ "mousedown", "1" }));
    ASSERT_TRUE (movePointerTo (host.tileScreenPoint (50, 80)));
    ASSERT_TRUE (waitUntil ([&] { return host.isDragAndDropActive(); }));

    // Out of the window, where no component of the process lies.
    ASSERT_TRUE (movePointerTo (awayFromEverything));
    ASSERT_TRUE (movePointerTo (awayFromEverything + juce::Point<int> (10, 10)));
    EXPECT_TRUE (waitUntil ([&] { return !host.askedForFiles.empty(); }));

    ASSERT_EQ (host.askedForFiles.size(), 1u);
    EXPECT_EQ (host.askedForFiles[0].description, files.existing());
    EXPECT_EQ (host.askedForFiles[0].source, &host.tile);
    EXPECT_FALSE (host.offeredMove) << "the file is copied, never moved";

    ASSERT_TRUE (runXdotool ({ "mouseup", "1" }));
    EXPECT_TRUE (waitUntil ([&] { return !host.isDragAndDropActive(); }));
}
} // namespace
} // namespace bf::test
