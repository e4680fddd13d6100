// Text and lists drawn by the look-and-feel, rendered into images: labels (Jura at 20, no
// outline), text-editor underlines, popup-menu items, file-browser rows with their icons and
// columns, the default folder image and the file browser's layout.

#include "LookTestSupport.h"

#include "TestEnvironment.h"
#include "editor/look/JuraTypeface.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bf::test
{
namespace
{
const juce::Colour text (0xffd2dae2);

//==============================================================================
// A label draws its text in Jura at 20 whatever its own font, fitted into its area inside the
// border with its justification: the same pixels as that text drawn directly.
TEST (LabelDrawing, TextIsJuraAt20WhateverTheLabelsFont)
{
    PluginLook look;

    for (const auto ownHeight : { 10.0f, 40.0f })
    {
        juce::Label label ("label", "Quindle bank");
        label.setLookAndFeel (look.get());
        label.setFont (juce::Font (ownHeight));
        label.setJustificationType (juce::Justification::centredLeft);
        label.setSize (240, 40);

        const auto expected =
            renderWith (240,
                        40,
                        [&label] (juce::Graphics& g)
                        {
                            g.setColour (text);
                            g.setFont (juce::Font (getJuraTypeface()).withHeight (20.0f));
                            g.drawFittedText (label.getText(),
                                              label.getBorderSize().subtractedFrom (label.getLocalBounds()),
                                              juce::Justification::centredLeft,
                                              1,
                                              label.getMinimumHorizontalScale());
                        });

        EXPECT_EQ (describeDifferences (renderComponent (label), expected), "") << ownHeight;
        label.setLookAndFeel (nullptr);
    }
}

struct LabelCase
{
    const char* name;
    bool enabled;
    juce::uint8 strongestAlpha;

    friend void PrintTo (const LabelCase& c, std::ostream* out) { *out << c.name; }
};

class LabelStates : public testing::TestWithParam<LabelCase>
{
};

// An outline colour set on the label is never drawn; a disabled label has half the text alpha.
TEST_P (LabelStates, DrawNoOutline)
{
    const auto& c = GetParam();
    PluginLook look;
    juce::Label label ("label", "Slice");
    label.setLookAndFeel (look.get());
    label.setColour (juce::Label::outlineColourId, juce::Colours::red);
    label.setEnabled (c.enabled);
    label.setSize (120, 30);

    const auto image = renderComponent (label);
    int strongest = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            strongest = juce::jmax (strongest, static_cast<int> (pixel.getAlpha()));
            ASSERT_FALSE (pixel.getRed() > pixel.getBlue() + 20) << "outline at " << x << ", " << y;
        }
    }

    EXPECT_EQ (strongest, c.strongestAlpha);
    label.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          LabelStates,
                          testing::Values (LabelCase{ "enabled", true, 0xff },
                                           LabelCase{ "disabled", false, 0x80 }),
                          [] (const testing::TestParamInfo<LabelCase>& param)
                          { return std::string (param.param.name); });

TEST (LabelDrawing, ALabelBeingEditedShowsOnlyItsBackground)
{
    PluginLook look;
    juce::Label label ("label", "Slice");
    label.setLookAndFeel (look.get());
    label.setEditable (true);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff112233));
    label.setSize (120, 30);

    // The editor takes the keyboard focus, which needs the label on screen.
    ScopedDesktopWindow shown (label, { 40, 40 });
    ASSERT_TRUE (shown.isReady());
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());

    const auto image = renderWith (120, 30, [&] (juce::Graphics& g) { look->drawLabel (g, label); });
    EXPECT_EQ (countPixels (image, juce::Colour (0xff112233)), 120 * 30);

    label.hideEditor (true);
    label.setLookAndFeel (nullptr);
}

//==============================================================================
enum class EditorPlace
{
    plain,
    focused,
    focusedReadOnly,
    disabled,
    inAlertWindow
};

struct OutlineCase
{
    const char* name;
    EditorPlace place;
    juce::Colour underline; // transparent: none

    friend void PrintTo (const OutlineCase& c, std::ostream* out) { *out << c.name; }
};

class TextEditorOutline : public testing::TestWithParam<OutlineCase>
{
};

