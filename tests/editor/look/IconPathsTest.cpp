// The icons' path data as embedded in the plug-in: the size and framing of each data block, the
// bounds of each loaded path, the exact points of the small pictograms, the structure of the large
// pictures, and where reading stops.

#include "editor/look/IconPaths.h"

#include <QuindleBinaryData.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Loader = std::function<juce::Path()>;

// One row of the parameterised icon tests: the resource to read, the loader under test, and the
// byte count and bounds that the data must match.
struct IconData
{
    // Becomes the gtest parameter suffix through the name lambda of the instantiation, so each
    // must be unique and usable in a test name.
    const char* name;
    const char* resource; // the embedded data's name
    // Called with no arguments; the loaded-path test requires it to return exactly the path read
    // from this row's resource.
    Loader load;
    // Exact size of the embedded block, including the two trailing zero bytes; for example, tick
    // must be 114 bytes.
    int numBytes;
    juce::Rectangle<float> bounds; // as (left, top) to (right, bottom)
};

// Builds a rectangle from its edges, so the table can list bounds as they are read; for example,
// corners (4, 3, 20, 21) is x 4, y 3, width 16, height 18.
juce::Rectangle<float> corners (float left, float top, float right, float bottom)
{
    return juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom);
}

// The loaders return paths in their stored coordinates without normalising them, which is why
// bounds such as the logo's negative y range or info's (939, 94) offset appear as they are.
std::vector<IconData> allIcons()
{
    return {
        { "settings", "settings_bin", bf::createSettingsIconPath, 932, corners (3, 3, 21, 21) },
        { "about", "about_bin", bf::createAboutIconPath, 206, corners (2, 2, 22, 22) },
        { "contact", "contact_bin", bf::createContactIconPath, 226, corners (2, 2, 22, 22) },
        { "drag", "drag_bin", bf::createDragIconPath, 296, corners (21.939f, 21.939f, 78.061f, 78.061f) },
        { "website",
          "website_bin",
          bf::createWebsiteIconPath,
          1280,
          corners (186.549f, 300.31f, 581.602f, 495.69f) },
        { "logo", "logo_bin", bf::createLogoPath, 1477, corners (12.5f, -784.667f, 712.509f, -111.129f) },
        { "feedback", "feedback_bin", bf::createFeedbackIconPath, 257, corners (2, 2, 22, 22) },
        { "bug", "bug_bin", bf::createBugIconPath, 608, corners (4, 3, 20, 21) },
        { "video", "video_bin", bf::createVideoIconPath, 196, corners (1, 3, 23, 21) },
        { "manual", "manual_bin", bf::createManualIconPath, 288, corners (2, 4, 22, 20) },
        { "close", "close_bin", bf::createCloseIconPath, 122, corners (0, 0, 141.8f, 141.8f) },
        { "file", "file_bin", bf::createFileIconPath, 297, corners (3, 6, 22, 20) },
        { "folder", "folder_bin", bf::createFolderIconPath, 168, corners (4, 8, 44, 40) },
        { "tick", "tick_bin", bf::createTickIconPath, 114, corners (171, 240, 299, 368) },
        { "info", "info_bin", bf::createInfoIconPath, 206, corners (939, 94, 959, 114) },
    };
}

// Copies the named resource into a block of its own; a missing name gives an empty block, so the
// size assertion in the framing test fails cleanly instead of dereferencing null.
juce::MemoryBlock embeddedData (const char* resource)
{
    int size = 0;
    const auto* data = QuindleBinaryData::getNamedResource (resource, size);
    // A copy rather than a view, so the end-record test can resize and append without touching the
    // embedded bytes.
    return data != nullptr ? juce::MemoryBlock (data, static_cast<size_t> (size)) : juce::MemoryBlock();
}

