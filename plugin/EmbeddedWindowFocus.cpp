// The framework's X11 declarations (its window system and its table of X functions) are only
// visible with this switch set before its GUI module header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugin/EmbeddedWindowFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

// On X11 the plug-in's window is a child window inside a window of the host. The framework (JUCE
// 7.0.5) handles its keyboard focus as that of a top-level window of its own, and inside a host
// that goes wrong:
//
// - When the window loses the X focus, the framework notes the component that had the keyboard
//   focus, and on the window's next FocusIn it gives the keyboard focus back to that component. A
//   window inside a host gets the X focus back only by asking for it: a click on a component that
//   takes the keyboard focus makes the framework set the X focus to the window and focus that
//   component at once; the FocusIn arrives afterwards, and the framework then hands the keyboard
//   focus to the component it noted, over the one just clicked (without telling the latter). A
//   window manager that moves the X focus to the host's top-level window on every click
//   (click-to-focus) makes such a loss before every click, so from the second click on the
//   component clicked before takes every key: in Ardour 7 the Save As field and the value boxes
//   take no keys once any button was clicked.
// - The host's toolkit may answer the window manager by putting the X focus on a window of its own
//   just after the plug-in took it (GTK's focus window inside its top-level window does so when
//   both requests fall into the same millisecond): the keys then go to the host, now and then.
// - Once the window has the X focus it keeps it, and the keys go to the plug-in wherever the
//   pointer is, until the user clicks another window: the host's own shortcuts stop working.
//
// The mend works on the X events before the framework handles them: the framework reads every
// event through its table of X functions (X11Symbols::xNextEvent), and that entry is wrapped here.
// It touches only windows inside another window that is not a window manager's frame; a top-level
// window of the plug-in (a menu, a bubble) and any standalone program keep the framework's
// behaviour. When the window loses the X focus while one of its components has the keyboard focus:
// - if the X focus went to the host's own top-level window or into it while the pointer is in the
//   plug-in's window (the user works there), the window takes the X focus back at once, before the
//   framework sees a loss;
// - otherwise the component gives up the keyboard focus before the framework handles the loss, so
//   the framework has nothing to note, and no later FocusIn hands the focus to a component the
//   user left.
// When the pointer leaves the window (no button held, no menu of the plug-in open, and not onto
// another window of the plug-in), the component with the keyboard focus gives it up and, when the
// X focus is in the window, the X focus goes to the host's top-level window that holds it: the host
// gets its keys back.

namespace bf::plugin
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
using NextEventFunction = juce::X11Symbols::XNextEvent;

NextEventFunction frameworkNextEvent = nullptr;

::Window getParentWindow (::Display* display, ::Window window, ::Window& root)
{
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;
    auto& x = *juce::X11Symbols::getInstance();

    if (x.xQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return 0;

    if (children != nullptr)
        x.xFree (children);

    return parent;
}

/** True when a window manager manages the window (it carries the WM_STATE property). */
bool isManagedWindow (::Display* display, ::Window window)
{
    const auto wmState = juce::XWindowSystem::getInstance()->getAtoms().state;

    if (wmState == None)
        return false;

    const juce::XWindowSystemUtilities::GetXProperty property (
        display, window, wmState, 0, 1, false, wmState);
    return property.success && property.actualType == wmState;
}

/** True when the window lies inside another window that is neither the screen's root nor the frame
    a window manager put around a top-level window. */
bool isInsideHostWindow (::Display* display, ::Window window)
{
    ::Window root = 0;
    const auto parent = getParentWindow (display, window, root);
    return parent != 0 && parent != root && !isManagedWindow (display, window);
}

/** The host's top-level window around the window: the outermost window manager's client window
    among its ancestors, or without a window manager the ancestor right below the root. */
::Window findHostTopLevel (::Display* display, ::Window window)
{
    ::Window managed = 0;

    for (auto current = window;;)
    {
        ::Window root = 0;
        const auto parent = getParentWindow (display, current, root);

        if (parent == 0)
            return managed;

        if (parent == root)
            return managed != 0 ? managed : current;

        if (isManagedWindow (display, parent))
            managed = parent;

        current = parent;
    }
}

juce::ComponentPeer* findPeer (::Window window)
{
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            if ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle() == window)
                return peer;

    return nullptr;
}

