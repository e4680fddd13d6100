// The look-and-feel's colour table under the plug-in's scheme and under the dark scheme it starts
// with, its fonts and its fixed sizes.

#include "LookTestSupport.h"

#include "editor/look/IconPaths.h"
#include "editor/look/JuraTypeface.h"
#include "editor/look/PluginColourScheme.h"

#include <gtest/gtest.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace bf::test
{
namespace
{
// One expected colour: a name used for the test name and failure output, the colour ID, and the
// value as 0xAARRGGBB.
struct ColourCase
{
    const char* name;
    int colourId;
    juce::uint32 argb;

    // Makes gtest print only the case name on failure instead of the struct's raw bytes.
    friend void PrintTo (const ColourCase& c, std::ostream* out) { *out << c.name; }
};

class PluginSchemeColours : public testing::TestWithParam<ColourCase>
{
};

TEST_P (PluginSchemeColours, AreTheStatedOnes)
{
    PluginLook look;
    // PluginLook dereferences to a LookAndFeel_BF; the expected values are drawn from the nine
    // scheme colours checked in HasTheNineColoursInOrder, for example 0xff2c3a47 for the window
    // background.
    EXPECT_EQ (look->findColour (GetParam().colourId), juce::Colour (GetParam().argb));
}

// Colours with a fraction in their name carry a scaled alpha: 0x7f (127) is about half of 255,
// 0x66 (102) is 0.4 × 255 and 0xb3 (179) is about 0.7 × 255.
INSTANTIATE_TEST_SUITE_P (
    Table,
    PluginSchemeColours,
    testing::Values (
        ColourCase{ "buttonOff", juce::TextButton::buttonColourId, 0xff1e272e },
        ColourCase{ "buttonOn", juce::TextButton::buttonOnColourId, 0xffd2dae2 },
        ColourCase{ "buttonTextOff", juce::TextButton::textColourOffId, 0xffd2dae2 },
        ColourCase{ "buttonTextOn", juce::TextButton::textColourOnId, 0xfffefefe },
        ColourCase{ "tick", juce::ToggleButton::tickColourId, 0xffd2dae2 },
        ColourCase{ "tickDisabledAtHalf", juce::ToggleButton::tickDisabledColourId, 0x7fd2dae2 },
        ColourCase{ "labelBackground", juce::Label::backgroundColourId, 0x00000000 },
        ColourCase{ "labelText", juce::Label::textColourId, 0xffd2dae2 },
        ColourCase{ "labelOutline", juce::Label::outlineColourId, 0x00000000 },
        ColourCase{ "editorBackground", juce::TextEditor::backgroundColourId, 0x00000000 },
        ColourCase{ "editorText", juce::TextEditor::textColourId, 0xffd2dae2 },
        ColourCase{ "editorHighlightAt04", juce::TextEditor::highlightColourId, 0x66d8d8d8 },
        ColourCase{ "editorOutline", juce::TextEditor::outlineColourId, 0xffd2dae2 },
        ColourCase{ "editorFocusedOutline", juce::TextEditor::focusedOutlineColourId, 0xffd2dae2 },
        ColourCase{ "comboOutline", juce::ComboBox::outlineColourId, 0x00000000 },
        ColourCase{ "comboBackground", juce::ComboBox::backgroundColourId, 0xff1e272e },
        ColourCase{ "menuBackground", juce::PopupMenu::backgroundColourId, 0xff1e272e },
        ColourCase{ "menuText", juce::PopupMenu::textColourId, 0xffd2dae2 },
        ColourCase{ "menuHighlightedBackground", juce::PopupMenu::highlightedBackgroundColourId, 0xffd2dae2 },
        ColourCase{ "menuHighlightedText", juce::PopupMenu::highlightedTextColourId, 0xff1e272e },
        ColourCase{ "selectedRowAt07",
                    juce::DirectoryContentsDisplayComponent::highlightColourId,
                    0xb3d2dae2 },
        ColourCase{ "rowText", juce::DirectoryContentsDisplayComponent::textColourId, 0xffd2dae2 },
        ColourCase{ "selectedRowText",
                    juce::DirectoryContentsDisplayComponent::highlightedTextColourId,
                    0xfffefefe },
        ColourCase{ "tooltipBackground", juce::TooltipWindow::backgroundColourId, 0xffd2dae2 },
        ColourCase{ "tooltipText", juce::TooltipWindow::textColourId, 0xfffefefe },
        ColourCase{ "tooltipOutline", juce::TooltipWindow::outlineColourId, 0x00000000 },
        ColourCase{ "windowBackground", juce::ResizableWindow::backgroundColourId, 0xff2c3a47 },
        ColourCase{ "alertBackground", juce::AlertWindow::backgroundColourId, 0xff2c3a47 },
        ColourCase{ "alertText", juce::AlertWindow::textColourId, 0xffd2dae2 },
        ColourCase{ "sliderFill", juce::Slider::rotarySliderFillColourId, 0xffd2dae2 },
        ColourCase{ "sliderTextBoxBackground", juce::Slider::textBoxBackgroundColourId, 0x001e272e },
        ColourCase{ "scrollbarThumb", juce::ScrollBar::thumbColourId, 0xffd8d8d8 },
        ColourCase{ "progressForeground", juce::ProgressBar::foregroundColourId, 0xffd2dae2 },
        ColourCase{ "tabOutlineAtHalf", juce::TabbedButtonBar::tabOutlineColourId, 0x7f000000 },
        ColourCase{ "toolbarAt04", juce::Toolbar::backgroundColourId, 0x661e272e },
        ColourCase{ "lineNumbersAtHalf", juce::CodeEditorComponent::lineNumberBackgroundId, 0x7fd2dae2 },
        ColourCase{ "hyperlink", juce::HyperlinkButton::textColourId, 0xff7e83ed },
        ColourCase{ "bubble", juce::BubbleComponent::backgroundColourId, 0xff1e272e },
        ColourCase{ "keyboardShadow", juce::MidiKeyboardComponent::shadowColourId, 0x4c000000 },
        ColourCase{ "keyboardButtons",
                    juce::KeyboardComponentBase::upDownButtonBackgroundColourId,
                    0xffd3d3d3 },
        ColourCase{ "pathBox", juce::FileBrowserComponent::currentPathBoxBackgroundColourId, 0xff1e272e }),
    [] (const testing::TestParamInfo<ColourCase>& param) { return std::string (param.param.name); });

// Before the plug-in's scheme is set the table comes from the dark scheme, with this class's
// changes over V4's own choices.
class DarkSchemeColours : public testing::TestWithParam<ColourCase>
{
};

TEST_P (DarkSchemeColours, AreWrittenThroughThisClassesTable)
{
    // Constructed with no setColourScheme call, so these values come from the scheme in place at
    // construction.
    LookAndFeel_BF look;
    EXPECT_EQ (look.findColour (GetParam().colourId), juce::Colour (GetParam().argb));
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    DarkSchemeColours,
    testing::Values (
        ColourCase{ "buttonOnIsDefaultText", juce::TextButton::buttonOnColourId, 0xffffffff },
        ColourCase{ "editorBackgroundTransparent", juce::TextEditor::backgroundColourId, 0x00000000 },
        ColourCase{ "editorOutlineIsDefaultText", juce::TextEditor::outlineColourId, 0xffffffff },
        ColourCase{ "menuHighlightedTextIsWidgetBackground",
                    juce::PopupMenu::highlightedTextColourId,
                    0xff263238 },
        ColourCase{ "alertIsWindowBackground", juce::AlertWindow::backgroundColourId, 0xff323e44 },
        ColourCase{ "selectedRowAt07",
                    juce::DirectoryContentsDisplayComponent::highlightColourId,
                    0xb3181f22 },
        ColourCase{ "tickDisabledAtHalf", juce::ToggleButton::tickDisabledColourId, 0x7fffffff }),
    [] (const testing::TestParamInfo<ColourCase>& param) { return std::string (param.param.name); });

TEST (LookAndFeelScheme, SettingASchemeRewritesTheWholeTableFromIt)
{
    // Setting the plug-in scheme first means the light scheme must overwrite the values it left
    // behind, not just fill unset ones.
    LookAndFeel_BF look;
    look.setColourScheme (getPluginColourScheme());
    look.setColourScheme (juce::LookAndFeel_V4::getLightColourScheme());

    const auto light = juce::LookAndFeel_V4::getLightColourScheme();
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    // Each of these three changed IDs must follow the light scheme's matching UI colour, not the
    // earlier plug-in scheme.
    EXPECT_EQ (look.findColour (juce::TextButton::buttonOnColourId), light.getUIColour (UI::defaultText));
    EXPECT_EQ (look.findColour (juce::AlertWindow::backgroundColourId),
               light.getUIColour (UI::windowBackground));
    EXPECT_EQ (look.findColour (juce::PopupMenu::highlightedTextColourId),
               light.getUIColour (UI::widgetBackground));
    // The class's own getColourScheme and V4's getCurrentColourScheme must both report the light
    // scheme, so the two cannot fall out of step.
    EXPECT_EQ (look.getColourScheme().getUIColour (UI::windowBackground),
               light.getUIColour (UI::windowBackground));

    // The drawing that V4 does itself reads the same scheme.
    EXPECT_EQ (look.getCurrentColourScheme().getUIColour (UI::windowBackground),
               light.getUIColour (UI::windowBackground));
}

// Every colour the framework knows is LookAndFeel_V4's own for the same scheme, except the few
// the plug-in changes: nothing else drifts from V4, whichever scheme is set. (Under a scheme in
// which two of its colours are equal, a change may come out as V4's colour; under the dark scheme
// every change shows.)
TEST (LookAndFeelScheme, OnlyTheChangedColoursDifferFromLookAndFeelV4)
{
    // The ten IDs allowed to differ from V4, a superset of the seven the dark-scheme table checks.
    const std::set<int> changed{ juce::TextButton::buttonOnColourId,
                                 juce::TextEditor::backgroundColourId,
                                 juce::TextEditor::outlineColourId,
                                 juce::TextEditor::focusedOutlineColourId,
                                 juce::PopupMenu::highlightedTextColourId,
                                 juce::AlertWindow::backgroundColourId,
                                 juce::DirectoryContentsDisplayComponent::highlightColourId,
                                 juce::ToggleButton::tickDisabledColourId,
                                 juce::TabbedButtonBar::tabOutlineColourId,
                                 juce::CodeEditorComponent::lineNumberBackgroundId };

    struct Scheme
    {
        const char* name;
        // With no scheme, both look-and-feels are compared as constructed, with no setColourScheme
        // call.
        std::optional<juce::LookAndFeel_V4::ColourScheme> scheme; // none: as constructed
        bool everyChangeShows;
    };

    // Only the constructed case demands that all ten differ, because under the other schemes a
    // change can equal V4's colour when two scheme colours coincide.
    for (const auto& s : { Scheme{ "constructed", std::nullopt, true },
                           Scheme{ "plugin", getPluginColourScheme(), false },
                           Scheme{ "light", juce::LookAndFeel_V4::getLightColourScheme(), false },
                           Scheme{ "midnight", juce::LookAndFeel_V4::getMidnightColourScheme(), false } })
    {
        // A fresh pair for each scheme, so no colour set in an earlier round carries over.
        LookAndFeel_BF look;
        juce::LookAndFeel_V4 v4;

        if (s.scheme.has_value())
        {
            look.setColourScheme (*s.scheme);
            v4.setColourScheme (*s.scheme);
        }

        // The framework's colour IDs all lie in this range.
        std::set<int> differing;
        int compared = 0;

        // Covers 65536 IDs; both objects are asked about each one.
        for (int id = 0x1000000; id < 0x1010000; ++id)
        {
            // The same set of IDs must be specified in both, so the class neither adds nor drops
            // colour IDs.
            EXPECT_EQ (look.isColourSpecified (id), v4.isColourSpecified (id)) << s.name << " " << id;

            if (!v4.isColourSpecified (id))
                continue;

            ++compared;
            if (look.findColour (id) != v4.findColour (id))
                differing.insert (id);
        }

        // Fewer than 101 compared IDs would mean the range missed the framework's IDs and the
        // subset check passed with nothing to check.
        EXPECT_GT (compared, 100) << s.name;
        // std::includes needs both ranges sorted, which std::set guarantees; every differing ID
        // must be one of the ten.
        EXPECT_TRUE (std::includes (changed.begin(), changed.end(), differing.begin(), differing.end()))
            << s.name;

        if (s.everyChangeShows)
        {
            EXPECT_EQ (differing, changed) << s.name;
        }
    }
}

TEST (PluginColourScheme, HasTheNineColoursInOrder)
{
    const auto scheme = getPluginColourScheme();
    const juce::uint32 expected[] = { 0xff2c3a47, 0xff1e272e, 0xff1e272e, 0x00000000, 0xffd2dae2,
                                      0xffd8d8d8, 0xfffefefe, 0xffd2dae2, 0xffd2dae2 };

    // Index i is cast to the UIColour enum, so the expected array follows the enum's order, with
    // the fourth colour fully transparent.
    for (int i = 0; i < juce::LookAndFeel_V4::ColourScheme::numColours; ++i)
        EXPECT_EQ (scheme.getUIColour (static_cast<juce::LookAndFeel_V4::ColourScheme::UIColour> (i)),
                   juce::Colour (expected[i]))
            << i;
}

//==============================================================================
struct FontCase
{
    const char* name;
    // Builds whatever widget it needs, then asks the look-and-feel for the font.
    std::function<juce::Font (LookAndFeel_BF&)> get;

    friend void PrintTo (const FontCase& c, std::ostream* out) { *out << c.name; }
};

class JuraFonts : public testing::TestWithParam<FontCase>
{
};

// Whatever size the caller asks for, these fonts are Jura at the framework's default height.
TEST_P (JuraFonts, AreJuraAtHeight14)
{
    PluginLook look;
    // Comparing typeface pointers, not just names, proves that every font uses the one shared
    // embedded typeface.
    const auto font = GetParam().get (*look);
    EXPECT_EQ (font.getTypefacePtr().get(), getJuraTypeface().get());
    EXPECT_EQ (font.getTypefaceName(), kFontName);
    // Height is 14 even though the cases ask for 50 or set a font of 40.
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
}

INSTANTIATE_TEST_SUITE_P (
    Table,
    JuraFonts,
    testing::Values (
        FontCase{ "textButtonOf50",
                  [] (LookAndFeel_BF& look)
                  {
                      juce::TextButton button ("b");
                      // The 50 passed here is the button's height, and it must not change the
                      // font's height.
                      return look.getTextButtonFont (button, 50);
                  } },
        FontCase{ "labelWithFont40",
                  [] (LookAndFeel_BF& look)
                  {
                      juce::Label label ("l", "text");
                      label.setFont (juce::Font (40.0f));
                      return look.getLabelFont (label);
                  } },
        FontCase{ "popupMenu", [] (LookAndFeel_BF& look) { return look.getPopupMenuFont(); } },
        FontCase{ "alertTitle", [] (LookAndFeel_BF& look) { return look.getAlertWindowTitleFont(); } },
        FontCase{ "alertMessage", [] (LookAndFeel_BF& look) { return look.getAlertWindowMessageFont(); } },
        FontCase{ "alert", [] (LookAndFeel_BF& look) { return look.getAlertWindowFont(); } }),
    [] (const testing::TestParamInfo<FontCase>& param) { return std::string (param.param.name); });

// Two separate look-and-feels must hand out the same typeface object, not a copy each.
TEST (LookAndFeelFonts, TwoInstancesShareOneTypeface)
{
    PluginLook first, second;
    EXPECT_EQ (first->getPopupMenuFont().getTypefacePtr().get(),
               second->getPopupMenuFont().getTypefacePtr().get());
}

// Fonts naming a typeface are resolved as the framework resolves them: Jura is used only where a
// font is built on the embedded typeface.
TEST (LookAndFeelFonts, NamedFontsResolveAsTheFrameworkDoes)
{
    PluginLook look;
    juce::LookAndFeel_V4 plain;

    // One font names Jura and one is the default; both must resolve to a typeface of the same name
    // as plain V4 gives and never to the embedded object.
    for (const auto& font : { juce::Font (kFontName, 14.0f, juce::Font::plain), juce::Font (14.0f) })
    {
        const auto ours = look->getTypefaceForFont (font);
        const auto framework = plain.getTypefaceForFont (font);
        ASSERT_NE (ours, nullptr);
        ASSERT_NE (framework, nullptr);
        EXPECT_EQ (ours->getName(), framework->getName());
        EXPECT_NE (ours.get(), getJuraTypeface().get());
    }
}

TEST (LookAndFeelSizes, ScrollbarsAre8AndAlertButtons40High)
{
    PluginLook look;
    // A scrollbar width of 8 and an alert button height of 40 are both fixed.
    EXPECT_EQ (look->getDefaultScrollbarWidth(), 8);
    EXPECT_EQ (look->getAlertWindowButtonHeight(), 40);
}

TEST (LookAndFeelSizes, TheTickShapeIsASquareDiscOfTheRequestedHeight)
{
    PluginLook look;

    // Tolerances scale with height, so at 37.5 the width may be off by at most 0.0375.
    for (const auto height : { 1.0f, 10.0f, 37.5f })
    {
        const auto bounds = look->getTickShape (height).getBounds();
        EXPECT_NEAR (bounds.getX(), 0.0f, 0.001f);
        EXPECT_NEAR (bounds.getY(), 0.0f, 0.001f);
        EXPECT_NEAR (bounds.getWidth(), height, 0.001f * height);
        EXPECT_NEAR (bounds.getHeight(), height, 0.001f * height);
    }
}

// The cross is the close icon's data: scaled to the requested height, it is a square of that
// side, centred in a box twice as wide.
TEST (LookAndFeelSizes, TheCrossShapeIsTheCloseIconScaledToTheHeight)
{
    PluginLook look;

    for (const auto height : { 10.0f, 141.8f })
    {
        const auto cross = look->getCrossShape (height);
        const auto bounds = cross.getBounds();
        // The cross starts at half the height and is one height wide, so for height 10 it spans x
        // 5 to 15, centred in a box 20 wide.
        EXPECT_NEAR (bounds.getX(), height * 0.5f, 0.001f * height);
        EXPECT_NEAR (bounds.getY(), 0.0f, 0.001f * height);
        EXPECT_NEAR (bounds.getWidth(), height, 0.001f * height);
        EXPECT_NEAR (bounds.getHeight(), height, 0.001f * height);

        auto icon = createCloseIconPath();
        // The close icon's bounds are a 141.8 square, so scaleToFit fills the height-sided square
        // exactly; at height 141.8 the scale is 1 and the shift is 70.9.
        icon.scaleToFit (height * 0.5f, 0.0f, height, height, true);
        juce::Path::Iterator a (cross), b (icon);
        int elements = 0;

        // Only x1 and y1 are compared, because the close icon holds just a start, lines and a
        // close.
        while (a.next())
        {
            ASSERT_TRUE (b.next());
            EXPECT_EQ (a.elementType, b.elementType);
            EXPECT_NEAR (a.x1, b.x1, 0.01f);
            EXPECT_NEAR (a.y1, b.y1, 0.01f);
            ++elements;
        }

        EXPECT_FALSE (b.next());
        // Fourteen elements: one start, twelve lines and one close, as listed for the close icon.
        EXPECT_EQ (elements, 14);
    }
}

TEST (LookAndFeelSizes, SliderTextBoxesHaveTheProgressFillAt04)
{
    PluginLook look;
    juce::Slider slider;
    // The unique_ptr takes ownership of the returned label, so it is deleted at the end of the
    // test.
    const std::unique_ptr<juce::Label> box (look->createSliderTextBox (slider));
    ASSERT_NE (box, nullptr);
    // 0x66d2dae2 is the progress foreground colour 0xffd2dae2 with its alpha set to 0x66, which is
    // 0.4 of 255.
    EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colour (0x66d2dae2));
}
} // namespace
} // namespace bf::test
