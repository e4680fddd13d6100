#pragma once

#include "plugin/X11WindowTree.h"

#if JUCE_LINUX || JUCE_BSD

namespace bf::plugin
{

/** Keyboard focus for the plug-in's window while it lives inside a host's window on X11 (see the
    source file for what the framework does there and what this changes): looks at each X event
    the framework reads, before the framework handles it. Message thread only, on the framework's
    X connection. */
void followFocusChange (::Display* display, const XEvent& event);

} // namespace bf::plugin

#endif