juce::Component* findFocusedComponentOf (const juce::ComponentPeer& peer)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused != nullptr && focused->getPeer() == &peer ? focused : nullptr;
}

/** True when the pointer lies within the window's area. */
bool isPointerWithin (::Display* display, ::Window window)
{
    auto& x = *juce::X11Symbols::getInstance();
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    XWindowAttributes attributes{};

    return x.xQueryPointer (display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)
           && x.xGetWindowAttributes (display, window, &attributes) && windowX >= 0 && windowY >= 0
           && windowX < attributes.width && windowY < attributes.height;
}

/** The window lost the X focus: takes it back when the host's own window took it while the user
    works in the window, else lets the component with the keyboard focus give it up. */
void handleFocusOut (::Display* display, const XFocusChangeEvent& focusOut)
{
    const auto window = focusOut.window;
    const auto* peer = findPeer (window);
    auto* focused = peer != nullptr ? findFocusedComponentOf (*peer) : nullptr;

    if (focused == nullptr || !isInsideHostWindow (display, window))
        return;

    auto& x = *juce::X11Symbols::getInstance();
    auto& windowSystem = *juce::XWindowSystem::getInstance();
    ::Window focusWindow = 0;
    int revertTo = 0;
    x.xGetInputFocus (display, &focusWindow, &revertTo);

    // The framework sees no loss either while the X focus is in the window.
    if (focusWindow != None && focusWindow != PointerRoot
        && windowSystem.isParentWindowOf (window, focusWindow))
        return;

    const auto host = findHostTopLevel (display, window);
    const auto movedIntoHostWindow = focusOut.mode == NotifyNormal && focusWindow != None
                                     && focusWindow != PointerRoot && host != 0
                                     && windowSystem.isParentWindowOf (host, focusWindow);

    if (movedIntoHostWindow && juce::Component::getCurrentlyModalComponent() == nullptr
        && isPointerWithin (display, window))
    {
        x.xSetInputFocus (display, window, RevertToParent, CurrentTime);
        x.xFlush (display);
        return;
    }

    focused->giveAwayKeyboardFocus();
}

/** True when the pointer is over another top-level window of the plug-in (a menu, a bubble, a drag
    image), not over the window that holds this one. */
bool isPointerOnOtherPluginWindow (::Display* display, ::Window rootWindow, ::Window window)
{
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, childX = 0, childY = 0;
    unsigned int mask = 0;

    if (!juce::X11Symbols::getInstance()->xQueryPointer (
            display, rootWindow, &root, &child, &rootX, &rootY, &childX, &childY, &mask))
        return false;

    return child != 0 && findPeer (child) != nullptr
           && !juce::XWindowSystem::getInstance()->isParentWindowOf (child, window);
}

/** Gives the keys back to the host when the pointer leaves the window. */
void returnKeysToHost (::Display* display, const XCrossingEvent& crossing)
{
    constexpr auto buttonMasks = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

    if (crossing.mode != NotifyNormal || crossing.detail == NotifyInferior
        || (crossing.state & buttonMasks) != 0 || juce::Component::getCurrentlyModalComponent() != nullptr)
        return;

    const auto window = crossing.window;
    const auto* peer = findPeer (window);

    if (peer == nullptr || !isInsideHostWindow (display, window)
        || isPointerOnOtherPluginWindow (display, crossing.root, window))
        return;

    if (auto* focused = findFocusedComponentOf (*peer))
        focused->giveAwayKeyboardFocus();

    auto& x = *juce::X11Symbols::getInstance();
    ::Window focusWindow = 0;
    int revertTo = 0;
    x.xGetInputFocus (display, &focusWindow, &revertTo);

    if (focusWindow == PointerRoot
        || !juce::XWindowSystem::getInstance()->isParentWindowOf (window, focusWindow))
        return;

    if (const auto host = findHostTopLevel (display, window); host != 0)
    {
        x.xSetInputFocus (display, host, RevertToParent, crossing.time);
        x.xFlush (display);
    }
}

int nextEvent (::Display* display, XEvent* event)
{
    const auto result = frameworkNextEvent (display, event);

    if (event->type == FocusOut)
        handleFocusOut (display, event->xfocus);
    else if (event->type == LeaveNotify)
        returnKeysToHost (display, event->xcrossing);

    return result;
}
} // namespace

void keepEmbeddedWindowFocus()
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

void keepEmbeddedWindowFocus() {}

#endif

} // namespace bf::plugin
