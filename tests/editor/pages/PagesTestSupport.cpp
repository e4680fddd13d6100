#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace bf::test
{
RecordingOpener::RecordingOpener()
    : folder (makeFreshFolder ("opener-"))
    , log (folder.getChildFile ("calls.log"))
    , previousPath (juce::SystemStats::getEnvironmentVariable ("PATH", {}))
{
    const auto script = folder.getChildFile ("xdg-open");
    script.replaceWithText (
        "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.getFullPathName() + "'\n", false, false, "\n");
    script.setExecutePermission (true);

    ::setenv ("PATH", (folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
}

RecordingOpener::~RecordingOpener() { ::setenv ("PATH", previousPath.toRawUTF8(), 1); }

juce::StringArray RecordingOpener::getCalls() const
{
    juce::StringArray lines;
    lines.addLines (log.loadFileAsString());
    lines.removeEmptyStrings (false);
    return lines;
}

bool RecordingOpener::waitForCalls (int count, int timeoutMs) const
{
    return waitUntil ([this, count] { return getCalls().size() >= count; }, timeoutMs);
}

juce::String readClipboardFromOtherClient()
{
    juce::ChildProcess xclip;

    if (!xclip.start (juce::StringArray{ "xclip", "-o", "-selection", "clipboard" },
                      juce::ChildProcess::wantStdOut))
        return {};

    // xclip asks the owner of the selection, this process, which answers on its message loop: the
    // output is read on a thread of its own while the loop runs here.
    juce::String text;
    std::atomic<bool> done{ false };
    std::thread reader (
        [&]
        {
            text = xclip.readAllProcessOutput();
            done = true;
        });

    if (!waitUntil ([&done] { return done.load(); }, 10000))
        xclip.kill();

    reader.join();
    return text;
}

juce::String textOfWidth (int pixels)
{
    const juce::Font font (14.0f);
    const auto widthOf = [&font] (const juce::String& text)
    { return juce::roundToInt (font.getStringWidthFloat (text)); };

    // Random letters up to some 20 pixels short of the width, then every ending of two letters
    // and a final "e" (so no text ends in a space, which would be measured but not drawn); a fixed
    // seed keeps the texts the same from run to run.
    const std::string alphabet ("abcdefghijklmnopqrstuvwxyz ");
    juce::Random random (pixels);

    for (int attempt = 0; attempt < 500; ++attempt)
    {
        juce::String stem;

        while (widthOf (stem + "m") <= pixels - 20)
            stem += juce::String::charToString (alphabet[static_cast<size_t> (random.nextInt (26))]);

        for (auto a : alphabet)
            for (auto b : alphabet)
            {
                const auto candidate =
                    stem + juce::String::charToString (a) + juce::String::charToString (b) + "e";

                if (widthOf (candidate) == pixels)
                    return candidate;
            }
    }

    return {};
}

bool clickOn (juce::Component& component) { return clickOnScreen (component.getScreenBounds().getCentre()); }
} // namespace bf::test
