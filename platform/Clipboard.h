#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace bf::platform
{
class ClipboardOwner;

/** The desktop's clipboard, for texts of any size.

    Every Clipboard object keeps one clipboard owner of this copy of the plug-in alive (see
    ClipboardOwner): a text copied stays available to other programs while any Clipboard object
    lives, until another program copies something. When the last one goes, the owner's thread and
    X connection end, so a host may unload the plug-in right after deleting its last instance.
    Any thread may make or delete one (a host may delete an instance on a thread of its own). */
class Clipboard final
{
public:
    Clipboard();
    ~Clipboard();

    /** Puts the UTF-8 text on the clipboard (and into the primary selection), replacing what was
        there. Fails with a message for the user when the clipboard could not be taken; the
        clipboard then keeps what it held. Waits only for this process's own clipboard thread,
        never for another program. */
    juce::Result copyText (std::string utf8Text);

    /** The longest the caller waits for the clipboard thread's answer. */
    static constexpr int kAnswerTimeoutMs = 5000;

private:
    std::shared_ptr<ClipboardOwner> owner;

    JUCE_DECLARE_NON_COPYABLE (Clipboard)
};
} // namespace bf::platform
