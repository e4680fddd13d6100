#include "JuraTypeface.h"

#include "platform/Platform.h"

#include <QuindleBinaryData.h>

namespace bf
{
namespace
{
/** Holds the one Jura typeface of the process while the framework runs.

    The typeface is made on the first request only, so the font is handed to the system once. The
    holder is deleted with the framework's other shut-down objects, which releases its reference
    while the framework's bookkeeping (glyph caches, leak counters) still exists; a request after
    that, by a host that starts the framework again, makes a new holder. */
class JuraTypefaceHolder final : private juce::DeletedAtShutdown
{
public:
    JuraTypefaceHolder()
        : typeface (platform::createTypefaceFromMemory (
            QuindleBinaryData::JuraRegular_otf,
            static_cast<std::size_t> (QuindleBinaryData::JuraRegular_otfSize)))
    {
    }

    ~JuraTypefaceHolder() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr typeface;

    // The framework's singleton: its creation is guarded by a lock, so threads that ask at once
    // all get the same holder.
    JUCE_DECLARE_SINGLETON (JuraTypefaceHolder, false)
    JUCE_DECLARE_NON_COPYABLE (JuraTypefaceHolder)
};

JUCE_IMPLEMENT_SINGLETON (JuraTypefaceHolder)
} // namespace

juce::Typeface::Ptr getJuraTypeface() { return JuraTypefaceHolder::getInstance()->typeface; }
} // namespace bf
