// The keyboard focus of a plug-in window that lives inside a host's window, with the focus mend
// in place: a window of this process stands for the host's top-level window, the plug-in's window
// (a button and a text field) is embedded in it as the plug-in wrappers embed the editor, and a
// second small embedded window stands for a toolkit's own focus window inside the host's window.
// xdotool moves the X focus as a window manager and the host's toolkit do, and clicks and types as
// the user does.

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"

#include "plugin/EmbeddedWindowEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace bf::test
{
namespace
{
constexpr int kCeilingMs = 5000;

juce::String windowIdOf (const juce::Component& component)
{
    return juce::String ((juce::pointer_sized_uint) component.getWindowHandle());
}

/** Counts the keys that reach the host's window. */
struct HostWindow final : juce::Component
{
    bool keyPressed (const juce::KeyPress&) override
    {
        ++keysReceived;
        return true;
    }

    int keysReceived = 0;
};

/** The plug-in's window: a button left, a text field right. */
struct PluginWindow final : juce::Component
{
    PluginWindow()
    {
        addAndMakeVisible (button);
        addAndMakeVisible (field);
        setSize (300, 100);
    }

    void resized() override
    {
        button.setBounds (10, 30, 100, 40);
        field.setBounds (150, 30, 140, 40);
    }

    juce::TextButton button{ "Notes off" };
    juce::TextEditor field;
};

class EmbeddedWindowFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin::mendEmbeddedWindowEvents();

        host.setBounds (100, 100, 500, 300);
        host.addToDesktop (0);
        host.setVisible (true);
        ASSERT_TRUE (waitUntil ([this] { return host.isShowing() && host.getPeer() != nullptr; }));

        pluginWindow.addMouseListener (&moves, true);
        pluginWindow.setTopLeftPosition (100, 100);
        pluginWindow.addToDesktop (0, host.getWindowHandle());
        pluginWindow.setVisible (true);

        focusWindow.setBounds (0, 0, 4, 4);
        focusWindow.addToDesktop (0, host.getWindowHandle());
        focusWindow.setVisible (true);

        ASSERT_TRUE (waitUntil ([this] { return pluginWindow.isShowing() && focusWindow.isShowing(); }));
        ASSERT_TRUE (movePointerTo ({ 5, 5 }));
        ASSERT_TRUE (deliverPostedMessages (2));
    }

    void TearDown() override
    {
        pluginWindow.removeMouseListener (&moves);
        focusWindow.removeFromDesktop();
        pluginWindow.removeFromDesktop();
        host.removeFromDesktop();
        deliverPostedMessages();
    }

    /** A quick click (press and release reach the X server together) at the component's centre;
        true once the plug-in's window holds the X focus, that is once the click was handled. */
    bool clickInPlugin (juce::Component& target)
    {
        const auto centre = target.getBounds().getCentre();
        return runXdotool ({ "mousemove",
                             "--window",
                             windowIdOf (pluginWindow),
                             juce::String (centre.x),
                             juce::String (centre.y),
                             "mousedown",
                             "1",
                             "mouseup",
                             "1" })
               && waitUntil ([this] { return pluginHasXFocus(); }, kCeilingMs);
    }

    /** The X focus moved to the window, as the window manager or the host's toolkit moves it
        (the plug-in may take it back at once, so no wait for it to stay there). */
    bool moveXFocusTo (const juce::Component& window)
    {
        return runXdotool ({ "windowfocus", windowIdOf (window) });
    }

    bool typeText (const juce::String& text) { return runXdotool ({ "type", "--delay", "20", text }); }

    /** True once the plug-in's window has handled every X event sent to it so far: the pointer is
        moved by a pixel inside it and the move is awaited, and X delivers events in order. */
    bool handledEarlierEvents()
    {
        const auto movesBefore = moves.count;
        return runXdotool ({ "mousemove_relative", "--", "1", "0" })
               && waitUntil ([&] { return moves.count > movesBefore; }, kCeilingMs);
    }

    bool pluginHasXFocus() const { return pluginWindow.getPeer()->isFocused(); }

    struct MoveCounter final : juce::MouseListener
    {
        void mouseMove (const juce::MouseEvent&) override { ++count; }
        int count = 0;
    };

    HostWindow host;
    PluginWindow pluginWindow;
    juce::Component focusWindow;
    MoveCounter moves;
};

