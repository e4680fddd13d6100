#include "platform/Clipboard.h"

#include "platform/ClipboardOwner.h"

#include <mutex>

namespace bf::platform
{
namespace
{
/** The one owner of this copy of the plug-in, while any Clipboard holds it. These statics have
    internal linkage, so the VST3 and the VST2 copy in one process each have their own. */
std::mutex ownerMutex;
std::weak_ptr<ClipboardOwner> sharedOwner;

/** Destroyed when this copy of the plug-in is unloaded (before the two above): an owner that a
    leaked Clipboard still holds ends its thread here, before its code goes away. */
struct UnloadGuard
{
    ~UnloadGuard()
    {
        std::shared_ptr<ClipboardOwner> left;
        {
            const std::lock_guard<std::mutex> lock (ownerMutex);
            left = sharedOwner.lock();
        }

        if (left != nullptr)
            left->shutdown();
    }
} unloadGuard;
} // namespace

Clipboard::Clipboard()
{
    const std::lock_guard<std::mutex> lock (ownerMutex);
    owner = sharedOwner.lock();

    if (owner == nullptr)
    {
        owner = std::make_shared<ClipboardOwner>();
        sharedOwner = owner;
    }
}

Clipboard::~Clipboard()
{
    // The owner's destructor joins its thread: let it run outside the lock.
    std::shared_ptr<ClipboardOwner> released;
    {
        const std::lock_guard<std::mutex> lock (ownerMutex);
        released = std::move (owner);
    }
}

juce::Result Clipboard::copyText (std::string utf8Text)
{
    return owner->copy (std::make_shared<const std::string> (std::move (utf8Text)), kAnswerTimeoutMs);
}
} // namespace bf::platform
