/*
 * Redirects the process's standard error descriptor into an anonymous in-memory file while a
 * StderrCapture is active. On finish it restores the saved descriptor, reads back everything
 * written and echoes it to the real standard error. findJuceAssertions then picks the assertion
 * lines out of that text.
 */
#include "tests/host/StderrCapture.h"

#include <cstdio>
#include <iostream>
#include <sys/mman.h>
#include <unistd.h>

namespace bf::host
{

StderrCapture::StderrCapture()
{
    // Flushing before the switch sends output that was already buffered to the real stderr, not
    // into the capture.
    std::cerr.flush();
    std::fflush (stderr);

    captureDescriptor = ::memfd_create ("quindle-host-stderr", MFD_CLOEXEC);

    // If the memory file cannot be made, savedDescriptor stays -1, so nothing is redirected and
    // finish returns empty text.
    if (captureDescriptor < 0)
        return;

    savedDescriptor = ::dup (STDERR_FILENO);

    // On a failed dup or dup2, the saved copy is closed and savedDescriptor reset, which also
    // makes finish do nothing.
    if (savedDescriptor < 0 || ::dup2 (captureDescriptor, STDERR_FILENO) < 0)
    {
        if (savedDescriptor >= 0)
            ::close (savedDescriptor);

        savedDescriptor = -1;
    }
}

StderrCapture::~StderrCapture()
{
    finish();

    if (captureDescriptor >= 0)
        ::close (captureDescriptor);
}

juce::String StderrCapture::finish()
{
    // A second call, or a capture that never started, returns the stored text.
    if (savedDescriptor < 0)
        return text;

    std::cerr.flush();
    std::fflush (stderr);
    ::dup2 (savedDescriptor, STDERR_FILENO);
    ::close (savedDescriptor);
    savedDescriptor = -1;

    juce::MemoryOutputStream captured;
    char buffer[4096];
    ::lseek (captureDescriptor, 0, SEEK_SET);

    // The writes left the file offset at the end, so it was rewound to 0 just above before this
    // loop reads everything back in 4096-byte chunks.
    for (ssize_t count; (count = ::read (captureDescriptor, buffer, sizeof (buffer))) > 0;)
        captured.write (buffer, (size_t) count);

    text = captured.toString();
    std::cerr << text;
    std::cerr.flush();
    return text;
}

juce::StringArray findJuceAssertions (const juce::String& text)
{
    juce::StringArray found;

    for (const auto& line : juce::StringArray::fromLines (text))
        if (line.contains ("JUCE Assertion failure"))
            found.add (line.trim());

    return found;
}

} // namespace bf::host
