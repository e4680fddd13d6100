// Two plug-in windows open in one host process, each inside a host window of its own, as two
// instances' windows are in a host that runs its plug-ins in its own process. The framework keeps
// one screen position for the parents of all such windows, that of the window it read last; with
// the mend in place, a click in the other window still happens where the user clicked, and that
// window still knows where its buttons are on the screen (where bubbles and lists open from them).
// xdotool clicks as the user does.

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"
#include "tests/desktop/XInput.h"

#include "plugin/EmbeddedWindowEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <array>

namespace bf::test
{
namespace
{
/** The plug-in's window: one button; the window listens to its presses and notes where the
    framework takes each to be. */
struct PluginWindow final : juce::Component
{
    PluginWindow()
    {
        button.addMouseListener (this, false);
        button.onClick = [this] { ++clicks; };
        addAndMakeVisible (button);
        setSize (300, 150);
    }

    ~PluginWindow() override { button.removeMouseListener (this); }

    void resized() override { button.setBounds (50, 50, 100, 40); }

    void mouseDown (const juce::MouseEvent& event) override
    {
        pressedAt = event.getScreenPosition();
        buttonOnScreen = button.getScreenBounds();
    }

    juce::TextButton button{ "Notes off" };
    int clicks = 0;
    juce::Point<int> pressedAt;
    juce::Rectangle<int> buttonOnScreen;
};

/** A host window at its place on the screen, with a plug-in window inside it at its top-left
    corner, embedded as the plug-in wrappers embed the editor. */
struct HostWithPlugin
{
    explicit HostWithPlugin (juce::Point<int> topLeft)
    {
        host.setBounds (juce::Rectangle<int> (400, 250).withPosition (topLeft));
        host.addToDesktop (0);
        host.setVisible (true);
    }

    ~HostWithPlugin()
    {
        plugin.removeFromDesktop();
        host.removeFromDesktop();
    }

    bool embedPlugin()
    {
        if (!waitUntil ([this] { return host.isShowing() && host.getPeer() != nullptr; }))
            return false;

        plugin.addToDesktop (0, host.getWindowHandle());
        plugin.setVisible (true);
        return waitUntil ([this] { return plugin.isShowing(); });
    }

    /** Resizes the plug-in's window and waits until the framework has read its new bounds from the
        X server: the framework's stored parent position is then this host window's. */
    bool readLast()
    {
        const auto width = plugin.getWidth() + 1;
        plugin.setSize (width, plugin.getHeight());
        const auto* peer = plugin.getPeer();
        return waitUntil ([&] { return peer->getBounds().getWidth() == width; }) && deliverPostedMessages (2);
    }

    /** The centre of the button where it really is on the screen: inside the host window, whose top
        left corner the test chose. */
    juce::Point<int> buttonCentreOnScreen() const
    {
        return host.getPosition() + plugin.button.getBounds().getCentre();
    }

    juce::Component host;
    PluginWindow plugin;
};

TEST (EmbeddedWindowPosition, AClickInEitherOfTwoWindowsHappensWhereTheUserClicked)
{
    plugin::mendEmbeddedWindowEvents();
    ASSERT_TRUE (movePointerTo ({ 5, 5 }));

    HostWithPlugin left ({ 100, 100 });
    HostWithPlugin right ({ 600, 100 });
    ASSERT_TRUE (left.embedPlugin());
    ASSERT_TRUE (right.embedPlugin());

    // The window read last and the window then clicked: the other one, then the same one.
    struct Case
    {
        const char* name;
        HostWithPlugin& readLast;
        HostWithPlugin& clicked;
    };

    const std::array<Case, 4> cases{ {
        { "left clicked after the right was read", right, left },
        { "right clicked after the left was read", left, right },
        { "left clicked after the left was read", left, left },
        { "right clicked after the right was read", right, right },
    } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& window = c.clicked.plugin;
        const auto target = c.clicked.buttonCentreOnScreen();

        // The user clicks the button, the other window appears, moves or is resized meanwhile
        // (here: is resized), and the user clicks the button again without the pointer moving.
        const auto clicksBefore = window.clicks;
        ASSERT_TRUE (clickOnScreen (target));
        ASSERT_TRUE (waitUntil ([&] { return window.clicks == clicksBefore + 1; }));
        ASSERT_TRUE (c.readLast.readLast());
        ASSERT_TRUE (clickOnScreen (target));

        EXPECT_TRUE (waitUntil ([&] { return window.clicks == clicksBefore + 2; }))
            << "the button heard " << window.clicks - clicksBefore - 1 << " of the second click";
        EXPECT_EQ (window.pressedAt, target) << "the press was handled at " << window.pressedAt.toString();
        EXPECT_EQ (window.buttonOnScreen.getCentre(), target)
            << "the button took itself to be at " << window.buttonOnScreen.toString();
    }
}

} // namespace
} // namespace bf::test