// Compares the four edges, each to 0.001 absolute, so a wrong width shows up as a wrong right edge
// while the left edge still matches.
void expectNear (const juce::Rectangle<float>& actual, const juce::Rectangle<float>& expected)
{
    constexpr float tolerance = 0.001f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance);
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance);
    EXPECT_NEAR (actual.getRight(), expected.getRight(), tolerance);
    EXPECT_NEAR (actual.getBottom(), expected.getBottom(), tolerance);
}

// Empty fixture that exists only so the TEST_P cases below can receive an IconData parameter.
class IconDataTable : public testing::TestWithParam<IconData>
{
};

// JUCE's writePathToStream opens with 'n' for non-zero winding and closes with an 'e' record; the
// two zero bytes added after it put 'e' third from the end.
TEST_P (IconDataTable, DataIsFramedAndSizedAsStored)
{
    const auto& icon = GetParam();
    const auto data = embeddedData (icon.resource);
    // Asserted rather than expected, because the byte reads below index from the end and need at
    // least three bytes.
    ASSERT_EQ (static_cast<int> (data.getSize()), icon.numBytes);

    const auto* bytes = static_cast<const unsigned char*> (data.getData());
    // An 'n' rather than 'z' first byte is the stored non-zero winding flag, which the next test
    // sees as isUsingNonZeroWinding.
    EXPECT_EQ (bytes[0], 'n');
    EXPECT_EQ (bytes[data.getSize() - 3], 'e');
    EXPECT_EQ (bytes[data.getSize() - 2], 0);
    EXPECT_EQ (bytes[data.getSize() - 1], 0);
}

TEST_P (IconDataTable, LoadedPathHasTheStatedBoundsAndNonZeroFill)
{
    const auto& icon = GetParam();
    const auto path = icon.load();
    ASSERT_FALSE (path.isEmpty());
    expectNear (path.getBounds(), icon.bounds);
    EXPECT_TRUE (path.isUsingNonZeroWinding());

    // The loader is the embedded data read as it stands.
    const auto data = embeddedData (icon.resource);
    // Ties the dedicated loader to the generic reader over the same bytes, so a loader that
    // transformed or replaced its path would fail here even when its bounds matched.
    EXPECT_TRUE (path == bf::loadIconPath (data.getData(), data.getSize()));
}

// Reading stops at 'e': records placed after it (here a line far outside the picture, where the
// stored data has its two zero bytes) are never read.
TEST_P (IconDataTable, ReadingStopsAtTheEndRecord)
{
    const auto& icon = GetParam();
    auto data = embeddedData (icon.resource);
    // Guards the two-byte trim below against underflow and keeps the 'e' in place after it.
    ASSERT_GE (data.getSize(), 3u);
    // Removes the two zero bytes so the appended records follow 'e' directly; for example, tick
    // goes from 114 to 112 bytes, then to 123 once the 11 bytes of 'l', two floats, 'c' and 'e'
    // are appended.
    data.setSize (data.getSize() - 2);

    juce::MemoryOutputStream tail;
    tail.writeByte ('l');
    // A point at (10000, -10000) would stretch any icon's bounds far beyond the table's values, so
    // bounds that still match show the record was skipped.
    tail.writeFloat (10000.0f);
    tail.writeFloat (-10000.0f);
    tail.writeByte ('c');
    tail.writeByte ('e');
    data.append (tail.getData(), tail.getDataSize());

    const auto path = bf::loadIconPath (data.getData(), data.getSize());
    expectNear (path.getBounds(), icon.bounds);
    // Equality with the normal load also rules out a partial or extra element being read after
    // 'e'.
    EXPECT_TRUE (path == icon.load());
}

// The name lambda turns each row into a test named like
// IconDataTable.DataIsFramedAndSizedAsStored/tick.
INSTANTIATE_TEST_SUITE_P (Icons,
                          IconDataTable,
                          testing::ValuesIn (allIcons()),
                          [] (const testing::TestParamInfo<IconData>& param)
                          { return std::string (param.param.name); });

