// The framework's X11 declarations (its window system and its table of X functions) are only
// visible with this switch set before its GUI module header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugin/QueuedXEvents.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

#if JUCE_LINUX || JUCE_BSD
// The event loop's entry for hosts that watch the framework's descriptors themselves (the VST3
// wrapper calls it when the host reports one readable); the wrapper includes it the same way.
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

// The framework (JUCE 7.0.5) reads its X connection only when the connection's socket has data: the
// window system registers a callback for the socket with the event loop (or, in a VST3 host, with
// the host's run loop), and that callback takes events from the X library until XPending finds none.
// But every other call that waits for a reply of the X server (XQueryPointer when a popup menu's or
// a tooltip's timer asks for the pointer, XGetInputFocus, XQueryTree, XSync, ...) makes the X
// library read all that has arrived before the reply into its own queue. Events read that way leave
// the socket empty, so nothing calls the callback, and they wait unseen until more data reaches
// the socket: a click, or the pick of an entry in a popup list, stays unhandled until the pointer
// moves again or something repaints, which in a window the user just clicked may take a long time.
//
// The mend: while a window of the plug-in lives, a message-thread timer looks at the number of
// events already in the X library's queue (XEventsQueued with QueuedAlready, which reads nothing
// from the socket and never waits) and, when events wait there, calls the framework's own callback
// through its event loop, as a host's run loop would on data: the callback handles every waiting
// event in order, exactly as it would have. The timer ticks with the slice view's period, so the
// framework's timer thread wakes the message thread no more often than it does already; when no
// event waits a tick costs one locked look at a counter. It touches neither the X connection nor
// the audio thread. One check serves every window of the plug-in in the process (all share the
// framework's one X connection); it is made with the first window and deleted with the last, so
// nothing of it is left when the host unloads the library.

namespace bf::plugin
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
/** The timer's period: the slice view's, so that both tick together. */
constexpr int kCheckPeriodMs = 10;

/** Hands the events waiting in the X library's queue to the framework. */
class QueuedEventCheck final : private juce::Timer
{
public:
    QueuedEventCheck() { startTimer (kCheckPeriodMs); }
    ~QueuedEventCheck() override { stopTimer(); }

private:
    void timerCallback() override
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

        if (display == nullptr)
            return;

        auto& x = *juce::X11Symbols::getInstance();
        int queued = 0;
        int connection = -1;

        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            queued = x.xEventsQueued (display, QueuedAlready);
            connection = x.xConnectionNumber (display);
        }

        // The callback may close a window and with it delete this check: nothing of it is used
        // after the call.
        if (queued > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QueuedEventCheck)
};

/** The one check and the number of windows that hold it; message thread only. A plain pointer:
    the last window deletes the check, so nothing remains for the library's unloading to destroy. */
QueuedEventCheck* check = nullptr;
int windowsHoldingCheck = 0;

/** Holds the check for one window and lets it go when the window is deleted. */
class WindowHold final : private juce::ComponentListener
{
public:
    explicit WindowHold (juce::Component& window)
    {
        if (windowsHoldingCheck++ == 0)
            check = new QueuedEventCheck();

        window.addComponentListener (this);
    }

private:
    ~WindowHold() override
    {
        if (--windowsHoldingCheck == 0)
            delete std::exchange (check, nullptr);
    }

    void componentBeingDeleted (juce::Component& window) override
    {
        window.removeComponentListener (this);
        delete this;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowHold)
};
} // namespace

void handOverQueuedXEventsWhileOpen (juce::Component& window)
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED

    if (!juce::XWindowSystem::getInstance()->isX11Available())
        return;

    // Deletes itself with the window.
    new WindowHold (window);
}

bool isHandingOverQueuedXEvents() { return check != nullptr; }

#else

void handOverQueuedXEventsWhileOpen (juce::Component&) {}
bool isHandingOverQueuedXEvents() { return false; }

#endif

} // namespace bf::plugin
