#pragma once

namespace bf::plugin
{

/** Keyboard focus for the plug-in's window while it lives inside a host's window on X11 (see the
    source file for what the framework does there and what this changes). The plug-in class calls
    it whenever a host asks for a window; it does nothing without an X display, and nothing more
    when it is already in place. Message thread only. */
void keepEmbeddedWindowFocus();

} // namespace bf::plugin