//==============================================================================
/** A path written as the command letters and coordinates listed for an icon: "m x y", "l x y",
    "b x1 y1 x2 y2 x3 y3", "c", separated by commas. */
juce::Path pathFromCommands (const std::string& commands, float dx = 0.0f, float dy = 0.0f)
{
    juce::Path path;
    std::istringstream records (commands);
    std::string record;

    // Records are split on commas; the leading space of each record is harmless because >> skips
    // whitespace, but an empty record leaves command as 0 and ends in ADD_FAILURE.
    while (std::getline (records, record, ','))
    {
        std::istringstream fields (record);
        char command = 0;
        fields >> command;
        std::vector<float> c;

        // Numbers alternate x, y, so even indices get dx and odd ones dy; with info's offset (937,
        // 92), "m 12 2" starts the path at (949, 94), matching info's listed top-left of (939, 94)
        // for about's 2.
        for (float value; fields >> value;)
            c.push_back (c.size() % 2 == 0 ? value + dx : value + dy);

        switch (command)
        {
            case 'm':
                // at() throws std::out_of_range when a record lists too few numbers, and gtest
                // reports that as an exception; extra numbers are ignored.
                path.startNewSubPath (c.at (0), c.at (1));
                break;
            case 'l':
                path.lineTo (c.at (0), c.at (1));
                break;
            case 'b':
                path.cubicTo (c.at (0), c.at (1), c.at (2), c.at (3), c.at (4), c.at (5));
                break;
            case 'c':
                path.closeSubPath();
                break;
            default:
                ADD_FAILURE() << "unknown command " << command;
                break;
        }
    }

    return path;
}

/** Empty when the two paths have the same elements with coordinates within 0.0005. */
std::string differencesBetween (const juce::Path& actual, const juce::Path& expected)
{
    // Both iterators advance together, one element per round, so index refers to the same position
    // in each path.
    juce::Path::Iterator a (actual), e (expected);
    std::ostringstream text;
    int index = 0;

    for (;; ++index)
    {
        const auto hasA = a.next(), hasE = e.next();

        // A length mismatch is reported once and stops the walk, because every later pair would be
        // misaligned.
        if (hasA != hasE)
        {
            text << "element " << index << ": one path ends early";
            break;
        }

        if (!hasA)
            break;

        // A type mismatch also stops the walk, since coordinates of different element kinds cannot
        // be meaningfully compared.
        if (a.elementType != e.elementType)
        {
            text << "element " << index << ": type " << a.elementType << ", expected " << e.elementType;
            break;
        }

        const float got[] = { a.x1, a.y1, a.x2, a.y2, a.x3, a.y3 };
        const float want[] = { e.x1, e.y1, e.x2, e.y2, e.x3, e.y3 };

        // All six fields are compared whatever the element type, and the walk goes on after a
        // mismatch so that every differing coordinate is listed; 0.0005 is half a unit in the
        // third decimal of the listed coordinates.
        for (size_t i = 0; i < 6; ++i)
            if (std::abs (got[i] - want[i]) > 0.0005f)
                text << "element " << index << " coordinate " << i << ": " << got[i] << ", expected "
                     << want[i] << "\n";
    }

    return text.str();
}

// One row of the point tests: a loader, its expected commands in pathFromCommands syntax, and an
// offset added to every listed coordinate.
struct SmallIcon
{
    const char* name;
    Loader load;
    std::string commands;
    float dx, dy;
};

// Shared by about and info: info is checked as this same shape shifted by (937, 92), which is also
// why the two draw identically once fitted.
const std::string aboutCommands =
    "m 12 2, b 6.48 2 2 6.48 2 12, b 2 17.52 6.48 22 12 22, b 17.52 22 22 17.52 22 12, b 22 6.48 17.52 2 12 "
    "2, c,"
    " m 13 17, l 11 17, l 11 11, l 13 11, l 13 17, c, m 13 9, l 11 9, l 11 7, l 13 7, l 13 9, c";

