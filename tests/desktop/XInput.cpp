#include "tests/desktop/XInput.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

namespace bf::test
{

namespace
{
/** The pause between the clicks of a double click: well inside a double click's time, and long
    enough for each press and release to count as one. */
constexpr const char* kClickDelayMs = "80";
/** The pause between key strokes, as a fast typist's. */
constexpr const char* kKeyDelayMs = "30";

/** How often a wait wakes the display's windows at most. */
constexpr juce::uint32 kWakePeriodMs = 50;

/** Sends the client message to every window below the given one, all the way down. */
void sendToEveryWindowBelow (Display* display, Window window, XEvent& message)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
    {
        // An empty event mask sends it to the program that made the window.
        message.xclient.window = children[i];
        XSendEvent (display, children[i], False, NoEventMask, &message);
        sendToEveryWindowBelow (display, children[i], message);
    }

    if (children != nullptr)
        XFree (children);
}

/** Windows may go away while the messages are sent to them; the errors that gives are expected. */
int ignoreErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

//==============================================================================
struct ScopedDisplayWake::Connection
{
    Connection()
        : display (XOpenDisplay (nullptr))
        , type (display != nullptr ? XInternAtom (display, "QUINDLE_TEST_WAKE", False) : None)
    {
    }

    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* const display;
    const Atom type;
};

ScopedDisplayWake::ScopedDisplayWake()
    : connection (std::make_unique<Connection>())
{
    turn = std::make_unique<ScopedWaitTurn> (
        [this]
        {
            const auto now = juce::Time::getMillisecondCounter();

            if (now - lastWake >= kWakePeriodMs)
            {
                lastWake = now;
                wakeEveryWindow();
            }
        });
}

ScopedDisplayWake::~ScopedDisplayWake() = default;

void ScopedDisplayWake::wakeEveryWindow()
{
    auto* display = connection->display;

    if (display == nullptr)
        return;

    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.message_type = connection->type;
    message.xclient.format = 32;

    // The error handler is the process's own; it is the usual one again before any other X call
    // of the process, all of which run on this thread too.
    const auto previousHandler = XSetErrorHandler (ignoreErrors);
    sendToEveryWindowBelow (display, DefaultRootWindow (display), message);
    XSync (display, False);
    XSetErrorHandler (previousHandler);
}

//==============================================================================
bool runXdotool (const juce::StringArray& arguments)
{
    juce::StringArray command{ "xdotool" };
    command.addArray (arguments);
    juce::ChildProcess process;

    if (!process.start (command, 0))
        return false;

    if (!waitUntil ([&process] { return !process.isRunning(); }))
    {
        process.kill();
        return false;
    }

    // The X server hands the events to the program's windows; a first pass of the message loop
    // dispatches what has arrived.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    return process.getExitCode() == 0;
}

bool movePointerTo (juce::Point<int> screenPosition)
{
    return runXdotool ({ "mousemove", juce::String (screenPosition.x), juce::String (screenPosition.y) });
}

bool waitForPointerAt (juce::Point<int> screenPosition)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    return movePointerTo (screenPosition)
           && waitUntil ([mouse, screenPosition]
                         { return mouse.getScreenPosition().roundToInt() == screenPosition; });
}

bool clickOnScreen (juce::Point<int> screenPosition, int times)
{
    return movePointerTo (screenPosition)
           && runXdotool ({ "click", "--repeat", juce::String (times), "--delay", kClickDelayMs, "1" });
}

bool pressKeysAt (juce::Point<int> screenPosition, const juce::StringArray& keys)
{
    juce::StringArray arguments{ "key", "--delay", kKeyDelayMs };
    arguments.addArray (keys);
    return movePointerTo (screenPosition) && runXdotool (arguments);
}

bool typeTextAt (juce::Point<int> screenPosition, const juce::String& text)
{
    // "--" ends the options: a text may start with a minus sign.
    return movePointerTo (screenPosition) && runXdotool ({ "type", "--delay", kKeyDelayMs, "--", text });
}

} // namespace bf::test
