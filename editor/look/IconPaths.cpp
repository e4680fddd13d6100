/*
 * Turns the icon data compiled into the plug-in into paths. Each create function passes its
 * resource's bytes and int size to the anonymous load helper, which converts the size and calls
 * loadIconPath. That function wraps the bytes in a memory stream and lets juce::Path read its own
 * serialized layout. Nothing is cached: every call reads the data again and returns a fresh path,
 * so a caller that needs a shape often keeps its own copy, as the tick shape does.
 */
#include "IconPaths.h"

#include <QuindleBinaryData.h>

namespace bf
{
juce::Path loadIconPath (const void* data, std::size_t numBytes)
{
    juce::Path path;
    // The false flag makes the stream read the bytes where they lie instead of copying them; they
    // only need to stay valid until loadPathFromStream returns.
    juce::MemoryInputStream stream (data, numBytes, false);
    path.loadPathFromStream (stream);
    return path;
}

namespace
{
// The generated resource sizes are int, while loadIconPath takes std::size_t; this helper does
// that conversion once for every icon below.
juce::Path load (const char* data, int numBytes)
{
    return loadIconPath (data, static_cast<std::size_t> (numBytes));
}
} // namespace

juce::Path createSettingsIconPath()
{
    return load (QuindleBinaryData::settings_bin, QuindleBinaryData::settings_binSize);
}
juce::Path createAboutIconPath()
{
    return load (QuindleBinaryData::about_bin, QuindleBinaryData::about_binSize);
}
juce::Path createContactIconPath()
{
    return load (QuindleBinaryData::contact_bin, QuindleBinaryData::contact_binSize);
}
juce::Path createDragIconPath()
{
    return load (QuindleBinaryData::drag_bin, QuindleBinaryData::drag_binSize);
}
juce::Path createWebsiteIconPath()
{
    return load (QuindleBinaryData::website_bin, QuindleBinaryData::website_binSize);
}
juce::Path createLogoPath() { return load (QuindleBinaryData::logo_bin, QuindleBinaryData::logo_binSize); }
juce::Path createFeedbackIconPath()
{
    return load (QuindleBinaryData::feedback_bin, QuindleBinaryData::feedback_binSize);
}
juce::Path createBugIconPath() { return load (QuindleBinaryData::bug_bin, QuindleBinaryData::bug_binSize); }
juce::Path createVideoIconPath()
{
    return load (QuindleBinaryData::video_bin, QuindleBinaryData::video_binSize);
}
juce::Path createManualIconPath()
{
    return load (QuindleBinaryData::manual_bin, QuindleBinaryData::manual_binSize);
}
juce::Path createCloseIconPath()
{
    return load (QuindleBinaryData::close_bin, QuindleBinaryData::close_binSize);
}
juce::Path createFileIconPath()
{
    return load (QuindleBinaryData::file_bin, QuindleBinaryData::file_binSize);
}
juce::Path createFolderIconPath()
{
    return load (QuindleBinaryData::folder_bin, QuindleBinaryData::folder_binSize);
}
juce::Path createTickIconPath()
{
    return load (QuindleBinaryData::tick_bin, QuindleBinaryData::tick_binSize);
}
juce::Path createInfoIconPath()
{
    return load (QuindleBinaryData::info_bin, QuindleBinaryData::info_binSize);
}
} // namespace bf
