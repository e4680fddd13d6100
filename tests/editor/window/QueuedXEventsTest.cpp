// Input that the X library read ahead of the framework, in the real plug-in window on the virtual
// display: a click the X server delivered while the framework was not looking, pulled into the X
// library's queue by a call that waits for a reply of the server (the pointer's position, as a
// popup menu's timer asks for it), is handled without any further input or drawing. The test main's
// display wake, which would hide the fault, is paused here. And the check behind it lives exactly
// as long as some window of the plug-in does.

// GoogleTest comes before the X headers, whose macros (None, Bool, ...) it would not survive.
#include <gtest/gtest.h>

// The framework's X11 declarations (its window system with its X connection) are only visible with
// this switch set before its GUI module header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "EditorTestRig.h"

#include "editor/views/ViewTestSupport.h"

#include "editor/widgets/ParameterIncDecBox.h"
#include "plugin/QueuedXEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/extensions/XTest.h>

#include <algorithm>

namespace bf::test
{
namespace
{
/** An instant click (press and release with nothing between) at the point of the screen, with the
    pointer moved there first, given through the X server's test extension on a connection of its
    own. When it returns the server has handled the input and sent the events to the windows'
    programs; no message loop has run, so the framework has read none of them. */
bool clickThroughXServer (juce::Point<int> screenPosition)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    const auto sent = XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor)
                      && XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime)
                      && XTestFakeButtonEvent (display, 1, True, CurrentTime)
                      && XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XSync (display, False);
    XCloseDisplay (display);
    return sent;
}

/** The number of events waiting in the X library's queue of the framework's connection, read
    without reading from the connection. */
int eventsInFrameworkQueue()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return XEventsQueued (display, QueuedAlready);
}

ParameterIncDecBox& sizeBoxOf (juce::Component& editor)
{
    // The value boxes left to right: bank, size, shift, tempo (and the transpose box of its own class).
    auto boxes = childrenOfType<ParameterIncDecBox> (editor);
    std::stable_sort (boxes.begin(), boxes.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
    return *boxes.at (1);
}

TEST (QueuedXEvents, AClickTheXLibraryReadAheadOfTheFrameworkIsHandledWithoutFurtherInput)
{
    // The pointer waits where no window is, so that the window hears nothing before the click.
    ASSERT_TRUE (movePointerTo ({ 1500, 1100 }));

    EditorRig window;
    auto& editor = window.getEditor();
    auto& size = window.getProcessor().state.sliceSize;
    ScopedDesktopWindow onScreen (editor, { 100, 100 });
    ASSERT_TRUE (onScreen.isReady());
    ASSERT_TRUE (widgetsSettled());

    const ScopedWaitTurnPause withoutDisplayWake;
    const auto before = size->getValue();
    auto& plus = sizeBoxOf (editor).getIncrementButton();
    const auto target = plus.localPointToGlobal (plus.getLocalBounds().getCentre());

    ASSERT_TRUE (clickThroughXServer (target));

    // The pointer's position, asked of the X server: the X library reads the click that arrived
    // before the answer into its queue, and the connection has nothing left to read.
    EXPECT_EQ (juce::Desktop::getMousePosition(), target);
    ASSERT_GT (eventsInFrameworkQueue(), 0);
    ASSERT_EQ (size->getValue(), before);

    // Nothing more reaches the connection: no pointer motion, no drawing, no wake.
    EXPECT_TRUE (waitUntil ([&size, before] { return size->getValue() == before + 1.0f; }))
        << "the click waits unhandled in the X library's queue";
    EXPECT_EQ (eventsInFrameworkQueue(), 0);

    ASSERT_TRUE (movePointerTo ({ 1500, 1100 }));
}

TEST (QueuedXEvents, TheCheckLivesWhileAnyWindowOfThePlugInLives)
{
    ASSERT_FALSE (plugin::isHandingOverQueuedXEvents());

    {
        EditorRig first;
        EXPECT_TRUE (plugin::isHandingOverQueuedXEvents());

        {
            EditorRig second;
            first.closeEditor();
            EXPECT_TRUE (plugin::isHandingOverQueuedXEvents()) << "the second window is still open";

            first.reopenEditor();
            second.closeEditor();
            EXPECT_TRUE (plugin::isHandingOverQueuedXEvents()) << "the first window is open again";
        }

        // A window reopened by the same instance replaces the one before it.
        first.reopenEditor();
        EXPECT_TRUE (plugin::isHandingOverQueuedXEvents());
        first.closeEditor();
        EXPECT_FALSE (plugin::isHandingOverQueuedXEvents()) << "no window is open";
    }

    EXPECT_FALSE (plugin::isHandingOverQueuedXEvents());
}
} // namespace
} // namespace bf::test
