#pragma once

namespace bf::plugin
{

/** The mends of the framework's X11 input for the plug-in's window inside a host's window: its
    keyboard focus (plugin/EmbeddedWindowFocus.cpp) and its position on the screen while several
    windows of the plug-in are open (plugin/EmbeddedWindowPosition.cpp). Both look at each X event
    as the framework reads it, before the framework handles it. The plug-in class calls this
    whenever a host asks for a window; it does nothing without an X display, and nothing more when
    the mends are already in place. Message thread only. */
void mendEmbeddedWindowEvents();

} // namespace bf::plugin