class SmallIconPoints : public testing::TestWithParam<SmallIcon>
{
};

TEST_P (SmallIconPoints, AreTheListedOnes)
{
    const auto& icon = GetParam();
    // Expecting an empty string makes the failure message the full list of differences instead of
    // a bare inequality.
    EXPECT_EQ (differencesBetween (icon.load(), pathFromCommands (icon.commands, icon.dx, icon.dy)), "");
}

INSTANTIATE_TEST_SUITE_P (
    Icons,
    SmallIconPoints,
    testing::Values (
        SmallIcon{ "tick",
                   bf::createTickIconPath,
                   "m 235 368, b 199.654 368 171 339.346 171 304, b 171 268.654 199.654 240 235 240,"
                   " b 270.346 240 299 268.654 299 304, b 299 339.346 270.346 368 235 368, c",
                   0,
                   0 },
        SmallIcon{
            "close",
            bf::createCloseIconPath,
            "m 127.6 0, l 141.8 14.2, l 85 70.9, l 141.7 127.6, l 127.5 141.8, l 70.9 85, l 14.2 141.7,"
            " l 0 127.6, l 56.7 70.9, l 0 14.2, l 14.2 0, l 70.9 56.7, l 127.6 0, c",
            0,
            0 },
        SmallIcon{ "folder",
                   bf::createFolderIconPath,
                   "m 20 8, l 8 8, b 5.79 8 4.02 9.79 4.02 12, l 4 36, b 4 38.21 5.79 40 8 40, l 40 40,"
                   " b 42.21 40 44 38.21 44 36, l 44 16, b 44 13.79 42.21 12 40 12, l 24 12, l 20 8, c",
                   0,
                   0 },
        SmallIcon{ "about", bf::createAboutIconPath, aboutCommands, 0, 0 },
        SmallIcon{ "info", bf::createInfoIconPath, aboutCommands, 937, 92 },
        SmallIcon{ "contact",
                   bf::createContactIconPath,
                   "m 20 2, l 4 2, b 2.9 2 2.01 2.9 2.01 4, l 2 22, l 6 18, l 20 18, b 21.1 18 22 17.1 22 16,"
                   " l 22 4, b 22 2.9 21.1 2 20 2, c, m 13 14, l 11 14, l 11 12, l 13 12, l 13 14, c,"
                   " m 13 10, l 11 10, l 11 6, l 13 6, l 13 10, c",
                   0,
                   0 },
        SmallIcon{ "video",
                   bf::createVideoIconPath,
                   "m 21 3, l 3 3, b 1.9 3 1 3.9 1 5, l 1 19, b 1 20.1 1.9 21 3 21, l 21 21,"
                   " b 22.1 21 23 20.1 23 19, l 23 5, b 23 3.9 22.1 3 21 3, c,"
                   " m 21 16, l 3 16, l 3 5, l 21 5, l 21 16, c",
                   0,
                   0 },
        SmallIcon{
            "feedback",
            bf::createFeedbackIconPath,
            "m 21 6, l 19 6, l 19 15, l 6 15, l 6 17, b 6 17.55 6.45 18 7 18, l 18 18, l 22 22, l 22 7,"
            " b 22 6.45 21.55 6 21 6, c, m 17 12, l 17 3, b 17 2.45 16.55 2 16 2, l 3 2,"
            " b 2.45 2 2 2.45 2 3, l 2 17, l 6 13, l 16 13, b 16.55 13 17 12.55 17 12, c",
            0,
            0 },
        SmallIcon{
            "manual",
            bf::createManualIconPath,
            "m 20 4, l 4 4, b 2.9 4 2.01 4.9 2.01 6, l 2 18, b 2 19.1 2.9 20 4 20, l 20 20,"
            " b 21.1 20 22 19.1 22 18, l 22 6, b 22 4.9 21.1 4 20 4, c,"
            " m 15 18, l 4 18, l 4 14, l 15 14, l 15 18, c, m 15 13, l 4 13, l 4 9, l 15 9, l 15 13, c,"
            " m 20 18, l 16 18, l 16 9, l 20 9, l 20 18, c",
            0,
            0 },
        SmallIcon{ "file",
                   bf::createFileIconPath,
                   "m 15 6, l 3 6, l 3 8, l 15 8, l 15 6, c, m 15 10, l 3 10, l 3 12, l 15 12, l 15 10, c,"
                   " m 3 16, l 11 16, l 11 14, l 3 14, l 3 16, c, m 17 6, l 17 14.18,"
                   " b 16.69 14.07 16.35 14 16 14, b 14.34 14 13 15.34 13 17, b 13 18.66 14.34 20 16 20,"
                   " b 17.66 20 19 18.66 19 17, l 19 8, l 22 8, l 22 6, l 17 6, c",
                   0,
                   0 },
        SmallIcon{ "drag",
                   bf::createDragIconPath,
                   "m 52.214 59.728, l 52.182 68.707, l 59.354 68.707, l 50 78.061, l 40.646 68.707,"
                   " l 47.817 68.707, l 47.786 59.728, l 52.214 59.728, c,"
                   " m 68.707 40.646, l 68.707 47.817, l 59.728 47.786, l 59.728 52.214, l 68.707 52.183,"
                   " l 68.707 59.354, l 78.061 50, l 68.707 40.646, c,"
                   " m 31.293 40.646, l 21.939 50, l 31.293 59.354, l 31.293 52.183, l 40.272 52.214,"
                   " l 40.272 47.786, l 31.293 47.817, l 31.293 40.646, c,"
                   " m 50 21.939, l 59.354 31.293, l 52.182 31.293, l 52.214 40.272, l 47.786 40.272,"
                   " l 47.817 31.293, l 40.646 31.293, l 50 21.939, c",
                   0,
                   0 }),
    [] (const testing::TestParamInfo<SmallIcon>& param) { return std::string (param.param.name); });

