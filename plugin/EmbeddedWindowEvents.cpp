#include "plugin/EmbeddedWindowEvents.h"

#include "plugin/EmbeddedWindowFocus.h"
#include "plugin/EmbeddedWindowPosition.h"

// The framework reads every X event through its table of X functions (X11Symbols::xNextEvent).
// That one entry is wrapped here, once, and the wrapper hands each event to the mends before the
// framework gets it back and handles it.

namespace bf::plugin
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
using NextEventFunction = juce::X11Symbols::XNextEvent;

NextEventFunction frameworkNextEvent = nullptr;

int nextEvent (::Display* display, XEvent* event)
{
    const auto result = frameworkNextEvent (display, event);

    // The position first: the focus mend may ask where the pointer is.
    keepParentPositionFor (display, *event);
    followFocusChange (display, *event);

    return result;
}
} // namespace

void mendEmbeddedWindowEvents()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    // The window system loads the X functions into the table when it is created, so it is created
    // first; a new window system (after the framework shut down) has a new table.
    if (!juce::XWindowSystem::getInstance()->isX11Available())
        return;

    auto& x = *juce::X11Symbols::getInstance();

    if (x.xNextEvent == &nextEvent)
        return;

    frameworkNextEvent = x.xNextEvent;
    x.xNextEvent = &nextEvent;
}

#else

void mendEmbeddedWindowEvents() {}

#endif

} // namespace bf::plugin
