#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** Captures what the process writes to standard error while it exists: the host's and the
    plug-ins' own copies of JUCE all report failed assertions there (in debug builds), and a
    check counts them. The captured text is passed on to the real standard error when the
    capture ends, so nothing is hidden. */
class StderrCapture final
{
public:
    StderrCapture();
    ~StderrCapture();

    StderrCapture (const StderrCapture&) = delete;
    StderrCapture& operator= (const StderrCapture&) = delete;

    /** Ends the capture, passes the text on and returns it; later calls return the same text. */
    juce::String finish();

private:
    int savedDescriptor = -1;
    int captureDescriptor = -1; // an anonymous in-memory file: nothing lands on disk
    juce::String text;
};

/** The lines of `text` that report a failed JUCE assertion. */
juce::StringArray findJuceAssertions (const juce::String& text);

} // namespace bf::host