//==============================================================================
/** How many elements of each kind a path holds. */
struct Structure
{
    // Tallies of each kind of element; a start counts as a sub-path, and sub-paths with no close
    // leave closes at 0.
    int subPaths = 0, lines = 0, quadratics = 0, cubics = 0, closes = 0;

    // Compares every count, so two paths match only when all five tallies agree.
    bool operator== (const Structure& other) const
    {
        return subPaths == other.subPaths && lines == other.lines && quadratics == other.quadratics
               && cubics == other.cubics && closes == other.closes;
    }

    // For failure messages of whole-structure comparisons; clang flags it while none is written.
    [[maybe_unused]] friend void PrintTo (const Structure& s, std::ostream* out)
    {
        *out << s.subPaths << " sub-paths, " << s.lines << " lines, " << s.quadratics << " quadratics, "
             << s.cubics << " cubics, " << s.closes << " closes";
    }
};

// Walks the path once and adds one to the tally for each element's type; types outside the five
// are ignored.
Structure structureOf (const juce::Path& path)
{
    Structure s;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                ++s.subPaths;
                break;
            case juce::Path::Iterator::lineTo:
                ++s.lines;
                break;
            case juce::Path::Iterator::quadraticTo:
                ++s.quadratics;
                break;
            case juce::Path::Iterator::cubicTo:
                ++s.cubics;
                break;
            case juce::Path::Iterator::closePath:
                ++s.closes;
                break;
            default:
                break;
        }
    }

    return s;
}

TEST (LargeIcons, TheFlourishHasThreeSubPathsOfTheStatedCurves)
{
    // 3 starts, 28 cubics, 30 quadratics and 4 lines, all counted from the loaded website path.
    const auto s = structureOf (bf::createWebsiteIconPath());
    EXPECT_EQ (s.subPaths, 3);
    EXPECT_EQ (s.cubics, 28);
    EXPECT_EQ (s.quadratics, 30);
    EXPECT_EQ (s.lines, 4);
}

