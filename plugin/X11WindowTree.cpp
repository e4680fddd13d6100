/*
 * Answers, from the X server's window tree, where a plug-in window sits: its parent, whether a
 * host's window embeds it, and the host's top-level window; findPeer maps an X window back to the
 * framework's peer. Each tree query goes through getParentWindow, and a window carrying WM_STATE
 * counts as one a window manager manages.
 */
#include "plugin/X11WindowTree.h"

#if JUCE_LINUX || JUCE_BSD

namespace bf::plugin
{

namespace
{
/** True when a window manager manages the window (it carries the WM_STATE property). */
bool isManagedWindow (::Display* display, ::Window window)
{
    const auto wmState = juce::XWindowSystem::getInstance()->getAtoms().state;

    // Without the atom no window can be recognised as managed.
    if (wmState == None)
        return false;

    const juce::XWindowSystemUtilities::GetXProperty property (
        display, window, wmState, 0, 1, false, wmState);
    return property.success && property.actualType == wmState;
}
} // namespace

::Window getParentWindow (::Display* display, ::Window window, ::Window& root)
{
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;
    auto& x = *juce::X11Symbols::getInstance();

    // A failed query returns 0, which callers treat like having no parent.
    if (x.xQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return 0;

    if (children != nullptr)
        x.xFree (children);

    return parent;
}

::Window findHostParent (::Display* display, ::Window window)
{
    ::Window root = 0;
    const auto parent = getParentWindow (display, window, root);
    // A managed window's parent is the window manager's frame, not a host, so it is excluded.
    return parent != 0 && parent != root && !isManagedWindow (display, window) ? parent : 0;
}

bool isInsideHostWindow (::Display* display, ::Window window)
{
    return findHostParent (display, window) != 0;
}

::Window findHostTopLevel (::Display* display, ::Window window)
{
    ::Window managed = 0;

    for (auto current = window;;)
    {
        ::Window root = 0;
        const auto parent = getParentWindow (display, current, root);

        if (parent == 0)
            return managed;

        // Without any managed ancestor, the window right below the root is returned.
        if (parent == root)
            return managed != 0 ? managed : current;

        // Each step overwrites managed, so the outermost managed ancestor wins: plug-in → host
        // client (managed) → frame → root returns the host client.
        if (isManagedWindow (display, parent))
            managed = parent;

        current = parent;
    }
}

juce::ComponentPeer* findPeer (::Window window)
{
    // Matches by comparing each peer's native handle with the window; no server round trip.
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            if ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle() == window)
                return peer;

    return nullptr;
}

} // namespace bf::plugin

#endif
