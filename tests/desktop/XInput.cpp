#include "tests/desktop/XInput.h"

#include <juce_events/juce_events.h>

namespace bf::test
{

namespace
{
/** The pause between the clicks of a double click: well inside a double click's time, and long
    enough for each press and release to count as one. */
constexpr const char* kClickDelayMs = "80";
/** The pause between key strokes, as a fast typist's. */
constexpr const char* kKeyDelayMs = "30";
} // namespace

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