TEST (LargeIcons, TheLogoHasNineOpenSubPathsSevenOfThemSingleSegments)
{
    const auto logo = bf::createLogoPath();
    const auto s = structureOf (logo);
    EXPECT_EQ (s.subPaths, 9);
    // None of the logo's sub-paths is closed, so the single-segment sub-paths found below stay
    // open lines rather than becoming closed degenerate shapes.
    EXPECT_EQ (s.closes, 0);

    // The single segments: a start followed directly by one line and then the next start or the end.
    std::vector<juce::Line<float>> segments;
    juce::Path::Iterator it (logo);
    juce::Point<float> start;
    int elementsInSubPath = 0;
    juce::Line<float> onlyLine;
    // Called when a sub-path ends, either at the next start or after the loop, and keeps it only
    // when exactly one element followed its start.
    const auto finishSubPath = [&]
    {
        if (elementsInSubPath == 1)
            segments.push_back (onlyLine);
    };

    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
        {
            finishSubPath();
            start = { it.x1, it.y1 };
            elementsInSubPath = 0;
            continue;
        }

        // Every non-start element counts, including a close, so a line followed by a close is not
        // a single segment.
        ++elementsInSubPath;
        // Always built from the sub-path's start and this element's first point; it is only kept
        // when that single element is a line.
        onlyLine = { start, { it.x1, it.y1 } };

        // Any curve or close sets the count to 100, so its sub-path can never qualify, even when
        // it is the only element.
        if (it.elementType != juce::Path::Iterator::lineTo)
            elementsInSubPath = 100;
    }
    // The last sub-path has no following start to trigger the check, so it is checked here.
    finishSubPath();

    ASSERT_EQ (segments.size(), 7u);
    int strokes = 0, tiny = 0;

    for (const auto& line : segments)
    {
        // Every single segment must be horizontal, with its start y equal to its end y.
        EXPECT_FLOAT_EQ (line.getStartY(), line.getEndY());
        const auto length = line.getLength();

        // Six segments must fall in the 130 to 137 length band and one must be 0.1 long, within
        // 0.001.
        if (length >= 130.0f && length <= 137.0f)
            ++strokes;
        else if (std::abs (length - 0.1f) < 0.001f)
            ++tiny;
    }

    EXPECT_EQ (strokes, 6);
    EXPECT_EQ (tiny, 1);
}

TEST (LargeIcons, TheSettingsCogHasThreeSubPaths)
{
    // The settings cog must have exactly three sub-paths.
    EXPECT_EQ (structureOf (bf::createSettingsIconPath()).subPaths, 3);
}

//==============================================================================
/** The path filled in white into a width x height image, fitted with its proportions kept. */
juce::Image fillFitted (const juce::Path& path, int width, int height)
{
    // The final true clears the image to transparent, so any pixel with alpha above 0 was drawn by
    // the fill.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    // With proportions kept, the path is scaled uniformly and centred, so two paths of the same
    // shape fill identical pixels whatever their stored offset.
    g.fillPath (path,
                path.getTransformToScaleToFit (
                    juce::Rectangle<float> (static_cast<float> (width), static_cast<float> (height)), true));
    return image;
}

/** True when the images' alpha values differ by at most 2 anywhere: the same picture, allowing
    for the rounding of anti-aliased edges computed from coordinates of another size. */
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Walks a's dimensions and expects b to be the same size; every caller passes two images of
    // one size.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (std::abs (a.getPixelAt (x, y).getAlpha() - b.getPixelAt (x, y).getAlpha()) > 2)
                return false;

    return true;
}

// Counts every pixel with any alpha, including faint anti-aliased edge pixels.
int countInk (const juce::Image& image)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    return count;
}

