// Buttons drawn by the look-and-feel, rendered into images: text buttons (pill, toggle gradient,
// focus brightness, disabled alpha, connected edges, text in Jura), toggle buttons (the power
// symbol), tick boxes (discs), the title-bar buttons of document windows and icon buttons.

#include "LookTestSupport.h"

#include "editor/look/IconButton.h"
#include "editor/look/IconPaths.h"
#include "editor/look/JuraTypeface.h"
#include "editor/look/LookAndFeel_BF_DocumentWindowButton.h"
#include "editor/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace bf::test
{
namespace
{
// Renders buttons drawn by the plug-in look-and-feel into images and checks chosen pixels against
// expected colours. Each test creates a PluginLook, attaches it to a button or its parent, renders
// through renderComponent or renderWith, probes pixels, and detaches the look-and-feel before the
// look goes out of scope. Each parameterised suite takes a table of cases whose name field serves
// both PrintTo and the generated test name. This grey is the base button colour: focus shows it at
// full brightness, and its absence scales it to unfocusedGrey.
const juce::Colour grey (0xff808080);
/** Grey with its brightness multiplied by 0.9: 128 x 0.9 = 115.2. */
const juce::Colour unfocusedGrey (0xff737373);
/** That colour darker by 0.4: 115 / 1.4 = 82.1. */
const juce::Colour unfocusedGreyBottom (0xff525252);

//==============================================================================
struct TextButtonCase
{
    // Used as the test-name suffix and printed by PrintTo.
    const char* name;
    // The three connected flags map onto juce::Button's ConnectedOn bits; connectedTopBottom sets
    // top and bottom together.
    bool toggled, enabled, connectedLeft, connectedRight, connectedTopBottom;
    juce::Colour upperHalf;                             // colour at the centre of the upper half
    juce::Colour nearBottomDarkest, nearBottomLightest; // range of the colour at row H - 2
    // True where the adjacent side is connected, making that corner square; the probe then equals
    // the upper-half colour.
    bool topLeftCornerFilled, topRightCornerFilled;

    // Lets gtest print a failing case by its name instead of dumping the struct's bytes.
    friend void PrintTo (const TextButtonCase& c, std::ostream* out) { *out << c.name; }
};

// An empty fixture whose only job is to bind TextButtonCase as the parameter type.
class TextButtonBackground : public testing::TestWithParam<TextButtonCase>
{
};

TEST_P (TextButtonBackground, IsAPillFlatWhenOffAndDarkeningWhenOn)
{
    const auto& c = GetParam();
    // The look must outlive every use the button makes of it, which is why the test detaches it at
    // the end.
    PluginLook look;
    juce::TextButton button;
    button.setLookAndFeel (look.get());
    // H = 30, so the corner radius is 15. Row 8 is the centre of the upper half, and row 28 is H -
    // 2.
    button.setSize (100, 30);
    // Both colours are the same grey, so on and off differ only in the shading drawn, not in the
    // base colour.
    button.setColour (juce::TextButton::buttonColourId, grey);
    button.setColour (juce::TextButton::buttonOnColourId, grey);
    // dontSendNotification changes the state without calling button listeners.
    button.setToggleState (c.toggled, juce::dontSendNotification);
    button.setEnabled (c.enabled);
    // The flags are OR'd together; with none set, all four corners stay rounded.
    button.setConnectedEdges (
        (c.connectedLeft ? juce::Button::ConnectedOnLeft : 0)
        | (c.connectedRight ? juce::Button::ConnectedOnRight : 0)
        | (c.connectedTopBottom ? juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom : 0));

    // The button never gets keyboard focus here, so every expected upper colour derives from
    // unfocusedGrey.
    const auto image = renderComponent (button);
    // Expected colours pass through asStored before comparison, as they do at every probe in this
    // test.
    EXPECT_EQ (image.getPixelAt (50, 8), asStored (c.upperHalf));

    // Row H - 2 = 28, just inside the bottom edge, where a toggled button's darkening is
    // strongest.
    const auto bottom = image.getPixelAt (50, 28);
    // The bottom keeps the upper half's alpha: disabling fades the whole pill evenly, 0x80 in the
    // disabled case.
    EXPECT_EQ (bottom.getAlpha(), asStored (c.upperHalf).getAlpha());
    // Only red is checked, because the greys have equal channels.
    EXPECT_GE (bottom.getRed(), asStored (c.nearBottomDarkest).getRed());
    EXPECT_LE (bottom.getRed(), asStored (c.nearBottomLightest).getRed());

    // Corner pixels inside the 0.5-pixel inset: filled where the corner is square, empty where it
    // is rounded with the radius H / 2.
    EXPECT_EQ (image.getPixelAt (1, 1) == asStored (c.upperHalf), c.topLeftCornerFilled);
    // Column 98 mirrors column 1 in a button 100 pixels wide.
    EXPECT_EQ (image.getPixelAt (98, 1) == asStored (c.upperHalf), c.topRightCornerFilled);

    // A rounded corner leaves (1, 1) fully transparent, not merely a different colour.
    if (!c.topLeftCornerFilled)
    {
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    }

    // Detaching before `look` is destroyed keeps the button from holding a dangling look-and-feel.
    button.setLookAndFeel (nullptr);
}

// Only "on" has a range at the bottom (0x52 to 0x5a), so only toggling adds shading.
// connectedTopAndBottomOnly keeps both top corners rounded: only left and right connections square
// them.
INSTANTIATE_TEST_SUITE_P (Table,
                          TextButtonBackground,
                          testing::Values (TextButtonCase{ "off",
                                                           false,
                                                           true,
                                                           false,
                                                           false,
                                                           false,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           false,
                                                           false },
                                           TextButtonCase{ "on",
                                                           true,
                                                           true,
                                                           false,
                                                           false,
                                                           false,
                                                           unfocusedGrey,
                                                           unfocusedGreyBottom,
                                                           juce::Colour (0xff5a5a5a),
                                                           false,
                                                           false },
                                           TextButtonCase{ "disabledHalfAlpha",
                                                           false,
                                                           false,
                                                           false,
                                                           false,
                                                           false,
                                                           unfocusedGrey.withAlpha (juce::uint8 (0x80)),
                                                           unfocusedGrey.withAlpha (juce::uint8 (0x80)),
                                                           unfocusedGrey.withAlpha (juce::uint8 (0x80)),
                                                           false,
                                                           false },
                                           TextButtonCase{ "connectedLeft",
                                                           false,
                                                           true,
                                                           true,
                                                           false,
                                                           false,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           true,
                                                           false },
                                           TextButtonCase{ "connectedRight",
                                                           false,
                                                           true,
                                                           false,
                                                           true,
                                                           false,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           false,
                                                           true },
                                           TextButtonCase{ "connectedBothSides",
                                                           false,
                                                           true,
                                                           true,
                                                           true,
                                                           false,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           true,
                                                           true },
                                           TextButtonCase{ "connectedTopAndBottomOnly",
                                                           false,
                                                           true,
                                                           false,
                                                           false,
                                                           true,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           unfocusedGrey,
                                                           false,
                                                           false }),
                          [] (const testing::TestParamInfo<TextButtonCase>& param)
                          { return std::string (param.param.name); });

// Keyboard focus (which needs a window on the desktop) gives the colour its full brightness.
TEST (TextButtonFocus, AFocusedButtonHasFullBrightness)
{
    // The look is set on the parent window, and the buttons inherit it as children.
    PluginLook look;
    // A plain Component serves as the top-level window that ScopedDesktopWindow puts on the
    // desktop.
    juce::Component window;
    window.setLookAndFeel (look.get());
    // 120 x 40 holds the 100 x 30 button and, at x = 100, the 20 x 20 second button.
    window.setSize (120, 40);
    // `other` exists only as a focus target, so focus can be taken away from `button`.
    juce::TextButton button, other;
    button.setColour (juce::TextButton::buttonColourId, grey);
    button.setBounds (0, 0, 100, 30);
    other.setBounds (100, 0, 20, 20);
    window.addAndMakeVisible (button);
    window.addAndMakeVisible (other);

    // The window is shown at (50, 50); if it is not ready, the ASSERT ends the test before focus
    // is tried.
    ScopedDesktopWindow shown (window, { 50, 50 });
    ASSERT_TRUE (shown.isReady());

    // Focus may not arrive at once, so waitUntil polls the predicate; the ASSERT stops the test if
    // it never holds.
    button.grabKeyboardFocus();
    ASSERT_TRUE (waitUntil ([&button] { return button.hasKeyboardFocus (true); }));
    // Focused, the probe is the plain 0xff808080 with no brightness scaling.
    EXPECT_EQ (renderComponent (button).getPixelAt (50, 8), grey);

    // Giving focus to the sibling is how the test makes `button` lose it.
    other.grabKeyboardFocus();
    ASSERT_TRUE (waitUntil ([&button] { return !button.hasKeyboardFocus (true); }));
    EXPECT_EQ (renderComponent (button).getPixelAt (50, 8), unfocusedGrey);

    // Detaching the look from the window lets `look` be destroyed after it.
    window.setLookAndFeel (nullptr);
}

TEST (TextButtonOutline, IsDrawnInTheComboBoxOutlineColourWhichThePluginSchemeHides)
{
    // The button keeps its default colours; only the outline colour is changed below.
    PluginLook look;
    juce::TextButton button;
    button.setLookAndFeel (look.get());
    button.setSize (100, 30);

    // Before any outline colour is set, the render has no red pixel at all.
    EXPECT_EQ (countPixels (renderComponent (button), juce::Colours::red), 0);

    // The outline colour is read from the ComboBox colour id, set here on the button itself.
    button.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    // Rows 0 and 29 are the top and bottom edges of the 30-pixel-high button.
    EXPECT_EQ (renderComponent (button).getPixelAt (50, 0), juce::Colours::red);
    EXPECT_EQ (renderComponent (button).getPixelAt (50, 29), juce::Colours::red);

    // Detaches the look before it is destroyed.
    button.setLookAndFeel (nullptr);
}

// The caption is set in Jura at 14: its ink is as wide as the text in that font, which differs
// from the default sans-serif.
TEST (TextButtonText, IsJuraAt14WhateverTheButtonHeight)
{
    PluginLook look;
    const juce::String caption ("Quindle Slice");
    // A juce::Font built from a typeface has JUCE's default height of 14, which this test treats
    // as the expected caption size.
    const auto jura = juce::Font (getJuraTypeface());
    // The two widths must differ by more than 4 pixels; otherwise the ink-width check below could
    // not tell Jura from the default font.
    ASSERT_GT (std::abs (textWidth (jura, caption) - textWidth (juce::Font (14.0f), caption)), 4.0f);

    // The expected width stays the same for every height, so the caption size must not scale with
    // the button.
    for (const auto height : { 24, 40, 60 })
    {
        juce::TextButton button (caption);
        button.setLookAndFeel (look.get());
        button.setSize (300, height);
        // A transparent background leaves only the caption as ink, so inkBounds measures the text
        // alone.
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);

        const auto ink = inkBounds (renderComponent (button));
        // A 2-pixel tolerance; streaming the height shows which iteration failed.
        EXPECT_NEAR (static_cast<float> (ink.getWidth()), textWidth (jura, caption), 2.0f) << height;
        // Some caption pixels are in the text colour 0xffd2dae2.
        EXPECT_GT (countPixels (renderComponent (button), juce::Colour (0xffd2dae2)), 0);
        button.setLookAndFeel (nullptr);
    }
}

//==============================================================================
struct ToggleCase
{
    const char* name;
    bool on;
    // Only the fill matters: the test sets no other colour on the toggle button.
    juce::Colour fill; // the button's rotary-slider fill colour
    juce::Colour symbol;

    friend void PrintTo (const ToggleCase& c, std::ostream* out) { *out << c.name; }
};

// An empty fixture that binds ToggleCase as the parameter type.
class PowerSymbol : public testing::TestWithParam<ToggleCase>
{
};

// A 100 x 100 toggle button: r = 50, stroke t = 2.5, ring radius 37.5 around (50, 50), the bar
// (49, 10, 2, 40). The ring is open at the top.
TEST_P (PowerSymbol, IsDrawnInTheFillWhenOnAndGreyWhenOff)
{
    const auto& c = GetParam();
    PluginLook look;
    juce::ToggleButton button ("Power");
    button.setLookAndFeel (look.get());
    // 100 x 100 gives the geometry stated above: r = 50 and a ring radius of 37.5.
    button.setSize (100, 100);
    // The symbol's colour comes from the slider fill colour id, set on the toggle button itself.
    button.setColour (juce::Slider::rotarySliderFillColourId, c.fill);
    button.setToggleState (c.on, juce::dontSendNotification);

    const auto image = renderComponent (button);

    // The bar.
    EXPECT_EQ (image.getPixelAt (49, 30), c.symbol);
    // Both probes fall inside the bar, which spans x 49 to 51 and y 10 to 50.
    EXPECT_EQ (image.getPixelAt (50, 45), c.symbol);
    // The ring: left, right and bottom.
    EXPECT_EQ (image.getPixelAt (12, 50), c.symbol);
    // Pixel 12 spans 12 to 13 and straddles the ring at 50 - 37.5 = 12.5, whose 2.5-wide stroke
    // covers 11.25 to 13.75. Pixel 87 mirrors it around 87.5.
    EXPECT_EQ (image.getPixelAt (87, 50), c.symbol);
    EXPECT_EQ (image.getPixelAt (50, 87), c.symbol);
    // The opening at the top, and the centre, stay empty.
    EXPECT_EQ (image.getPixelAt (40, 14).getAlpha(), 0);
    // (40, 14) is about 37.4 from the centre, right on the ring's radius, so it is empty only
    // because of the opening.
    EXPECT_EQ (image.getPixelAt (60, 14).getAlpha(), 0);
    // (30, 50) lies 20 from the centre, well inside the ring and clear of the bar.
    EXPECT_EQ (image.getPixelAt (30, 50).getAlpha(), 0);
    // No text: the only opaque pixels are the symbol's.
    EXPECT_EQ (countPixels (image, juce::Colour (0xffd2dae2)),
               c.symbol == juce::Colour (0xffd2dae2) ? countPixels (image, c.symbol) : 0);

    // Detaches the look before it is destroyed.
    button.setLookAndFeel (nullptr);
}

// offIsGrey has a green fill but expects grey, so the off state ignores the fill. The plugin-fill
// case exercises the text-colour branch of the pixel count.
INSTANTIATE_TEST_SUITE_P (
    Table,
    PowerSymbol,
    testing::Values (
        ToggleCase{ "offIsGrey", false, juce::Colour (0xff00ff00), grey },
        ToggleCase{ "onIsTheFill", true, juce::Colour (0xff00ff00), juce::Colour (0xff00ff00) },
        ToggleCase{ "onWithThePluginFill", true, juce::Colour (0xffd2dae2), juce::Colour (0xffd2dae2) }),
    [] (const testing::TestParamInfo<ToggleCase>& param) { return std::string (param.param.name); });

TEST (PowerSymbol, HighlightAndPressChangeNothing)
{
    PluginLook look;
    juce::ToggleButton button ("Power");
    button.setLookAndFeel (look.get());
    button.setSize (80, 80);

    // drawToggleButton is called directly, so highlight and down come from the arguments, not from
    // the button's state.
    const auto normal =
        renderWith (80, 80, [&] (juce::Graphics& g) { look->drawToggleButton (g, button, false, false); });

    // The three combinations other than the (false, false) baseline rendered above.
    for (const auto& [highlightedCase, downCase] :
         { std::pair{ true, false }, std::pair{ false, true }, std::pair{ true, true } })
    {
        // Plain copies: C++17 lambdas cannot capture structured bindings (clang refuses them).
        const bool highlighted = highlightedCase, down = downCase;
        const auto other = renderWith (
            80, 80, [&] (juce::Graphics& g) { look->drawToggleButton (g, button, highlighted, down); });
        // describeDifferences returns an empty string when the images match, so any difference
        // shows up in the failure message.
        EXPECT_EQ (describeDifferences (other, normal), "");
    }

    // Detaches the look before it is destroyed.
    button.setLookAndFeel (nullptr);
}

//==============================================================================
struct TickCase
{
    const char* name;
    juce::Rectangle<float> box;
    // The probe colour depends on this flag and on where the probe falls relative to the gradient.
    bool ticked;
    juce::Point<int> probe;
    juce::Colour expected;

    friend void PrintTo (const TickCase& c, std::ostream* out) { *out << c.name; }
};

// An empty fixture that binds TickCase as the parameter type.
class TickBox : public testing::TestWithParam<TickCase>
{
};

// The box is an ellipse in the button colour (0xff1e272e); ticked, the same full ellipse is filled
// with the text colour 0xffd2dae2 down to the middle of the context's height int(h), shading to
// 0xff969ba1 (0xd2dae2 darker by 0.4) at int(h). The gradient is not moved with the box.
TEST_P (TickBox, IsADiscOfTheStatedColours)
{
    const auto& c = GetParam();
    PluginLook look;
    // `owner` is the component passed to drawTickBox; it is never painted itself.
    juce::ToggleButton owner;
    owner.setLookAndFeel (look.get());

    const auto image = renderWith (100,
                                   100,
                                   [&] (juce::Graphics& g)
                                   {
                                       // The remaining arguments are ticked, enabled = true,
                                       // highlighted = false and down = false.
                                       look->drawTickBox (g,
                                                          owner,
                                                          c.box.getX(),
                                                          c.box.getY(),
                                                          c.box.getWidth(),
                                                          c.box.getHeight(),
                                                          c.ticked,
                                                          true,
                                                          false,
                                                          false);
                                   });

    // Worked example for "stretched": box 80 x 20 with centre (40, 10). The probe (70.5, 8.5)
    // gives (30.5/40)² + (1.5/10)² = 0.60 < 1, so it is inside, and it lies above y = 10, the
    // middle of h = 20.
    EXPECT_EQ (image.getPixelAt (c.probe.x, c.probe.y), c.expected);

    // Outside the ellipse nothing is drawn.
    const auto corner = c.box.getTopLeft().toInt();
    // Corner plus one, such as (1, 1), lies outside the ellipse inscribed in the box.
    EXPECT_EQ (image.getPixelAt (corner.x + 1, corner.y + 1).getAlpha(), 0);

    owner.setLookAndFeel (nullptr);
}

// tickedBelowGradient: h = 40, so shading ends at y = 40 in context coordinates, and the probe at
// y = 70 in a box at y = 50 gets the dark colour. tickedNoInset: (2.5, 18.5) is 17.6 from the
// centre (20, 20), inside the radius of 20, so the disc fills the whole box.
INSTANTIATE_TEST_SUITE_P (
    Table,
    TickBox,
    testing::Values (
        TickCase{ "unticked", { 0, 0, 40, 40 }, false, { 20, 20 }, juce::Colour (0xff1e272e) },
        TickCase{ "tickedUpperHalf", { 0, 0, 40, 40 }, true, { 20, 10 }, juce::Colour (0xffd2dae2) },
        TickCase{ "tickedNoInset", { 0, 0, 40, 40 }, true, { 2, 18 }, juce::Colour (0xffd2dae2) },
        TickCase{ "tickedBelowGradient", { 0, 50, 40, 40 }, true, { 20, 70 }, juce::Colour (0xff969ba1) },
        TickCase{ "stretched", { 0, 0, 80, 20 }, true, { 70, 8 }, juce::Colour (0xffd2dae2) }),
    [] (const testing::TestParamInfo<TickCase>& param) { return std::string (param.param.name); });

TEST (TickBox, TickedBottomIsDarkerThanItsTop)
{
    PluginLook look;
    juce::ToggleButton owner;
    // No look is set on `owner` here; drawTickBox is called on `look` directly.
    const auto image = renderWith (40,
                                   40,
                                   [&] (juce::Graphics& g)
                                   { look->drawTickBox (g, owner, 0, 0, 40, 40, true, true, false, false); });
    // Row 37 lies between the middle (20) and h (40), so red must fall strictly between 0x96 and
    // 0xd2.
    const auto nearBottom = image.getPixelAt (20, 37);
    EXPECT_LT (nearBottom.getRed(), 0xd2);
    EXPECT_GT (nearBottom.getRed(), 0x96);
}

//==============================================================================
enum class Host
{
    // Where the close button is placed: in a window using PluginLook, in a window using a stock
    // look, or under a plain Component.
    pluginWindow,
    otherLookWindow,
    noWindow
};

struct WindowButtonCase
{
    const char* name;
    Host host;
    // The colour expected at (1, 1) in the normal state.
    juce::Colour background;

    friend void PrintTo (const WindowButtonCase& c, std::ostream* out) { *out << c.name; }
};

// An empty fixture that binds WindowButtonCase as the parameter type.
class DocumentWindowButtons : public testing::TestWithParam<WindowButtonCase>
{
};

// A 31 x 31 close button: the background of the enclosing window's plug-in look-and-feel (its
// widgetBackground), else grey; the cross in 0xff9a131d; highlighted, the two swap; pressed, the
// button colour is at alpha 0.6.
TEST_P (DocumentWindowButtons, UseTheWindowsWidgetBackground)
{
    const auto& c = GetParam();
    PluginLook look;
    // A stock LookAndFeel_V4 serves as the other look.
    juce::LookAndFeel_V4 otherLook;
    // The false argument keeps the window off the desktop; it only acts as a parent.
    juce::ResizableWindow window ("window", false);
    juce::Component plainParent;
    // The cast gives both branches of the conditional the type juce::LookAndFeel*.
    window.setLookAndFeel (c.host == Host::pluginWindow ? static_cast<juce::LookAndFeel*> (look.get())
                                                        : &otherLook);

    // The unique_ptr owns the created button, so the button must leave its parent before it is
    // deleted.
    std::unique_ptr<juce::Button> button (
        look->createDocumentWindowButton (juce::DocumentWindow::closeButton));
    // Checks that the look produces its own button class, not a stock one.
    ASSERT_NE (dynamic_cast<LookAndFeel_BF_DocumentWindowButton*> (button.get()), nullptr);
    // In 31 x 31, (15, 15) is on the cross and (1, 1) is on the background.
    button->setBounds (0, 0, 31, 31);
    (c.host == Host::noWindow ? plainParent : static_cast<juce::Component&> (window))
        .addAndMakeVisible (*button);

    const juce::Colour cross (0xff9a131d);
    auto image = renderComponent (*button);
    EXPECT_EQ (image.getPixelAt (1, 1), c.background);
    EXPECT_EQ (image.getPixelAt (15, 15), cross);

    // buttonOver is the highlighted state: background and cross swap colours.
    button->setState (juce::Button::buttonOver);
    image = renderComponent (*button);
    EXPECT_EQ (image.getPixelAt (1, 1), cross);
    EXPECT_EQ (image.getPixelAt (15, 15), c.background);

    // Pressed is also highlighted: the fill is the cross colour at 0.6 over the background.
    button->setState (juce::Button::buttonDown);
    image = renderComponent (*button);
    // 0x99 = 153, about 0.6 × 255: the cross colour at that alpha is composited over the
    // background.
    EXPECT_EQ (image.getPixelAt (1, 1), composite ({ c.background, cross.withAlpha (juce::uint8 (0x99)) }));
    EXPECT_EQ (image.getPixelAt (15, 15), c.background);

    // Removes the button from whichever parent was chosen before the unique_ptr deletes it.
    button->getParentComponent()->removeChildComponent (button.get());
    window.setLookAndFeel (nullptr);
}

// Only the plug-in window yields 0xff1e272e; the other look and no window both fall back to grey.
INSTANTIATE_TEST_SUITE_P (
    Table,
    DocumentWindowButtons,
    testing::Values (WindowButtonCase{ "inAPluginWindow", Host::pluginWindow, juce::Colour (0xff1e272e) },
                     WindowButtonCase{ "inAWindowOfAnotherLook", Host::otherLookWindow, grey },
                     WindowButtonCase{ "outsideAnyWindow", Host::noWindow, grey }),
    [] (const testing::TestParamInfo<WindowButtonCase>& param) { return std::string (param.param.name); });

TEST (DocumentWindowButtons, AllThreeKindsAreThePluginsButtons)
{
    PluginLook look;
    // Each DocumentWindow button kind is paired with the name its button must carry.
    const std::pair<int, const char*> kinds[] = { { juce::DocumentWindow::closeButton, "close" },
                                                  { juce::DocumentWindow::minimiseButton, "minimise" },
                                                  { juce::DocumentWindow::maximiseButton, "maximise" } };

    for (const auto& [kind, name] : kinds)
    {
        std::unique_ptr<juce::Button> button (look->createDocumentWindowButton (kind));
        // Streaming the name identifies which kind failed.
        ASSERT_NE (dynamic_cast<LookAndFeel_BF_DocumentWindowButton*> (button.get()), nullptr) << name;
        EXPECT_EQ (button->getName(), name);
    }
}

//==============================================================================
juce::Image renderInState (juce::DrawableButton& button, juce::Button::ButtonState state)
{
    button.setState (state);
    return renderComponent (button);
}

TEST (IconButton, IsAFittedDrawableButtonThatLooksTheSameInEveryState)
{
    // A null result would make every later dereference invalid, hence the ASSERT.
    const auto button = createIconButton (createAboutIconPath());
    ASSERT_NE (button, nullptr);
    // The expected name is "text" even though the path here is the about icon.
    EXPECT_EQ (button->getName(), "text");
    EXPECT_EQ (button->getStyle(), juce::DrawableButton::ImageFitted);
    button->setSize (48, 48);

    const auto normal = renderInState (*button, juce::Button::buttonNormal);
    // More than 100 pixels in the text colour show that the icon was actually drawn.
    EXPECT_GT (countPixels (normal, juce::Colour (0xffd2dae2)), 100);
    // Over and down must match normal exactly, so the button adds no highlight or press effect.
    EXPECT_EQ (describeDifferences (renderInState (*button, juce::Button::buttonOver), normal), "");
    EXPECT_EQ (describeDifferences (renderInState (*button, juce::Button::buttonDown), normal), "");
}

// An icon in a 24-unit box lies above y = 25 of the gradient: every fully covered pixel is the
// upper colour. The close cross (0 .. 141.8) is the upper colour near its top, the lower colour
// below y = 50 of its own coordinates, and between the two in the band.
TEST (IconButton, TheGradientIsFixedInThePathsCoordinates)
{
    const juce::Colour upper (0xffd2dae2), lower (0xff969ba1);

    {
        // The contact icon sits in a 24-unit box, wholly above y = 25 of the gradient.
        const auto button = createIconButton (createContactIconPath());
        button->setSize (100, 100);
        const auto image = renderComponent (*button);
        EXPECT_GT (countPixels (image, upper), 1000);

        // The ASSERT stops at the first mismatch and reports its coordinates.
        for (int y = 0; y < 100; ++y)
        {
            for (int x = 0; x < 100; ++x)
            {
                // Only fully opaque pixels are checked, because anti-aliased edge pixels blend
                // with transparency.
                if (image.getPixelAt (x, y).getAlpha() == 255)
                {
                    ASSERT_EQ (image.getPixelAt (x, y), upper) << x << ", " << y;
                }
            }
        }
    }

    // The close cross spans 0 to 141.8 in its own coordinates, so it reaches past y = 50 and into
    // the lower colour.
    const auto button = createIconButton (createCloseIconPath());
    button->setSize (148, 148);
    const auto image = renderComponent (*button);

    // The arm from the top-left corner to the bottom-right one runs along y = x.
    EXPECT_EQ (image.getPixelAt (12, 12), upper);
    // (12, 12) is near the top in the upper colour, and (130, 130) is below y = 50 in the lower
    // colour.
    EXPECT_EQ (image.getPixelAt (130, 130), lower);
    // (40, 40) lies in the band, so its red falls strictly between the two end colours.
    const auto middle = image.getPixelAt (40, 40);
    EXPECT_LT (middle.getRed(), upper.getRed());
    EXPECT_GT (middle.getRed(), lower.getRed());
}
} // namespace
} // namespace bf::test