// The outline is one line along the bottom edge, in the focused-outline colour (here red) only when
// the editor has the focus and can be edited, else in the outline colour (here green); none when
// disabled or inside an alert window.
TEST_P (TextEditorOutline, IsAnUnderlineOfTheRightColour)
{
    const auto& c = GetParam();
    PluginLook look;
    juce::Component window;
    window.setLookAndFeel (look.get());
    window.setSize (200, 60);

    juce::AlertWindow alert ("title", "message", juce::MessageBoxIconType::NoIcon);
    juce::TextEditor editor, other;
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::lime);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::red);
    editor.setBounds (0, 0, 100, 30);
    other.setBounds (0, 30, 100, 30);
    editor.setReadOnly (c.place == EditorPlace::focusedReadOnly);
    editor.setEnabled (c.place != EditorPlace::disabled);
    window.addAndMakeVisible (other);

    if (c.place == EditorPlace::inAlertWindow)
        alert.addAndMakeVisible (editor);
    else
        window.addAndMakeVisible (editor);

    std::unique_ptr<ScopedDesktopWindow> shown;

    if (c.place == EditorPlace::focused || c.place == EditorPlace::focusedReadOnly)
    {
        shown = std::make_unique<ScopedDesktopWindow> (window, juce::Point<int> (60, 60));
        ASSERT_TRUE (shown->isReady());
        editor.grabKeyboardFocus();
        ASSERT_TRUE (waitUntil ([&editor] { return editor.hasKeyboardFocus (true); }));
    }

    const auto image =
        renderWith (100, 30, [&] (juce::Graphics& g) { look->drawTextEditorOutline (g, 100, 30, editor); });

    for (int x = 0; x < 100; ++x)
        ASSERT_EQ (image.getPixelAt (x, 29), c.underline) << x;

    EXPECT_EQ (inkBounds (image).getY(), c.underline.isTransparent() ? 0 : 29);

    if (c.underline.isTransparent())
    {
        EXPECT_TRUE (inkBounds (image).isEmpty());
    }

    window.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    TextEditorOutline,
    testing::Values (
        OutlineCase{ "plain", EditorPlace::plain, juce::Colours::lime },
        OutlineCase{ "focused", EditorPlace::focused, juce::Colours::red },
        OutlineCase{ "focusedReadOnly", EditorPlace::focusedReadOnly, juce::Colours::lime },
        OutlineCase{ "disabled", EditorPlace::disabled, juce::Colours::transparentBlack },
        OutlineCase{ "inAlertWindow", EditorPlace::inAlertWindow, juce::Colours::transparentBlack }),
    [] (const testing::TestParamInfo<OutlineCase>& param) { return std::string (param.param.name); });

// A whole editor as the window shows it: transparent, with a 1-pixel underline in 0xffd2dae2.
TEST (TextEditorOutline, ARealEditorIsUnderlinedOnly)
{
    PluginLook look;
    juce::TextEditor editor;
    editor.setLookAndFeel (look.get());
    editor.setSize (100, 30);

    const auto image = renderComponent (editor);
    EXPECT_EQ (image.getPixelAt (50, 29), text);
    EXPECT_EQ (image.getPixelAt (50, 28).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (99, 15).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 0).getAlpha(), 0);

    editor.setLookAndFeel (nullptr);
}

//==============================================================================
struct MenuItemCase
{
    const char* name;
    bool highlighted;
    juce::Colour background; // at a point right of the text
    juce::Colour textColour;

    friend void PrintTo (const MenuItemCase& c, std::ostream* out) { *out << c.name; }
};

class PopupMenuItem : public testing::TestWithParam<MenuItemCase>
{
};

TEST_P (PopupMenuItem, UsesTheMenuColoursAndJuraAt14)
{
    const auto& c = GetParam();
    PluginLook look;
    const juce::String caption ("Quindle Slice");

    const auto image = renderWith (300,
                                   30,
                                   [&] (juce::Graphics& g)
                                   {
                                       look->drawPopupMenuItem (g,
                                                                { 0, 0, 300, 30 },
                                                                false,
                                                                true,
                                                                c.highlighted,
                                                                false,
                                                                false,
                                                                caption,
                                                                {},
                                                                nullptr,
                                                                nullptr);
                                   });

    EXPECT_EQ (image.getPixelAt (290, 15), c.background);

    // The text: the pixels inside the item (less its 1-pixel margin) that differ from the
    // background. Its strongest pixel is the text colour, and its ink is as wide as the caption
    // set in Jura at 14.
    juce::Image textOnly (juce::Image::ARGB, 300, 30, true);
    juce::Colour strongest = c.background;
    const auto distance = [&c] (juce::Colour colour)
    {
        return std::abs (colour.getRed() - c.background.getRed())
               + std::abs (colour.getAlpha() - c.background.getAlpha());
    };

    for (int y = 2; y < 28; ++y)
    {
        for (int x = 2; x < 298; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel == c.background)
                continue;

            textOnly.setPixelAt (x, y, juce::Colours::white);

            if (distance (pixel) > distance (strongest))
                strongest = pixel;
        }
    }

    EXPECT_NEAR (strongest.getRed(), c.textColour.getRed(), 40);
    EXPECT_NEAR (strongest.getBlue(), c.textColour.getBlue(), 40);
    EXPECT_NEAR (static_cast<float> (inkBounds (textOnly).getWidth()),
                 textWidth (juce::Font (getJuraTypeface()), caption),
                 2.0f);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    PopupMenuItem,
    testing::Values (MenuItemCase{ "normal", false, juce::Colours::transparentBlack, text },
                     MenuItemCase{ "highlighted", true, text, juce::Colour (0xff1e272e) }),
    [] (const testing::TestParamInfo<MenuItemCase>& param) { return std::string (param.param.name); });