TEST (IconPictures, AboutAndInfoDrawIdenticallyInTheSameBox)
{
    const auto about = fillFitted (bf::createAboutIconPath(), 48, 48);
    const auto info = fillFitted (bf::createInfoIconPath(), 48, 48);
    // Checking for some ink keeps two empty images from passing as identical.
    EXPECT_GT (countInk (about), 0);
    EXPECT_TRUE (samePixels (about, info));
}

TEST (IconPictures, TheLogosZeroAreaSegmentsDrawNothing)
{
    // The logo filled as loaded, and the same logo without its single-segment sub-paths, placed by
    // the same transform.
    const auto logo = bf::createLogoPath();
    juce::Path withoutSegments;
    juce::Path current;
    int elements = 0;
    bool onlyLines = true;
    // Keeps the current sub-path unless it is empty or holds exactly one line; curves and longer
    // sub-paths are always kept.
    const auto keep = [&]
    {
        if (!current.isEmpty() && !(elements == 1 && onlyLines))
            withoutSegments.addPath (current);
    };

    juce::Path::Iterator it (logo);
    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                keep();
                // Each sub-path is rebuilt on its own so it can be kept or dropped as a whole.
                current.clear();
                current.startNewSubPath (it.x1, it.y1);
                elements = 0;
                onlyLines = true;
                break;
            case juce::Path::Iterator::lineTo:
                current.lineTo (it.x1, it.y1);
                ++elements;
                break;
            case juce::Path::Iterator::quadraticTo:
                current.quadraticTo (it.x1, it.y1, it.x2, it.y2);
                ++elements;
                onlyLines = false;
                break;
            case juce::Path::Iterator::cubicTo:
                current.cubicTo (it.x1, it.y1, it.x2, it.y2, it.x3, it.y3);
                ++elements;
                onlyLines = false;
                break;
            // A close is not counted in elements, so a single line followed by a close is still
            // dropped.
            case juce::Path::Iterator::closePath:
                current.closeSubPath();
                break;
            default:
                break;
        }
    }
    // Flushes the last sub-path, which has no following start to trigger keep.
    keep();

    // Computed from the full logo and used for both fills, so dropping sub-paths cannot shift or
    // rescale the reduced picture.
    const auto transform = logo.getTransformToScaleToFit (juce::Rectangle<float> (200.0f, 200.0f), true);
    juce::Image full (juce::Image::ARGB, 200, 200, true), reduced (juce::Image::ARGB, 200, 200, true);
    {
        juce::Graphics g (full);
        g.setColour (juce::Colours::white);
        g.fillPath (logo, transform);
    }
    {
        juce::Graphics g (reduced);
        g.setColour (juce::Colours::white);
        g.fillPath (withoutSegments, transform);
    }

    // More than 1000 inked pixels shows the logo really draws at 200 × 200, so the comparison is
    // not between two near-empty images.
    EXPECT_GT (countInk (full), 1000);
    EXPECT_TRUE (samePixels (full, reduced));
}

// The tick is a disc: fitted into a 64-pixel square, every pixel well inside the circle of radius
// 32 is covered in full and every pixel well outside it is empty.
TEST (IconPictures, TheTickIsADisc)
{
    // The tick's stored bounds are a 128 square (171 to 299), so fitting it into 64 pixels halves
    // it into a disc of radius 32 centred at (32, 32).
    const auto image = fillFitted (bf::createTickIconPath(), 64, 64);

    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            // Measured from each pixel's centre, so pixel (0, 0) is at distance about 44.5 from
            // the centre.
            const auto distance =
                juce::Point<float> (static_cast<float> (x) + 0.5f, static_cast<float> (y) + 0.5f)
                    .getDistanceFrom ({ 32.0f, 32.0f });

            // A margin of 1.5 pixels on either side of the edge at 32 leaves room for anti-aliased
            // edge pixels, which are not checked.
            if (distance < 30.5f)
            {
                // Must be fully covered white with alpha 255, not merely inked.
                ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::white) << x << ", " << y;
            }
            else if (distance > 33.5f)
            {
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
            }
        }
    }
}
} // namespace
