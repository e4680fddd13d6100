// The value boxes on the real state's parameters: what they show when built, the first commit of
// their own text, typed values, the step and skip buttons (with clamping and wrap-around), the
// poll that follows changes made elsewhere, the layout of their children and the inert empty box.

#include "editor/views/ViewTestSupport.h"
#include "parameters/ChangeRecorder.h"

#include "TestEnvironment.h"

#include "core/state/PluginConstants.h"
#include "core/state/QuindleState.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace bf::test
{
namespace
{
/** The label's text value's asynchronous calls and the chain of commits they start have arrived,
    and the box has polled its parameter since. */
void settle() { EXPECT_TRUE (widgetsSettled()); }

using ParameterOf = std::function<std::shared_ptr<NonNormalisedParameterFloat> (QuindleState&)>;

// Each case takes one of these accessors instead of a pointer, so the parameter is always read
// from the fixture's own state. Calling it again, as the typed-value test does twice after typing,
// returns the same shared parameter.
ParameterOf bank = [] (QuindleState& s) { return s.sliceBank; };
ParameterOf size = [] (QuindleState& s) { return s.sliceSize; };
ParameterOf shift = [] (QuindleState& s) { return s.sliceShift; };
ParameterOf tempo = [] (QuindleState& s) { return s.sliceTempo; };
ParameterOf transpose = [] (QuindleState& s) { return s.transposeSemitones; };
ParameterOf sampleRate = [] (QuindleState& s) { return s.customSampleRate; };
ParameterOf baseTempo = [] (QuindleState& s) { return s.customBaseTempo; };

/** A box of either kind, built on a parameter as the window builds them: the skip box with 12. */
struct AnyBox
{
    // make sets exactly one of these two and leaves the other null. Every accessor below picks by
    // whether plain is set, so an AnyBox is only usable when it comes from make.
    std::unique_ptr<ParameterIncDecBox> plain;
    std::unique_ptr<ParameterIncDecSkipBox> skip;

    // The parameter may be null, as the empty-box test passes. The skip amount of 12 is what gives
    // the transpose cases their "-12" and "+12" buttons and the 12-step presses.
    static AnyBox make (bool withSkip, std::shared_ptr<juce::AudioProcessorParameter> parameter)
    {
        AnyBox box;

        if (withSkip)
            box.skip = std::make_unique<ParameterIncDecSkipBox> (std::move (parameter), 12.0f);
        else
            box.plain = std::make_unique<ParameterIncDecBox> (std::move (parameter));

        return box;
    }

    // The cast gives both arms of the conditional the same reference type. Without it, the arms
    // would be two unrelated box types.
    juce::Component& component() { return plain ? static_cast<juce::Component&> (*plain) : *skip; }
    juce::ChangeBroadcaster& broadcaster()
    {
        // The boxes are change broadcasters, and ChangeRecorder counts each message they send as
        // one commit of the value.
        return plain ? static_cast<juce::ChangeBroadcaster&> (*plain) : *skip;
    }
    juce::Label& name() { return plain ? plain->getNameLabel() : skip->getNameLabel(); }
    juce::Label& value() { return plain ? plain->getValueLabel() : skip->getValueLabel(); }
    juce::TextButton& increment() { return plain ? plain->getIncrementButton() : skip->getIncrementButton(); }
    juce::TextButton& decrement() { return plain ? plain->getDecrementButton() : skip->getDecrementButton(); }
    float stepSize() const { return plain ? plain->getStepSize() : skip->getStepSize(); }
    // Runs the box's refresh once, on the spot, so a test can place a poll between typing a value
    // and its asynchronous commit.
    void poll()
    {
        if (plain)
            plain->refreshValueLabel();
        else
            skip->refreshValueLabel();
    }
};

/** Types the text into the value label as a user does: the editor opens, takes the text, and
    closes keeping it. A user types into a box on screen, and the editor takes the keyboard focus
    when it opens, so the box is shown in a window of its own while the editor is open. */
void typeInto (juce::Label& label, const juce::String& text)
{
    // The box has no parent, so its top-level component is the box itself. It goes on the desktop
    // only if it was not there already.
    auto& window = *label.getTopLevelComponent();
    const auto wasOnDesktop = window.isOnDesktop();
    const auto wasVisible = window.isVisible();
    window.setVisible (true);
    if (!wasOnDesktop)
        window.addToDesktop (0);
    // The guard puts back the earlier desktop and visibility state even when the ASSERT below
    // returns early. A failed case therefore leaves no window behind for the next one.
    const juce::ScopeGuard takeDown{ [&window, wasOnDesktop, wasVisible]
                                     {
                                         if (!wasOnDesktop)
                                             window.removeFromDesktop();
                                         window.setVisible (wasVisible);
                                     } };

    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    // A failed ASSERT returns only from typeInto, not from the calling test. The test goes on and
    // fails on the value it expected.
    ASSERT_NE (editor, nullptr);
    // The text goes into the editor without notifying anyone. It is hideEditor with false (keep,
    // not discard) that applies it to the label and starts the commit.
    editor->setText (text, false);
    label.hideEditor (false);
}

class ValueBoxTest : public ::testing::Test
{
protected:
    // Each test gets a fresh state, but the cases inside one test share it. That is why the loops
    // put parameters back to their defaults at the end of each case.
    QuindleState state{ kPluginName };
};

//==============================================================================
TEST_F (ValueBoxTest, ShowsTheParameterNameAndValueWithEveryPartVisible)
{
    // visibleChildren is 4 for a plain box (caption, value, "-", "+") and 6 for a skip box, which
    // adds the two skip buttons.
    struct Case
    {
        const char* what;
        ParameterOf parameter;
        bool withSkip;
        const char* name;
        const char* text;
        int visibleChildren;
    };

    const Case cases[] = {
        { "bank", bank, false, "Bank #", "0", 4 },
        { "size", size, false, "Size", "4", 4 },
        { "shift", shift, false, "Shift", "0", 4 },
        { "tempo factor", tempo, false, "Tempo X", "1", 4 },
        { "transpose", transpose, true, "Transpose", "0", 6 },
        { "sample rate", sampleRate, false, "Custom Sample Rate", "44100", 4 },
        { "base tempo", baseTempo, false, "Custom Base Tempo", "120", 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // No size is set here, so these checks hold before any layout has run.
        auto box = AnyBox::make (c.withSkip, c.parameter (state));

        EXPECT_EQ (box.component().getName(), c.name);
        EXPECT_EQ (box.name().getText(), c.name);
        EXPECT_EQ (box.value().getText(), c.text);
        EXPECT_EQ (box.component().getNumChildComponents(), c.visibleChildren);

        for (auto* child : box.component().getChildren())
            EXPECT_TRUE (child->isVisible());

        EXPECT_TRUE (box.value().isEditableOnSingleClick());
        EXPECT_FALSE (box.value().isEditableOnDoubleClick());
        EXPECT_TRUE (box.value().doesLossOfFocusDiscardChanges() == false);
        EXPECT_EQ (box.value().getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_EQ (box.name().getJustificationType(), juce::Justification (juce::Justification::centred));
    }
}

TEST_F (ValueBoxTest, CommitsItsOwnFirstTextOnceAfterConstruction)
{
    // The first text is the framework's text of the float (six significant digits), so the first
    // commit sets the parameter to the value of that text.
    for (const bool withSkip : { false, true })
    {
        SCOPED_TRACE (withSkip ? "skip box" : "value box");
        auto parameter = withSkip ? state.transposeSemitones : state.sliceTempo;
        // Both values have more digits than the six-digit text keeps. After the commit the stored
        // value is therefore the value of the text: 3.1415926 becomes 3.14159.
        parameter->setValue (withSkip ? 1.2345678f : 3.1415926f);

        auto box = AnyBox::make (withSkip, parameter);
        ChangeRecorder commits;
        // The listener is added after construction but before settling. This still catches the
        // first commit, because that commit only arrives on a later message-loop turn.
        box.broadcaster().addChangeListener (&commits);
        settle();

        EXPECT_EQ (commits.count(), 1);
        EXPECT_EQ (parameter->getValue(), withSkip ? 1.23457f : 3.14159f);
        EXPECT_EQ (box.value().getText(), withSkip ? "1.23457" : "3.14159");

        // The chain has ended: nothing more is committed.
        settle();
        // Still one after a second settle. Writing the committed text back into the label must not
        // start another commit.
        EXPECT_EQ (commits.count(), 1);
        box.broadcaster().removeChangeListener (&commits);
    }
}

TEST_F (ValueBoxTest, ATypedValueIsReadConstrainedAndShownInTheParametersText)
{
    struct Case
    {
        const char* what;
        ParameterOf parameter;
        bool withSkip;
        const char* typed;
        float value;
        const char* shown;
    };

    // Worked cases: "abc" reads as 0 and is raised to size's minimum, 0.125. "200" is clamped to
    // size's maximum, 128. On bank, 130 comes out as 3, while the step test shows 126 + 1 coming
    // out as 0. "1234567" keeps six digits and becomes 1234570.
    const Case cases[] = {
        { "plain number", size, false, "7.5", 7.5f, "7.5" },
        { "blanks and trailing letters", size, false, "  12.5x", 12.5f, "12.5" },
        { "not a number gives 0, raised to the minimum", size, false, "abc", 0.125f, "0.125" },
        { "above the maximum", size, false, "200", 128.0f, "128" },
        { "wraps at the maximum", bank, false, "130", 3.0f, "3" },
        { "NaN gives the default", tempo, false, "nan", 1.0f, "1" },
        { "seven digits become six", sampleRate, false, "1234567", 1234570.0f, "1.23457e+06" },
        { "transpose below the minimum", transpose, true, "-60", -48.0f, "-48" },
        { "transpose in range", transpose, true, "5", 5.0f, "5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto box = AnyBox::make (c.withSkip, c.parameter (state));
        settle();

        ChangeRecorder commits;
        // The recorder is registered after settling, so the construction commit is not counted and
        // only commits from typing show up.
        box.broadcaster().addChangeListener (&commits);
        typeInto (box.value(), c.typed);
        settle();

        EXPECT_EQ (c.parameter (state)->getValue(), c.value);
        EXPECT_EQ (box.value().getText(), c.shown);
        EXPECT_GE (commits.count(), 1);
        box.broadcaster().removeChangeListener (&commits);
        // Reset so the next case, which may use the same parameter, builds its box on the default
        // value.
        c.parameter (state)->setValue (c.parameter (state)->getDefaultValue());
    }
}

TEST_F (ValueBoxTest, StepAndSkipButtonsMoveTheValueWithClampingAndWrap)
{
    enum class Press
    {
        increment,
        decrement,
        skipIncrement,
        skipDecrement
    };

    struct Case
    {
        const char* what;
        ParameterOf parameter;
        bool withSkip;
        float start;
        Press press;
        float value;
        const char* shown;
    };

    // Bank wraps only upwards: 126 up gives 0, but 0 down stays 0. Size and transpose clamp
    // instead: 40 + 12 stops at 48, and -40 - 12 stops at -48. Tempo 0.25 - 0.25 reaches exactly
    // 0.
    const Case cases[] = {
        { "bank up", bank, false, 3.0f, Press::increment, 4.0f, "4" },
        { "bank up from the highest bank wraps", bank, false, 126.0f, Press::increment, 0.0f, "0" },
        { "bank down at 0 stays", bank, false, 0.0f, Press::decrement, 0.0f, "0" },
        { "size down at the minimum stays", size, false, 0.125f, Press::decrement, 0.125f, "0.125" },
        { "size up to the maximum", size, false, 127.5f, Press::increment, 128.0f, "128" },
        { "size up stops at the maximum", size, false, 128.0f, Press::increment, 128.0f, "128" },
        { "shift up by half a beat", shift, false, 0.0f, Press::increment, 0.5f, "0.5" },
        { "tempo factor down by a quarter", tempo, false, 1.0f, Press::decrement, 0.75f, "0.75" },
        { "tempo factor down to hold", tempo, false, 0.25f, Press::decrement, 0.0f, "0" },
        { "transpose +12 from 40 ends at the maximum",
          transpose,
          true,
          40.0f,
          Press::skipIncrement,
          48.0f,
          "48" },
        { "transpose -12 from -40 ends at the minimum",
          transpose,
          true,
          -40.0f,
          Press::skipDecrement,
          -48.0f,
          "-48" },
        { "transpose +12", transpose, true, 0.0f, Press::skipIncrement, 12.0f, "12" },
        { "transpose -1", transpose, true, 0.0f, Press::decrement, -1.0f, "-1" },
        { "transpose +1", transpose, true, 5.0f, Press::increment, 6.0f, "6" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto parameter = c.parameter (state);
        // The start value is set before the box is built, so the box's first text and first commit
        // carry it. The settle below lets that commit finish before the click.
        parameter->setValue (c.start);
        auto box = AnyBox::make (c.withSkip, parameter);
        settle();

        juce::Button* button = nullptr;

        switch (c.press)
        {
            case Press::increment:
                button = &box.increment();
                break;
            case Press::decrement:
                button = &box.decrement();
                break;
            // Only the transpose cases press the skip buttons, and those all build a skip box; on
            // a plain box, skip would be null here.
            case Press::skipIncrement:
                button = &box.skip->getSkipIncrementButton();
                break;
            case Press::skipDecrement:
                button = &box.skip->getSkipDecrementButton();
                break;
        }

        button->triggerClick();
        settle();

        EXPECT_EQ (parameter->getValue(), c.value);
        EXPECT_EQ (box.value().getText(), c.shown);
        parameter->setValue (parameter->getDefaultValue());
    }
}

TEST_F (ValueBoxTest, FollowsChangesMadeElsewhereThroughItsPoll)
{
    struct Case
    {
        const char* what;
        ParameterOf parameter;
        bool withSkip;
        float value;
        const char* shown;
    };

    const Case cases[] = {
        { "bank", bank, false, 5.0f, "5" },
        { "size", size, false, 0.5f, "0.5" },
        { "shift", shift, false, 2.5f, "2.5" },
        { "tempo factor", tempo, false, 2.25f, "2.25" },
        { "transpose", transpose, true, -7.0f, "-7" },
        { "sample rate", sampleRate, false, 48000.0f, "48000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto parameter = c.parameter (state);
        auto box = AnyBox::make (c.withSkip, parameter);
        settle();

        // A state restore or preset load writes the parameter directly.
        parameter->setValue (c.value);
        // The text is still the old one right after the write, so the update cannot have happened
        // on the spot. This holds because each case's value differs from that parameter's default.
        EXPECT_NE (box.value().getText(), c.shown);

        // The box's own timer picks it up within a few of its 33 ms periods, counted in ticks of a
        // timer of that period.
        const TimerTicks periods (33);
        EXPECT_TRUE (waitUntil ([&] { return box.value().getText() == c.shown; }));
        EXPECT_LT (periods.get(), 8);

        settle();
        // After the poll and any commit it causes, the parameter still holds the outside value.
        // The poll must not write back a different one.
        EXPECT_EQ (parameter->getValue(), c.value);
        EXPECT_EQ (box.value().getText(), c.shown);
        parameter->setValue (parameter->getDefaultValue());
    }
}

TEST_F (ValueBoxTest, APollBeforeTheCommitKeepsTheTypedText)
{
    // The commit of a typed text arrives asynchronously; a poll that runs first must not put the
    // old value back, or the commit would read the old text and the typed value would be lost.
    for (const bool withSkip : { false, true })
    {
        SCOPED_TRACE (withSkip ? "skip box" : "value box");
        auto parameter = withSkip ? state.transposeSemitones : state.sliceSize;
        auto box = AnyBox::make (withSkip, parameter);
        settle();

        typeInto (box.value(), "9");
        // The poll comes after typing but before the commit has run. The text must stay "9" while
        // the parameter still holds its default.
        box.poll();
        EXPECT_EQ (box.value().getText(), "9");
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue());

        settle();
        EXPECT_EQ (parameter->getValue(), 9.0f);
        EXPECT_EQ (box.value().getText(), "9");

        // Once committed, the poll follows outside changes again.
        parameter->setValue (3.0f);
        box.poll();
        EXPECT_EQ (box.value().getText(), "3");
        settle();
        parameter->setValue (parameter->getDefaultValue());
    }
}

//==============================================================================
TEST_F (ValueBoxTest, LaysOutCaptionValueAndButtonsFromItsSize)
{
    using R = juce::Rectangle<int>;

    // The expected bounds show the rules. The caption takes the top 20 pixels (all of a box lower
    // than 20). The value takes height minus 40, down to 0 when the box is lower than 40. The
    // buttons are 18 high at y = height - 19: 75 gives y 56 and 12 gives y -7. Each button fills
    // its cell less one pixel per side: 100 wide gives halves of 50, so buttons 48 wide at x 1 and
    // 51.
    struct Case
    {
        const char* what;
        ParameterOf parameter;
        bool withSkip;
        int width, height;
        R name, value;
        // Left to right on screen.
        std::vector<std::pair<const char*, R>> buttons;
    };

    const Case cases[] = {
        { "value box 101 x 75",
          bank,
          false,
          101,
          75,
          { 0, 0, 101, 20 },
          { 0, 20, 101, 35 },
          { { "-", { 2, 56, 48, 18 } }, { "+", { 52, 56, 48, 18 } } } },
        { "value box 100 x 75 (the window's)",
          size,
          false,
          100,
          75,
          { 0, 0, 100, 20 },
          { 0, 20, 100, 35 },
          { { "-", { 1, 56, 48, 18 } }, { "+", { 51, 56, 48, 18 } } } },
        { "value box lower than 40",
          shift,
          false,
          100,
          30,
          { 0, 0, 100, 20 },
          { 0, 20, 100, 0 },
          { { "-", { 1, 11, 48, 18 } }, { "+", { 51, 11, 48, 18 } } } },
        { "value box lower than 20",
          tempo,
          false,
          60,
          12,
          { 0, 0, 60, 12 },
          { 0, 12, 60, 0 },
          { { "-", { 1, -7, 28, 18 } }, { "+", { 31, -7, 28, 18 } } } },
        { "skip box 100 x 75",
          transpose,
          true,
          100,
          75,
          { 0, 0, 100, 20 },
          { 0, 20, 100, 35 },
          { { "-1", { 1, 56, 23, 18 } },
            { "-12", { 26, 56, 23, 18 } },
            { "+12", { 51, 56, 23, 18 } },
            { "+1", { 76, 56, 23, 18 } } } },
        { "skip box 140 x 116",
          transpose,
          true,
          140,
          116,
          { 0, 0, 140, 20 },
          { 0, 20, 140, 76 },
          { { "-1", { 1, 97, 33, 18 } },
            { "-12", { 36, 97, 33, 18 } },
            { "+12", { 71, 97, 33, 18 } },
            { "+1", { 106, 97, 33, 18 } } } },
        // No interval: the value over the whole box, no caption and no buttons.
        { "sample rate box",
          sampleRate,
          false,
          120,
          24,
          {},
          { 0, 0, 120, 24 },
          { { "-", {} }, { "+", {} } } },
        { "base tempo box", baseTempo, false, 90, 50, {}, { 0, 0, 90, 50 }, { { "-", {} }, { "+", {} } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto box = AnyBox::make (c.withSkip, c.parameter (state));
        // setSize runs the layout at once, so the bounds below can be read without settling.
        box.component().setSize (c.width, c.height);

        EXPECT_EQ (box.name().getBounds(), c.name);
        EXPECT_EQ (box.value().getBounds(), c.value);

        std::vector<juce::Button*> buttons;

        for (auto* child : box.component().getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child))
                buttons.push_back (button);

        // Sorting by x puts the buttons left to right whatever their order as children. Zero-sized
        // buttons all share x 0, so their order is left open.
        std::stable_sort (
            buttons.begin(), buttons.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });

        ASSERT_EQ (buttons.size(), c.buttons.size());

        for (size_t i = 0; i < buttons.size(); ++i)
        {
            // An empty expected rectangle marks a button of a box without interval. Its text is
            // not compared, because its place in the sorted order means nothing.
            if (c.buttons[i].second.isEmpty())
            {
                // Zero-sized: neither seen nor clickable (their order means nothing then).
                EXPECT_TRUE (buttons[i]->getBounds().isEmpty());
                continue;
            }

            EXPECT_EQ (buttons[i]->getButtonText(), c.buttons[i].first);
            EXPECT_EQ (buttons[i]->getBounds(), c.buttons[i].second);
        }
    }
}

TEST_F (ValueBoxTest, ButtonsJoinTowardsEachOther)
{
    // Builds "left", "right", "leftright" or an empty string from the two connection flags. The
    // outer buttons join only towards their inner neighbour, and the skip buttons join on both
    // sides.
    const auto edges = [] (const juce::Button& b)
    { return juce::String (b.isConnectedOnLeft() ? "left" : "") + (b.isConnectedOnRight() ? "right" : ""); };

    ParameterIncDecBox plain (state.sliceBank);
    EXPECT_EQ (edges (plain.getIncrementButton()), "left");
    EXPECT_EQ (edges (plain.getDecrementButton()), "right");

    ParameterIncDecSkipBox skip (state.transposeSemitones, 12.0f);
    EXPECT_EQ (edges (skip.getIncrementButton()), "left");
    EXPECT_EQ (edges (skip.getDecrementButton()), "right");
    EXPECT_EQ (edges (skip.getSkipIncrementButton()), "leftright");
    EXPECT_EQ (edges (skip.getSkipDecrementButton()), "leftright");
    EXPECT_EQ (skip.getSkipAmount(), 12.0f);
}

TEST_F (ValueBoxTest, StepSizeIsTheIntervalOfAnyFloatParameterAndZeroOtherwise)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<juce::AudioProcessorParameter> parameter;
        float step;
    };

    // The step is the interval of any float parameter, whether this project's own or the
    // framework's (2.5 here). A float without an interval, like sample rate, gives 0, as do the
    // on/off parameter and a null parameter.
    const Case cases[] = {
        { "bank", state.sliceBank, 1.0f },
        { "shift", state.sliceShift, 0.5f },
        { "tempo factor", state.sliceTempo, 0.25f },
        { "sample rate", state.customSampleRate, 0.0f },
        { "framework float",
          std::make_shared<juce::AudioParameterFloat> (
              "f", "F", juce::NormalisableRange<float> (0.0f, 10.0f, 2.5f), 5.0f),
          2.5f },
        { "on/off", state.useInternalSound, 0.0f },
        { "none", nullptr, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Temporaries are enough: the step size needs neither a size nor a shown box.
        EXPECT_EQ (ParameterIncDecBox (c.parameter).getStepSize(), c.step);
        EXPECT_EQ (ParameterIncDecSkipBox (c.parameter, 12.0f).getStepSize(), c.step);
    }
}

TEST_F (ValueBoxTest, ABoxWithoutAParameterShowsNothingAndDoesNothing)
{
    for (const bool withSkip : { false, true })
    {
        SCOPED_TRACE (withSkip ? "skip box" : "value box");
        auto box = AnyBox::make (withSkip, nullptr);
        ChangeRecorder commits;
        box.broadcaster().addChangeListener (&commits);

        // Even with a size, a box without a parameter adds no children and takes no name.
        box.component().setSize (100, 75);
        EXPECT_EQ (box.component().getNumChildComponents(), 0);
        EXPECT_TRUE (box.component().getName().isEmpty());

        // Handlers do nothing: a click, a typed text, the poll.
        box.increment().triggerClick();
        // The label is set and its listeners are notified. The settle below gives those
        // notifications time to arrive, so the zero count shows that no handler committed.
        box.value().setText ("12", juce::sendNotification);
        box.poll();
        settle();

        EXPECT_EQ (commits.count(), 0);
        // The typed "12" stays because the poll of an empty box does not rewrite the label.
        EXPECT_EQ (box.value().getText(), "12");
        EXPECT_EQ (box.stepSize(), 0.0f);
        EXPECT_TRUE (
            (box.plain ? box.plain->getTextFromValue (3.0) : box.skip->getTextFromValue (3.0)).isEmpty());
        EXPECT_EQ (box.plain ? box.plain->getValueFromText ("3") : box.skip->getValueFromText ("3"), 0.0);
        box.broadcaster().removeChangeListener (&commits);
    }
}

TEST_F (ValueBoxTest, SkipBoxButtonTextsCarryTheAmounts)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<juce::AudioProcessorParameter> parameter;
        float skip;
        // Left to right on screen: step down, skip down, skip up, step up.
        const char* texts[4]; // -step, -skip, +skip, +step
    };

    // The step texts come from the parameter's interval (0.5 for shift, 0.25 for tempo). The skip
    // texts come from the amount given to the box, with signs added: 2.5 shows as "-2.5" and
    // "+2.5".
    const Case cases[] = {
        { "transpose by 12", state.transposeSemitones, 12.0f, { "-1", "-12", "+12", "+1" } },
        { "shift by 4", state.sliceShift, 4.0f, { "-0.5", "-4", "+4", "+0.5" } },
        { "tempo by 2.5", state.sliceTempo, 2.5f, { "-0.25", "-2.5", "+2.5", "+0.25" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ParameterIncDecSkipBox box (c.parameter, c.skip);
        EXPECT_EQ (box.getDecrementButton().getButtonText(), c.texts[0]);
        EXPECT_EQ (box.getSkipDecrementButton().getButtonText(), c.texts[1]);
        EXPECT_EQ (box.getSkipIncrementButton().getButtonText(), c.texts[2]);
        EXPECT_EQ (box.getIncrementButton().getButtonText(), c.texts[3]);
    }
}
} // namespace
} // namespace bf::test
