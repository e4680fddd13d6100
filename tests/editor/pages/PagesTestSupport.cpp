#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"

#include <cstdlib>
#include <string>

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
    const auto bytes = pasteWithXclip ({ "-selection", "clipboard" });
    return bytes.has_value() ? juce::String::fromUTF8 (bytes->data(), static_cast<int> (bytes->size()))
                             : juce::String();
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
