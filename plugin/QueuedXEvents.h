#pragma once

namespace juce
{
class Component;
}

namespace bf::plugin
{

/** X events that the X library has already read reach the framework promptly for as long as the
    window lives (see the source file for what the framework does there and what this changes). The
    plug-in class calls it for every window it creates; all windows of the plug-in in the process
    share one check, which runs while at least one of them lives and ends with the last. It does
    nothing without an X display. Message thread only. */
void handOverQueuedXEventsWhileOpen (juce::Component& window);

/** True while some window keeps the check running. Message thread only. */
bool isHandingOverQueuedXEvents();

} // namespace bf::plugin
