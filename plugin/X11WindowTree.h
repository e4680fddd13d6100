#pragma once

// The framework's X11 declarations (its window system and its table of X functions) are only
// visible with this switch set before its GUI module header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD

namespace bf::plugin
{

/** Where an X window of the plug-in sits among the windows of the screen, for the mends of the
    framework's X11 input. Each call asks the X server (a round trip); message thread only, on the
    framework's X connection. */

/** The window's parent (0 when the server cannot tell) and the screen's root window. */
::Window getParentWindow (::Display* display, ::Window window, ::Window& root);

/** The window's parent when that is neither the screen's root nor the frame a window manager put
    around a top-level window (a plug-in's window inside a host's window); 0 otherwise. */
::Window findHostParent (::Display* display, ::Window window);

/** True when the window lies inside a host's window: findHostParent finds a parent. */
bool isInsideHostWindow (::Display* display, ::Window window);

/** The host's top-level window around the window: the outermost window manager's client window
    among its ancestors, or without a window manager the ancestor right below the root. */
::Window findHostTopLevel (::Display* display, ::Window window);

/** The framework's peer of the window; nullptr when the window is none of the framework's. Asks
    nothing of the X server. */
juce::ComponentPeer* findPeer (::Window window);

} // namespace bf::plugin

#endif
