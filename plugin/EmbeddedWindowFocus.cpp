#include "plugin/EmbeddedWindowFocus.h"

#include "plugin/X11WindowTree.h"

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
// The mend works on the X events before the framework handles them
// (plugin/EmbeddedWindowEvents.cpp hands each one over as the framework reads it). It touches only
// windows inside another window that is not a window manager's frame; a top-level window of the
// plug-in (a menu, a bubble) and any standalone program keep the framework's behaviour. When the
// window loses the X focus while one of its components has the keyboard focus:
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

} // namespace

void followFocusChange (::Display* display, const XEvent& event)
{
    if (event.type == FocusOut)
        handleFocusOut (display, event.xfocus);
    else if (event.type == LeaveNotify)
        returnKeysToHost (display, event.xcrossing);
}

#endif

} // namespace bf::plugin
