#pragma once

#include "tests/desktop/ClipboardClients.h"
#include "tests/desktop/XInput.h"
#include "tests/platform/ScopedEnvironmentVariable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

namespace bf::test
{
/** A stand-in for the desktop's opener: a script named xdg-open in a fresh folder put first on
    PATH for the life of this object. Every call appends its arguments, one call per line, to a log
    that the test reads; nothing is opened. */
class RecordingOpener
{
public:
    RecordingOpener();
    ~RecordingOpener();

    /** The calls recorded so far, one string of arguments per call. */
    juce::StringArray getCalls() const;

    /** Runs the message loop until at least count calls are recorded, or the time is up. */
    bool waitForCalls (int count, int timeoutMs = kWaitCeilingMs) const;

private:
    juce::File folder;
    juce::File log;
    juce::String previousPath;

    JUCE_DECLARE_NON_COPYABLE (RecordingOpener)
};

/** The clipboard's text as another X client pastes it (xclip), while this process's message loop
    keeps running to answer the request. */
juce::String readClipboardFromOtherClient();

/** A text of the letters a-z and spaces whose width in a plain 14-pixel font rounds to exactly the
    given number of pixels; empty when no such text is found. */
juce::String textOfWidth (int pixels);

/** Clicks the middle of the component (clickOnScreen), which must be showing on the desktop. */
bool clickOn (juce::Component& component);
} // namespace bf::test
