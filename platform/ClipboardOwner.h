#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace bf::platform
{
/** Owns the desktop's CLIPBOARD (and, as the framework's clipboard did, PRIMARY) selection for
    texts copied from this process, and serves them to other X clients from a thread of its own
    over an X connection of its own, with transfers of any size (see SelectionServer).

    The thread and the connection start with the first copy and end with this object. The thread
    waits on nothing but its connection and a wake-up descriptor, so a requestor that stalls or
    leaves never holds up the caller, and nothing here ever touches the audio thread. When
    another client takes the selection, the text is let go (transfers under way still finish).

    Not the interface for the window's code: that is Clipboard, which shares one owner among all
    users in this copy of the plug-in. */
class ClipboardOwner final
{
public:
    /** How long a requestor may take to collect a chunk of an incremental transfer before the
        transfer is given up. */
    static constexpr int kStallTimeoutMs = 30000;

    /** The name of the owner's thread, as tools that list a process's threads show it (at most
        15 characters, as Linux keeps them). */
    static constexpr const char* kThreadName = "Quindle clip";

    /** chunkLimitBytes caps the size of one piece below what the X server accepts in one
        request (for tests of incremental transfers; the default leaves the server's limit). */
    explicit ClipboardOwner (std::size_t chunkLimitBytes = std::numeric_limits<std::size_t>::max());
    /** Ends the thread and closes the connection; the selection then has no owner. */
    ~ClipboardOwner();

    /** Makes the UTF-8 text the content of the selections, replacing what they held. Waits, at
        most timeoutMs, for the thread to take the CLIPBOARD selection; gives the reason when it
        could not (no display, no X library, the selection refused, no answer in time). */
    juce::Result copy (std::shared_ptr<const std::string> utf8Text, int timeoutMs);

    /** Ends the thread and closes the connection now; copies after it fail. Safe to call more
        than once and from the destructor. */
    void shutdown();

    /** The number of incremental transfers under way; for tests. */
    int getNumTransfers() const noexcept { return numTransfers.load(); }

    /** The largest text that goes in one piece; longer ones go incrementally. 0 before the first
        copy connected; for tests. */
    std::size_t getMaxChunkBytes() const noexcept { return maxChunkBytes.load(); }

private:
    struct Job;
    class Session;

    void run();
    void wake();

    const std::size_t chunkLimitBytes;
    std::mutex mutex;
    std::deque<std::shared_ptr<Job>> jobs;
    std::thread thread;
    int wakeFd = -1;
    std::atomic<bool> stopping{ false };
    std::atomic<int> numTransfers{ 0 };
    std::atomic<std::size_t> maxChunkBytes{ 0 };

    JUCE_DECLARE_NON_COPYABLE (ClipboardOwner)
};
} // namespace bf::platform
