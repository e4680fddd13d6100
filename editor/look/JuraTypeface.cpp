#include "JuraTypeface.h"

#include "platform/Platform.h"

#include <QuindleBinaryData.h>

namespace bf
{
juce::Typeface::Ptr getJuraTypeface()
{
    // Made on the first call only; the font is handed to the system once per process.
    static const juce::Typeface::Ptr typeface = platform::createTypefaceFromMemory (
        QuindleBinaryData::JuraRegular_otf,
        static_cast<std::size_t> (QuindleBinaryData::JuraRegular_otfSize));
    return typeface;
}
} // namespace bf