//==============================================================================
TEST_F (EmbeddedWindowFocusTest, TheFieldClickedLastTakesTheKeysWhenTheHostTakesTheFocusOnEveryClick)
{
    // A window manager's click-to-focus moves the X focus to the host's top-level window before
    // every click reaches the plug-in.
    ASSERT_TRUE (clickInPlugin (pluginWindow.button));
    ASSERT_TRUE (waitUntil ([this] { return pluginWindow.button.hasKeyboardFocus (false); }, kCeilingMs));

    ASSERT_TRUE (moveXFocusTo (host));
    ASSERT_TRUE (handledEarlierEvents());
    ASSERT_TRUE (clickInPlugin (pluginWindow.field));
    ASSERT_TRUE (typeText ("abc"));

    EXPECT_TRUE (waitUntil ([this] { return pluginWindow.field.getText() == "abc"; }, kCeilingMs))
        << "the field holds \"" << pluginWindow.field.getText() << "\"";
    EXPECT_TRUE (pluginWindow.field.hasKeyboardFocus (false));
}

TEST_F (EmbeddedWindowFocusTest, LeavingGivesTheHostTheKeysAndAClickOnReturnTakesThemBack)
{
    ASSERT_TRUE (clickInPlugin (pluginWindow.button));
    ASSERT_TRUE (waitUntil ([this] { return pluginWindow.button.hasKeyboardFocus (false); }, kCeilingMs));

    // The pointer goes to the host's own part of its window: the host's window gets the X focus
    // back and the plug-in's button gives up the keyboard focus.
    ASSERT_TRUE (runXdotool ({ "mousemove", "--window", windowIdOf (host), "450", "250" }));
    EXPECT_TRUE (
        waitUntil ([this] { return !pluginHasXFocus() && host.getPeer()->isFocused(); }, kCeilingMs));
    EXPECT_FALSE (pluginWindow.button.hasKeyboardFocus (false));

    ASSERT_TRUE (typeText ("x"));
    EXPECT_TRUE (waitUntil ([this] { return host.keysReceived > 0; }, kCeilingMs)) << "the host got no key";

    // The user clicks in the host's window, then comes back and clicks the field.
    ASSERT_TRUE (moveXFocusTo (host));
    ASSERT_TRUE (clickInPlugin (pluginWindow.field));
    ASSERT_TRUE (typeText ("abc"));

    EXPECT_TRUE (waitUntil ([this] { return pluginWindow.field.getText() == "abc"; }, kCeilingMs))
        << "the field holds \"" << pluginWindow.field.getText() << "\"";
}

TEST_F (EmbeddedWindowFocusTest, TheHostsFocusWindowTakingTheFocusWhileTheUserTypesGivesItBack)
{
    // A toolkit answers the window manager's request to take the focus by putting it on its own
    // focus window inside the host's window, which can come just after the plug-in took it.
    ASSERT_TRUE (clickInPlugin (pluginWindow.field));
    ASSERT_TRUE (typeText ("ab"));
    ASSERT_TRUE (waitUntil ([this] { return pluginWindow.field.getText() == "ab"; }, kCeilingMs));

    ASSERT_TRUE (moveXFocusTo (focusWindow));
    EXPECT_TRUE (waitUntil ([this] { return pluginHasXFocus(); }, kCeilingMs));
    ASSERT_TRUE (typeText ("c"));

    EXPECT_TRUE (waitUntil ([this] { return pluginWindow.field.getText() == "abc"; }, kCeilingMs))
        << "the field holds \"" << pluginWindow.field.getText() << "\"";
}

TEST_F (EmbeddedWindowFocusTest, AfterAnotherApplicationHadTheFocusTheComponentClickedKeepsIt)
{
    juce::Component otherApplication;
    otherApplication.setBounds (700, 500, 200, 100);
    otherApplication.addToDesktop (0);
    otherApplication.setVisible (true);
    ASSERT_TRUE (waitUntil ([&] { return otherApplication.isShowing(); }));

    ASSERT_TRUE (clickInPlugin (pluginWindow.field));
    ASSERT_TRUE (typeText ("ab"));
    ASSERT_TRUE (waitUntil ([this] { return pluginWindow.field.getText() == "ab"; }, kCeilingMs));

    // The user switches to another application and back with the keyboard, the pointer resting on
    // the plug-in, then clicks the button.
    ASSERT_TRUE (moveXFocusTo (otherApplication));
    ASSERT_TRUE (waitUntil ([&] { return otherApplication.getPeer()->isFocused(); }, kCeilingMs));
    ASSERT_TRUE (moveXFocusTo (host));
    ASSERT_TRUE (clickInPlugin (pluginWindow.button));

    ASSERT_TRUE (handledEarlierEvents());
    EXPECT_TRUE (pluginWindow.button.hasKeyboardFocus (false))
        << "the keyboard focus went back to the component that had it before the switch";

    otherApplication.removeFromDesktop();
}

} // namespace
} // namespace bf::test
