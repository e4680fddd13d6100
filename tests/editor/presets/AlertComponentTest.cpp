// The in-window dialog: its layout at the editor's sizes, its drawing on a real render, what confirm
// and cancel hand the owner, and the keys and clicks of a user, sent from outside the program by
// xdotool to a stand-in editor window on the virtual display.

#include "PresetTestSupport.h"

#include "editor/views/ViewTestSupport.h"

#include "editor/presets/AlertComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace bf::test
{
namespace
{
/** What the owner's callback saw, call by call. */
struct Outcome
{
    // The dialog's result as the callback read it: true after confirm and false after cancel, as
    // the tests below expect.
    bool result;
    // The dialog's inputText when the callback ran. On cancel this is the text kept from the last
    // confirm, or the initial text, not what the field holds at that moment.
    juce::String inputText;
    // Whether the dialog was still visible during its callback.
    // ConfirmAndCancelReportToTheOwnerThenHide expects true, so the dialog hides only after the
    // callback.
    bool wasVisible;
};

/** A dialog whose callback records every call. */
struct RecordedDialog
{
    // The lambda captures this so that it can append to outcomes. The default button texts are the
    // labels buttonOf searches for, so tests that keep the defaults find "confirm" and "cancel".
    RecordedDialog (bool hasTextInput,
                    const juce::String& initialText = "initial",
                    const juce::String& confirmText = "confirm",
                    const juce::String& cancelText = "cancel")
        : dialog (
            [this] (AlertComponent* d)
            {
                // The callback must be handed this very dialog, not some other AlertComponent.
                EXPECT_EQ (d, &dialog);
                outcomes.push_back ({ d->result, d->inputText, d->isVisible() });

                // Runs after the call is recorded, so a test can act from inside the callback, as
                // ACallbackMayOpenAnotherDialog does when it shows a second dialog.
                if (onCallback)
                    onCallback (*d);
            },
            "Title",
            "Message",
            hasTextInput,
            initialText,
            confirmText,
            cancelText)
    {
    }

    // Declared before dialog, so by member order it is constructed before dialog's callback can
    // write to it and destroyed after it.
    std::vector<Outcome> outcomes;
    std::function<void (AlertComponent&)> onCallback;
    // Kept as the last member because its callback uses outcomes and onCallback, which are
    // constructed first.
    AlertComponent dialog;
};

juce::TextEditor& textFieldOf (AlertComponent& dialog)
{
    // at(0) throws if the dialog has no TextEditor child, so a missing field fails the test
    // instead of dereferencing an empty list.
    return *childrenOfType<juce::TextEditor> (dialog).at (0);
}

// Finds a button by its label. If two buttons share a label, the first one in childrenOfType's
// order is returned.
juce::TextButton& buttonOf (AlertComponent& dialog, const juce::String& text)
{
    for (auto* button : childrenOfType<juce::TextButton> (dialog))
        if (button->getButtonText() == text)
            return *button;

    // gtest catches the exception and fails the test with this message, so no reference is ever
    // returned for a button that does not exist.
    throw std::runtime_error ("no such button");
}

// The tests index the result with 0 for the title and 1 for the message.
std::vector<juce::Label*> labelsOf (AlertComponent& dialog) { return childrenOfType<juce::Label> (dialog); }
} // namespace

//==============================================================================
TEST (AlertComponent, StartsHiddenAt400By150WithTheInitialText)
{
    // Installs the plug-in look-and-feel for the length of the test. The dialog's colours and
    // fonts checked below come from it.
    ScopedPluginLookAndFeel look;
    // The initial text "Pad" has three characters, which is why the caret is expected at position
    // 3.
    RecordedDialog d (true, "Pad");

    // A new dialog stays hidden until show() is called.
    EXPECT_FALSE (d.dialog.isVisible());
    EXPECT_EQ (d.dialog.getWidth(), 400);
    EXPECT_EQ (d.dialog.getHeight(), 150);
    EXPECT_EQ (d.dialog.inputText, "Pad");
    // result starts false, so the dialog reads as not confirmed until the user acts.
    EXPECT_FALSE (d.dialog.result);

    auto& field = textFieldOf (d.dialog);
    EXPECT_EQ (field.getText(), "Pad");
    EXPECT_EQ (field.getCaretPosition(), 3);

    const auto labels = labelsOf (d.dialog);
    ASSERT_EQ (labels.size(), 2u);
    EXPECT_EQ (labels[0]->getText(), "Title");
    EXPECT_EQ (labels[0]->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (labels[1]->getText(), "Message");
    EXPECT_EQ (labels[1]->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (labels[1]->findColour (juce::Label::textColourId), juce::Colour (0xfff5f5f5));
}

TEST (AlertComponent, TheTextFieldTakesOutlineAndFontFromTheDesktopLookAndFeel)
{
    // The dialog has no parent when it is built, so the desktop's default (the editor's own
    // look-and-feel) decides: the plug-in scheme's outline colour is fully transparent.
    ScopedPluginLookAndFeel look;
    RecordedDialog d (true);
    auto& field = textFieldOf (d.dialog);

    EXPECT_EQ (field.findColour (juce::TextEditor::outlineColourId),
               look.lookAndFeel.findColour (juce::ComboBox::outlineColourId));
    EXPECT_EQ (field.findColour (juce::TextEditor::outlineColourId).getAlpha(), 0);
    // The field's font is the look-and-feel's alert-window message font rather than the
    // TextEditor's own default.
    EXPECT_EQ (field.getFont(), look.lookAndFeel.getAlertWindowMessageFont());
    EXPECT_EQ (field.getFont().getTypefaceName(), "Jura");
}

//==============================================================================
struct LayoutCase
{
    // Becomes the test name's suffix through the generator at the end of INSTANTIATE_TEST_SUITE_P,
    // and is what PrintTo prints.
    const char* name;
    int width, height;
    juce::String confirmText, cancelText;
    // Bounds are relative to the dialog. A case with an empty button text skips the comparison for
    // that button, so its rectangle is never read.
    juce::Rectangle<int> title, message, textField, confirm, cancel; // empty: the button is hidden

    // Lets gtest print a failing case by its name instead of dumping the struct's bytes.
    friend void PrintTo (const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

// Has no state of its own. Each LayoutCase runs as a separate test.
class AlertComponentLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P (AlertComponentLayout, PlacesTitleMessageFieldAndButtons)
{
    const auto& c = GetParam();
    ScopedPluginLookAndFeel look;
    // Empty initial text. The button texts come from the case, so a case can leave one of them
    // empty.
    RecordedDialog d (true, "", c.confirmText, c.cancelText);
    // JUCE's setSize calls resized() at once, so the children's bounds can be read right after it.
    d.dialog.setSize (c.width, c.height);

    const auto labels = labelsOf (d.dialog);
    EXPECT_EQ (labels.at (0)->getBounds(), c.title);
    EXPECT_EQ (labels.at (1)->getBounds(), c.message);
    EXPECT_EQ (textFieldOf (d.dialog).getBounds(), c.textField);

    for (auto [text, expected] :
         { std::pair{ c.confirmText, c.confirm }, std::pair{ c.cancelText, c.cancel } })
    {
        // A button with empty text cannot be found by its label. Instead, every button without
        // text must be hidden, and no bounds are compared for it.
        if (text.isEmpty())
        {
            for (auto* button : childrenOfType<juce::TextButton> (d.dialog))
            {
                if (button->getButtonText().isEmpty())
                {
                    EXPECT_FALSE (button->isVisible()) << "a button without text is hidden";
                }
            }
            continue;
        }

        // Throws if no button carries this text, which fails the case.
        auto& button = buttonOf (d.dialog, text);
        EXPECT_TRUE (button.isVisible()) << text;
        EXPECT_EQ (button.getBounds(), expected) << text;
    }
}

// In every case the field is half the dialog's width and centred. At 500 wide it is 250 wide at x
// 125; at 150 wide it is 75 wide, and (150 − 75) / 2 = 37.5 lands on x 38. Buttons stay at y 180
// even in the 40-high tiny case.
INSTANTIATE_TEST_SUITE_P (
    Table,
    AlertComponentLayout,
    testing::Values (
        // The editor's smallest size: message centred at y 87, field at y 117, cancel 362..478,
        // confirm 242..358.
        LayoutCase{ "editorMinimum",
                    500,
                    600,
                    "confirm",
                    "cancel",
                    { 5, 5, 490, 50 },
                    { 10, 47, 480, 80 },
                    { 125, 102, 250, 30 },
                    { 242, 180, 116, 20 },
                    { 362, 180, 116, 20 } },
        LayoutCase{ "editorMaximum",
                    700,
                    800,
                    "confirm",
                    "cancel",
                    { 5, 5, 690, 50 },
                    { 10, 47, 680, 80 },
                    { 175, 102, 350, 30 },
                    { 442, 180, 116, 20 },
                    { 562, 180, 116, 20 } },
        LayoutCase{ "ownSize",
                    400,
                    150,
                    "confirm",
                    "cancel",
                    { 5, 5, 390, 50 },
                    { 10, 47, 380, 80 },
                    { 100, 102, 200, 30 },
                    { 142, 180, 116, 20 },
                    { 262, 180, 116, 20 } },
        // A short dialog: the title shrinks to the height less 10, and the rest follows its bottom.
        // The button row is 110 wide: cancel takes all of it, confirm gets nothing.
        LayoutCase{ "tiny",
                    150,
                    40,
                    "confirm",
                    "cancel",
                    { 5, 5, 140, 30 },
                    { 10, 37, 130, 80 },
                    { 38, 92, 75, 30 },
                    { 22, 180, 0, 20 },
                    { 22, 180, 106, 20 } },
        // Without a cancel text the confirm button takes the right end of the row.
        LayoutCase{ "confirmOnly",
                    500,
                    600,
                    "OK",
                    "",
                    { 5, 5, 490, 50 },
                    { 10, 47, 480, 80 },
                    { 125, 102, 250, 30 },
                    { 362, 180, 116, 20 },
                    {} },
        LayoutCase{ "cancelOnly",
                    500,
                    600,
                    "",
                    "Close",
                    { 5, 5, 490, 50 },
                    { 10, 47, 480, 80 },
                    { 125, 102, 250, 30 },
                    {},
                    { 362, 180, 116, 20 } }),
    [] (const testing::TestParamInfo<LayoutCase>& param) { return std::string (param.param.name); });

//==============================================================================
struct PixelCase
{
    const char* name;
    // A position in the image rendered from the 500 by 600 dialog.
    juce::Point<int> point;
    std::vector<juce::uint32> layers; // the colours drawn over one another at that pixel, in order
};

TEST (AlertComponent, PaintsOverlayPanelFrameAndSeparator)
{
    // Each expected pixel blends its layers, so partly transparent colours are checked as they are
    // composited, not as raw values.
    constexpr juce::uint32 overlay = 0x7f000000, panel = 0xff2c3a47, frame = 0x3ff5f5f5,
                           separator = 0x1ef5f5f5;
    // From these cases, the panel covers x 10 to 489 and y 10 to 209. The separator is the single
    // row y 50 across the panel, and the frame is the one-pixel outer edge. At x 1, just inside
    // the frame, only the overlay shows.
    const std::vector<PixelCase> cases = {
        { "overlay below the panel", { 250, 400 }, { overlay } },
        { "overlay left of the panel", { 9, 100 }, { overlay } },
        { "overlay under the panel's last row", { 250, 210 }, { overlay } },
        { "panel's first pixel", { 10, 10 }, { overlay, panel } },
        { "panel's last row", { 489, 209 }, { overlay, panel } },
        { "panel beside the message", { 12, 140 }, { overlay, panel } },
        { "separator start", { 10, 50 }, { overlay, panel, separator } },
        { "separator end", { 489, 50 }, { overlay, panel, separator } },
        { "panel just above the separator", { 100, 49 }, { overlay, panel } },
        { "panel just below the separator", { 100, 51 }, { overlay, panel } },
        { "frame left", { 0, 400 }, { overlay, frame } },
        { "frame right", { 499, 400 }, { overlay, frame } },
        { "frame top", { 250, 0 }, { overlay, frame } },
        { "frame bottom", { 250, 599 }, { overlay, frame } },
        { "inside the frame", { 1, 400 }, { overlay } },
    };

    ScopedPluginLookAndFeel look;
    RecordedDialog d (true, "");
    d.dialog.setSize (500, 600);
    d.dialog.setVisible (true);
    const auto image = renderComponent (d.dialog);

    for (const auto& c : cases)
    {
        // The expected colour is made the same way as the real one: each layer is filled over a 1
        // by 1 image in order. Rounding in the blend therefore matches the real render exactly.
        std::vector<ExpectedFill> fills;

        for (auto layer : c.layers)
            fills.push_back ({ { 0, 0, 1, 1 }, juce::Colour (layer) });

        const auto expected = renderFills (1, 1, fills).getPixelAt (0, 0);
        EXPECT_EQ (image.getPixelAt (c.point.x, c.point.y), expected) << c.name;
    }
}

//==============================================================================
TEST (AlertComponent, ConfirmAndCancelReportToTheOwnerThenHide)
{
    ScopedPluginLookAndFeel look;
    RecordedDialog d (true, "first");
    // Confirm and cancel are called directly on a visible dialog that has no parent. Only state is
    // checked here, not drawing.
    d.dialog.setVisible (true);

    // Setting the field does not change inputText. Only confirm takes the field's text over.
    textFieldOf (d.dialog).setText ("typed");
    d.dialog.confirm();
    ASSERT_EQ (d.outcomes.size(), 1u);
    EXPECT_TRUE (d.outcomes[0].result);
    EXPECT_EQ (d.outcomes[0].inputText, "typed");
    EXPECT_TRUE (d.outcomes[0].wasVisible) << "the callback runs before the dialog hides";
    EXPECT_FALSE (d.dialog.isVisible());

    // Cancel keeps the text of the last confirm, whatever the field holds now.
    d.dialog.setVisible (true);
    textFieldOf (d.dialog).setText ("changed");
    d.dialog.cancel();
    ASSERT_EQ (d.outcomes.size(), 2u);
    EXPECT_FALSE (d.outcomes[1].result);
    EXPECT_EQ (d.outcomes[1].inputText, "typed");
    EXPECT_FALSE (d.dialog.isVisible());
    // Cancel resets result to false, even though the earlier confirm had set it to true.
    EXPECT_FALSE (d.dialog.result);
    EXPECT_EQ (d.dialog.inputText, "typed");

    // A confirm with an empty field hands on empty text.
    textFieldOf (d.dialog).setText ("");
    // Confirm accepts an empty field; it does not refuse empty text.
    d.dialog.confirm();
    EXPECT_TRUE (d.dialog.result);
    EXPECT_EQ (d.dialog.inputText, "");
}

TEST (AlertComponent, SetInputTextFillsTheFieldWithTheCaretAtItsEnd)
{
    ScopedPluginLookAndFeel look;
    RecordedDialog d (true, "");
    // Sets both the stored text and the field, and puts the caret after the last of the six
    // characters.
    d.dialog.setInputText ("Pad(2)");

    EXPECT_EQ (d.dialog.inputText, "Pad(2)");
    EXPECT_EQ (textFieldOf (d.dialog).getText(), "Pad(2)");
    EXPECT_EQ (textFieldOf (d.dialog).getCaretPosition(), 6);
}

TEST (AlertComponent, ACallbackMayOpenAnotherDialog)
{
    ScopedPluginLookAndFeel look;
    EditorStandIn editor;
    // Declared before first so that it outlives first, whose callback refers to it.
    RecordedDialog second (false);
    RecordedDialog first (true);
    // Shows the second dialog from inside the first dialog's callback, that is, before the first
    // dialog hides itself.
    first.onCallback = [&second] (AlertComponent&) { second.dialog.show(); };

    // Both dialogs are added hidden and cover the whole editor.
    for (auto* dialog : { &first.dialog, &second.dialog })
    {
        editor.addChildComponent (dialog);
        dialog->setBounds (editor.getLocalBounds());
    }

    first.dialog.show();
    EXPECT_TRUE (first.dialog.isVisible());
    // Runs the callback, which shows second, and then hides first. Afterwards second must be
    // visible and in front.
    first.dialog.confirm();

    EXPECT_FALSE (first.dialog.isVisible());
    EXPECT_TRUE (second.dialog.isVisible());
    EXPECT_EQ (editor.getIndexOfChildComponent (&second.dialog), editor.getNumChildComponents() - 1)
        << "a shown dialog is in front of every other child";
}

//==============================================================================
/** A stand-in editor on the virtual display with a dialog over its whole area. */
class AlertComponentOnScreen : public testing::Test
{
protected:
    void open (RecordedDialog& d)
    {
        dialog = &d;
        // Added hidden and sized to the whole editor before the window opens.
        editor.addChildComponent (d.dialog);
        d.dialog.setBounds (editor.getLocalBounds());
        // Opens the editor in a desktop window at screen position (100, 100), where keys and
        // clicks from outside the program can reach it.
        window = std::make_unique<ScopedDesktopWindow> (editor, juce::Point<int> (100, 100));
        // An ASSERT in a void helper returns only from open(). The test body continues after a
        // failed ASSERT here unless it checks for a fatal failure.
        ASSERT_TRUE (window->isReady());
        d.dialog.show();
        // The dialog must be showing on screen before any keys are sent, so the test waits for
        // that.
        ASSERT_TRUE (waitUntil ([&d] { return d.dialog.isShowing(); }));
    }

    // Closes the desktop window at the end of each test, before the fixture's other members are
    // destroyed.
    void TearDown() override { window.reset(); }

    ScopedPluginLookAndFeel look;
    EditorStandIn editor;
    RecordedDialog* dialog = nullptr;
    std::unique_ptr<ScopedDesktopWindow> window;
};

TEST_F (AlertComponentOnScreen, TypingAndReturnConfirmWithTheTypedText)
{
    RecordedDialog d (true, "");
    // Set before open(), so the field already holds the proposal when it takes the focus.
    d.dialog.setInputText ("Proposed");
    open (d);
    EXPECT_TRUE (textFieldOf (d.dialog).hasKeyboardFocus (false)) << "the field takes the focus when shown";

    // The proposed name is selected when the field takes the focus, so typing replaces it.
    ASSERT_TRUE (typeText (editor, "My Groove"));
    ASSERT_TRUE (pressKeys (editor, { "Return" }));
    // Keys travel through the X server and arrive later, so the test waits for the callback.
    ASSERT_TRUE (waitUntil ([&d] { return !d.outcomes.empty(); }));

    ASSERT_EQ (d.outcomes.size(), 1u);
    EXPECT_TRUE (d.outcomes[0].result);
    EXPECT_EQ (d.outcomes[0].inputText, "My Groove");
    EXPECT_FALSE (d.dialog.isVisible());
    EXPECT_TRUE (editor.keys.isEmpty()) << "no key reached the window behind the dialog";
}

struct KeyCase
{
    const char* name;
    const char* keys;
    int expectedCalls; // 0: nothing happens; 1: one call with the result below
    // Read only when expectedCalls is 1.
    bool expectedResult;
};

TEST_F (AlertComponentOnScreen, ReturnConfirmsAndEscapeCancelsOnlyWithoutModifiers)
{
    const std::vector<KeyCase> cases = {
        { "Return", "Return", 1, true },
        { "Escape", "Escape", 1, false },
        { "keypad Enter", "KP_Enter", 1, true },
        { "Shift+Return", "shift+Return", 0, false },
        { "Ctrl+Return", "ctrl+Return", 0, false },
        { "Alt+Return", "alt+Return", 0, false },
        { "Shift+Escape", "shift+Escape", 0, false },
        { "Ctrl+Escape", "ctrl+Escape", 0, false },
        { "Alt+Escape", "alt+Escape", 0, false },
    };

    // One dialog and one window serve every case, so each case first resets the dialog.
    RecordedDialog d (true, "");
    open (d);

    for (const auto& c : cases)
    {
        // Each case starts from the same state: no outcomes, the stored text "before", and a fresh
        // show() so the field takes the focus again.
        d.outcomes.clear();
        d.dialog.hide();
        d.dialog.setInputText ("before");
        d.dialog.show();
        ASSERT_TRUE (waitUntil ([&d] { return textFieldOf (d.dialog).hasKeyboardFocus (false); })) << c.name;

        // The selected "before" is replaced by "x", so a confirm yields "x" and a cancel keeps
        // "before".
        ASSERT_TRUE (typeText (editor, "x")) << c.name;
        ASSERT_TRUE (pressKeys (editor, { c.keys })) << c.name;
        // The pointer, which the keys left over the window's middle, moved on and seen there: the
        // keys before it have been handled.
        ASSERT_TRUE (waitForPointerAt (editor.getScreenBounds().getCentre() + juce::Point<int> (1, 1)))
            << c.name;
        // Also delivers the messages that the key handling posted, before the calls are counted.
        ASSERT_TRUE (deliverPostedMessages (2)) << c.name;

        ASSERT_EQ (static_cast<int> (d.outcomes.size()), c.expectedCalls) << c.name;
        // The dialog must still be visible exactly when no call came.
        EXPECT_EQ (d.dialog.isVisible(), c.expectedCalls == 0) << c.name;

        if (c.expectedCalls == 1)
        {
            EXPECT_EQ (d.outcomes[0].result, c.expectedResult) << c.name;
            // Confirm takes the field's text; cancel leaves the text stored before.
            EXPECT_EQ (d.outcomes[0].inputText, c.expectedResult ? "x" : "before") << c.name;
        }
    }

    EXPECT_TRUE (editor.keys.isEmpty()) << "no key reached the window behind the dialog";
}

TEST_F (AlertComponentOnScreen, WithoutTextInputReturnConfirmsThroughTheFocusedButton)
{
    // No text input: the field exists but stays hidden, and the confirm button takes the focus.
    RecordedDialog d (false);
    open (d);

    EXPECT_FALSE (textFieldOf (d.dialog).isVisible()) << "a dialog without text input never shows the field";
    EXPECT_TRUE (buttonOf (d.dialog, "confirm").hasKeyboardFocus (false)) << "the first button has the focus";

    // A letter, a function key and space. The test expects none of them to confirm, cancel or
    // reach the editor.
    ASSERT_TRUE (pressKeys (editor, { "a", "F1", "space" }));
    EXPECT_TRUE (d.outcomes.empty());
    EXPECT_TRUE (editor.keys.isEmpty()) << "keys pressed inside a dialog reach nothing behind it";

    // With no field, Return confirms through the focused confirm button.
    ASSERT_TRUE (pressKeys (editor, { "Return" }));
    ASSERT_TRUE (waitUntil ([&d] { return !d.outcomes.empty(); }));
    EXPECT_TRUE (d.outcomes[0].result);
    EXPECT_FALSE (d.dialog.isVisible());

    // Shown again, Escape reaches the dialog past the focused button.
    d.dialog.show();
    ASSERT_TRUE (pressKeys (editor, { "Escape" }));
    // Escape cancels even though a button holds the focus.
    ASSERT_TRUE (waitUntil ([&d] { return d.outcomes.size() == 2; }));
    EXPECT_FALSE (d.outcomes[1].result);
}

TEST_F (AlertComponentOnScreen, OnlyTheButtonsCloseItOnAClick)
{
    RecordedDialog d (true, "kept");
    open (d);

    // The darkened area and the panel take the clicks and do nothing with them; the button of the
    // window under the darkened area is not reached.
    for (auto point : { juce::Point<int> (250, 400), juce::Point<int> (30, 30), juce::Point<int> (5, 590) })
    {
        // Points in the dark area, in the panel and near the corner, none of them on a button.
        ASSERT_TRUE (clickAt (d.dialog, point));
        EXPECT_TRUE (d.dialog.isVisible()) << point.toString();
    }

    EXPECT_TRUE (d.outcomes.empty());
    // buttonBelowClicks counts clicks on the editor's own button and clicks counts clicks on the
    // editor itself. Both staying at 0 shows the dialog took every click.
    EXPECT_EQ (editor.buttonBelowClicks, 0);
    EXPECT_EQ (editor.clicks, 0);

    ASSERT_TRUE (clickAt (d.dialog, buttonOf (d.dialog, "cancel").getBounds().getCentre()));
    ASSERT_TRUE (waitUntil ([&d] { return d.outcomes.size() == 1; }));
    EXPECT_FALSE (d.outcomes[0].result);
    EXPECT_FALSE (d.dialog.isVisible());

    d.dialog.show();
    // After show() the field has the focus again, so the typed text replaces "kept" and confirm
    // hands on "clicked".
    ASSERT_TRUE (typeText (editor, "clicked"));
    ASSERT_TRUE (clickAt (d.dialog, buttonOf (d.dialog, "confirm").getBounds().getCentre()));
    ASSERT_TRUE (waitUntil ([&d] { return d.outcomes.size() == 2; }));
    EXPECT_TRUE (d.outcomes[1].result);
    EXPECT_EQ (d.outcomes[1].inputText, "clicked");

    // With the dialog hidden the window's own button answers again.
    ASSERT_TRUE (clickAt (editor, editor.buttonBelow.getBounds().getCentre()));
    // The click comes through the X server, so the test waits for the count to change.
    EXPECT_TRUE (waitUntil ([this] { return editor.buttonBelowClicks == 1; }));
}

} // namespace bf::test
