#pragma once

#include "plugin/X11WindowTree.h"

#if JUCE_LINUX || JUCE_BSD

namespace bf::plugin
{

/** The screen position of each plug-in window inside a host's window on X11, while several are
    open in one process (see the source file for what the framework does there and what this
    changes): looks at each X event the framework reads, before the framework handles it. Message
    thread only, on the framework's X connection. */
void keepParentPositionFor (::Display* display, const XEvent& event);

} // namespace bf::plugin

#endif