//==============================================================================
/** A file list to hand the row drawing: the component the rows belong to. */
struct RowList
{
    juce::TimeSliceThread thread{ "rows" };
    juce::DirectoryContentsList contents{ nullptr, thread };
    juce::FileListComponent list{ contents };
};

struct RowCase
{
    const char* name;
    int width;
    bool isDirectory, selected, withImage;
    bool columns; // size and time columns shown

    friend void PrintTo (const RowCase& c, std::ostream* out) { *out << c.name; }
};

class FileBrowserRow : public testing::TestWithParam<RowCase>
{
};

TEST_P (FileBrowserRow, ShowsItsIconTextAndColumns)
{
    const auto& c = GetParam();
    PluginLook look;
    RowList rows;
    rows.list.setLookAndFeel (look.get());
    constexpr int height = 40;
    const juce::Colour grey (0xff555555), selectedText (0xfffefefe), selectedRow (0xb3d2dae2);

    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    picture.clear (picture.getBounds(), juce::Colours::red);

    const auto image = renderWith (c.width,
                                   height,
                                   [&] (juce::Graphics& g)
                                   {
                                       look->drawFileBrowserRow (g,
                                                                 c.width,
                                                                 height,
                                                                 juce::File(),
                                                                 "Quindle",
                                                                 c.withImage ? &picture : nullptr,
                                                                 "12 KB",
                                                                 "1 Jan 2026",
                                                                 c.isDirectory,
                                                                 c.selected,
                                                                 0,
                                                                 rows.list);
                                   });

    // The selected row's background, else nothing, at the right end.
    EXPECT_EQ (image.getPixelAt (c.width - 2, 1),
               c.selected ? asStored (selectedRow) : juce::Colours::transparentBlack);

    // The name in the row's text colour.
    EXPECT_GT (countPixels (image, c.selected ? selectedText : text), 0);

    // The icon within (2, 2, 28, 36): the given picture, only reduced and centred, or the row icon
    // in 0xffd2dae2 fitted into that area.
    const auto iconArea = image.getClippedImage ({ 0, 0, 32, height });

    if (c.withImage)
    {
        EXPECT_EQ (boundsOfColour (iconArea, juce::Colours::red), juce::Rectangle<int> (11, 15, 10, 10));
    }
    else
    {
        const auto icon = boundsOfColour (iconArea, text);
        EXPECT_FALSE (icon.isEmpty());
        EXPECT_GE (icon.getX(), 2);
        EXPECT_LE (icon.getRight(), 30);
        EXPECT_GE (icon.getY(), 2);
        EXPECT_LE (icon.getBottom(), height - 2);
        // Fitted: the icon reaches the full height (folder 40 x 32 and file 19 x 14 are limited
        // by the height of 28 x 36) and is centred horizontally.
        EXPECT_GE (icon.getHeight(), c.isDirectory ? 21 : 19);
        EXPECT_NEAR (icon.getCentreX(), 16, 1);
    }

    // The size and time columns in dark grey, right-aligned in their places; without them the
    // right part of an unselected row stays empty.
    const auto sizeX = juce::roundToInt (c.width * 0.7), dateX = juce::roundToInt (c.width * 0.8);

    if (c.columns)
    {
        const auto sizeArea = image.getClippedImage ({ sizeX, 0, dateX - 8 - sizeX, height });
        const auto dateArea = image.getClippedImage ({ dateX, 0, c.width - 8 - dateX, height });
        const auto sizeInk = inkBounds (sizeArea), dateInk = inkBounds (dateArea);
        ASSERT_FALSE (sizeInk.isEmpty());
        ASSERT_FALSE (dateInk.isEmpty());
        EXPECT_GE (sizeInk.getRight(), sizeArea.getWidth() - 3);
        EXPECT_GE (dateInk.getRight(), dateArea.getWidth() - 3);
        EXPECT_TRUE (inkBounds (image.getClippedImage ({ dateX - 8, 0, 8, height })).isEmpty());
        EXPECT_TRUE (inkBounds (image.getClippedImage ({ c.width - 8, 0, 8, height })).isEmpty());

        // Their strongest pixel is the grey.
        const auto strongest = [] (const juce::Image& area)
        {
            juce::Colour best;
            for (int y = 0; y < area.getHeight(); ++y)
                for (int x = 0; x < area.getWidth(); ++x)
                    if (area.getPixelAt (x, y).getAlpha() > best.getAlpha())
                        best = area.getPixelAt (x, y);
            return best;
        };
        EXPECT_NEAR (strongest (sizeArea).getRed(), grey.getRed(), 3);
        EXPECT_NEAR (strongest (dateArea).getGreen(), grey.getGreen(), 3);
    }
    else if (!c.selected)
    {
        EXPECT_TRUE (inkBounds (image.getClippedImage ({ sizeX, 0, c.width - sizeX, height })).isEmpty());
    }

    rows.list.setLookAndFeel (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Table,
                          FileBrowserRow,
                          testing::Values (RowCase{ "fileAt450NameOnly", 450, false, false, false, false },
                                           RowCase{ "fileAt451WithColumns", 451, false, false, false, true },
                                           RowCase{ "folderAt451NameOnly", 451, true, false, false, false },
                                           RowCase{ "selectedFile", 300, false, true, false, false },
                                           RowCase{ "selectedFolder", 300, true, true, false, false },
                                           RowCase{ "fileWithValidImage", 300, false, false, true, false }),
                          [] (const testing::TestParamInfo<RowCase>& param)
                          { return std::string (param.param.name); });

// The name is set in Jura at 0.7 of the row height.
TEST (FileBrowserRowText, IsJuraAtSevenTenthsOfTheRowHeight)
{
    PluginLook look;
    RowList rows;
    const juce::String name ("Quindle demo");
    constexpr int height = 30;

    const auto image =
        renderWith (400,
                    height,
                    [&] (juce::Graphics& g)
                    {
                        look->drawFileBrowserRow (
                            g, 400, height, juce::File(), name, nullptr, {}, {}, false, false, 0, rows.list);
                    });
    const auto ink = inkBounds (image.getClippedImage ({ 32, 0, 368, height }));
    const auto jura = juce::Font (getJuraTypeface()).withHeight (static_cast<float> (height) * 0.7f);
    EXPECT_NEAR (static_cast<float> (ink.getWidth()), textWidth (jura, name), 2.0f);
    EXPECT_NEAR (ink.getX(), 0, 2);
}

//==============================================================================
TEST (FolderImage, IsBuiltOnceFromTheSvgAndDrawsInItsBlue)
{
    PluginLook look;
    const auto* image = look->getDefaultFolderImage();
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (look->getDefaultFolderImage(), image);

    // The folder path lies in the 24-unit box: (2, 4) to (22, 20).
    const auto bounds = image->getDrawableBounds();
    EXPECT_NEAR (bounds.getX(), 2.0f, 0.1f);
    EXPECT_NEAR (bounds.getY(), 4.0f, 0.1f);
    EXPECT_NEAR (bounds.getRight(), 22.0f, 0.1f);
    EXPECT_NEAR (bounds.getBottom(), 20.0f, 0.1f);

    const auto rendered =
        renderWith (48,
                    48,
                    [&] (juce::Graphics& g) {
                        image->drawWithin (g, { 0, 0, 48, 48 }, juce::RectanglePlacement::centred, 1.0f);
                    });
    // The two fills of the same blue, the second at 0.8 over the first: the blue, give or take the
    // rounding of the blend.
    const auto blue = rendered.getPixelAt (24, 28);
    EXPECT_EQ (blue.getAlpha(), 0xff);
    EXPECT_EQ (blue.getRed(), 0x00);
    EXPECT_NEAR (blue.getGreen(), 0xa6, 1);
    EXPECT_NEAR (blue.getBlue(), 0xca, 1);
}

// The browser's parts: inside a margin of 20 and 5, the path box and the go-up button in a top
// strip 22 high (6 pixels apart, the path box 50 short of the strip's end), the filename box over
// the whole bottom strip, the list between them less 10 above and below.
TEST (FileBrowserLayout, FilenameBoxTakesTheWholeBottomStrip)
{
    PluginLook look;
    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode
                                            | juce::FileBrowserComponent::canSelectFiles
                                            | juce::FileBrowserComponent::filenameBoxIsReadOnly,
                                        bf::test::getSandboxFolder(),
                                        nullptr,
                                        nullptr);
    juce::ComboBox pathBox;
    juce::TextEditor filenameBox;
    juce::TextButton goUp;
    juce::Component list;
    browser.setSize (400, 300);

    look->layoutFileBrowserComponent (browser, nullptr, nullptr, &pathBox, &filenameBox, &goUp);
    EXPECT_EQ (pathBox.getBounds(), juce::Rectangle<int> (20, 5, 310, 22));
    EXPECT_EQ (goUp.getBounds(), juce::Rectangle<int> (336, 5, 44, 22));
    EXPECT_EQ (filenameBox.getBounds(), juce::Rectangle<int> (20, 273, 360, 22));
}
} // namespace
} // namespace bf::test
