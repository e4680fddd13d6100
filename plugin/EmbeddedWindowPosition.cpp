#include "plugin/EmbeddedWindowPosition.h"

#include <cmath>

// On X11 the plug-in's window is a child window inside a window of the host. The framework (JUCE
// 7.0.5) learns where such a window is on the screen by adding its position within its parent to
// the parent's position on the screen. It keeps that parent position once for the whole process,
// in its window system, and stores it whenever it reads the bounds of any window that lives inside
// another one (when the window appears, moves, is resized or raised). With two plug-in windows open
// in one host process, the stored position is that of the window read last, and the other window
// takes itself to be inside the first one's host window: a click in it is handled at a place
// hundreds of pixels away (the press there, the release back where it was, after the framework read
// the window again, and the button clicked may never hear of it), and the bubbles and lists it
// opens appear beside the other window.
//
// The mend: every pointer event tells where the pointer is within its window and on the screen,
// and so where the window is on the screen. Before the framework handles the pointer event of a
// window inside a host's window, the stored parent position is compared with the one the event
// gives; when they differ the framework reads that window's bounds again, which stores its parent's
// position, and the event is handled in the right place. An event whose position agrees costs a
// comparison; the reading (a few round trips to the X server) happens when the pointer goes over
// another window of the plug-in, or after the other window moved. A top-level window of the
// plug-in (a menu, a bubble) does not use the stored position and is left alone.

namespace bf::plugin
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
/** The window last found to be a top-level one: the pointer events over it need no question to
    the X server. The X library never hands out a window's number twice in a connection's life. */
::Window lastTopLevelWindow = 0;

/** Where a pointer event happened: in its window and on the screen. */
struct PointerPlace
{
    ::Window window = 0;
    juce::Point<int> inWindow;
    juce::Point<int> onScreen;
};

template <typename PointerEvent>
std::optional<PointerPlace> placeOf (const PointerEvent& event)
{
    if (!event.same_screen)
        return std::nullopt;

    return PointerPlace{ event.window, { event.x, event.y }, { event.x_root, event.y_root } };
}

std::optional<PointerPlace> findPointerPlace (const XEvent& event)
{
    switch (event.type)
    {
        case ButtonPress:
        case ButtonRelease:
            return placeOf (event.xbutton);
        case MotionNotify:
            return placeOf (event.xmotion);
        case EnterNotify:
        case LeaveNotify:
            return placeOf (event.xcrossing);
        default:
            return std::nullopt;
    }
}
} // namespace

void keepParentPositionFor (::Display* display, const XEvent& event)
{
    const auto place = findPointerPlace (event);

    if (!place.has_value() || place->window == lastTopLevelWindow)
        return;

    const auto* peer = findPeer (place->window);

    if (peer == nullptr)
        return;

    // The framework holds a window's bounds within its parent in logical pixels and the parent's
    // position in the X server's pixels.
    const auto scale = peer->getPlatformScaleFactor();
    const auto inParent = (peer->getBounds().getPosition().toDouble() * scale).roundToInt();
    const auto parentOnScreen = place->onScreen - place->inWindow - inParent;
    auto& windowSystem = *juce::XWindowSystem::getInstance();
    const auto stored = windowSystem.getPhysicalParentScreenPosition();

    // A pixel of rounding at a fractional scale is no error.
    if (std::abs (stored.x - parentOnScreen.x) <= 1 && std::abs (stored.y - parentOnScreen.y) <= 1)
        return;

    if (const auto parent = findHostParent (display, place->window); parent != 0)
        windowSystem.getWindowBounds (place->window, parent);
    else
        lastTopLevelWindow = place->window;
}

#endif

} // namespace bf::plugin
