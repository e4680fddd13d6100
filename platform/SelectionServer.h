#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bf::platform
{
/** The owner's side of X11 selection transfers, as the inter-client conventions (ICCCM) describe
    them, without an X connection: which text each selection holds, how a request for it is
    answered, and the incremental (INCR) transfers of texts too large for one request, chunk by
    chunk, each paced by its requestor deleting the property it read.

    It answers TARGETS (the targets below), TIMESTAMP (when the selection was taken), and the text
    targets UTF8_STRING, TEXT and STRING, all with the text's UTF-8 bytes: TEXT under the type
    UTF8_STRING, STRING under its own type as the framework's clipboard gives it. Any other target,
    a selection it does not hold, and a request older than the ownership are refused.

    A text of more than maxChunkBytes goes incrementally: the requestor's window is watched, the
    property gets the type INCR with the text's size, and every deletion of the property by the
    requestor is answered by the next chunk of at most maxChunkBytes, and after the last chunk by
    an empty property, which ends the transfer. Several requestors are served at once, each at its
    own pace. A transfer ends early when its requestor's window goes away, or when the requestor
    has not taken a chunk for stallTimeoutMs; it never waits for anyone, so a requestor that stalls
    or leaves holds up nobody else. A transfer keeps the text it started with, also when the
    selection gets a new text or is lost meanwhile.

    Windows, atoms and times are the X protocol's 32-bit values. Nothing here is thread-safe: the
    one thread that owns the X connection uses it. */
class SelectionServer final
{
public:
    using XId = std::uint32_t;

    /** The atoms that requests and answers use, interned on the X connection. */
    struct Atoms
    {
        XId targets = 0;
        XId timestamp = 0;
        XId utf8String = 0;
        XId string = 0;
        XId text = 0;
        XId incr = 0;
        XId atom = 0;
        XId integer = 0;
    };

    /** One SelectionRequest event, as the X server delivered it. */
    struct Request
    {
        XId requestor = 0;
        XId selection = 0;
        XId target = 0;
        XId property = 0;       // 0 (None) from an obsolete requestor: the target is used instead
        std::uint32_t time = 0; // 0 is CurrentTime
    };

    /** The X requests the server makes, carried out by the X connection in the order given. */
    class Connection
    {
    public:
        virtual ~Connection() = default;

        /** ChangeProperty: format 8 or 32, numItems items of that size at data; append adds them
            to the property, otherwise they replace it. */
        virtual void changeProperty (XId window,
                                     XId property,
                                     XId type,
                                     int format,
                                     const void* data,
                                     std::size_t numItems,
                                     bool append) = 0;

        /** SendEvent of a SelectionNotify to the requestor; property 0 (None) refuses. */
        virtual void sendSelectionNotify (XId requestor,
                                          XId selection,
                                          XId target,
                                          XId property,
                                          std::uint32_t time) = 0;

        /** Starts (true) or stops (false) listening to the window's property changes and its
            destruction. The server stops only once no transfer uses the window any more. */
        virtual void watchWindow (XId window, bool watch) = 0;
    };

    SelectionServer (const Atoms& atoms, std::size_t maxChunkBytes, int stallTimeoutMs);

    /** The selection holds the text from the time on (the time of the SetSelectionOwner that took
        it), replacing what it held. */
    void setText (XId selection, std::shared_ptr<const std::string> text, std::uint32_t ownershipTime);

    /** The selection no longer holds a text: another client took it (SelectionClear). Transfers
        under way go on to their end. */
    void clearText (XId selection);

    /** True when the selection holds a text. */
    bool holds (XId selection) const;

    /** Answers a SelectionRequest; nowMs is a monotonic millisecond clock. */
    void handleRequest (const Request& request, Connection& connection, std::int64_t nowMs);

    /** The property of the window was deleted (a PropertyNotify with the state Deleted): the next
        chunk of the transfer into it, if any, goes out. */
    void handlePropertyDeleted (XId window, XId property, Connection& connection, std::int64_t nowMs);

    /** The window was destroyed, or an X request on it failed: its transfers end. */
    void handleWindowGone (XId window, Connection& connection);

    /** Ends the transfers whose requestor has not taken a chunk for stallTimeoutMs. */
    void dropStalledTransfers (Connection& connection, std::int64_t nowMs);

    /** Milliseconds until the next transfer would count as stalled; -1 when there is none. */
    int millisecondsUntilNextDeadline (std::int64_t nowMs) const;

    /** The number of transfers under way. */
    std::size_t getNumTransfers() const noexcept { return transfers.size(); }

    /** The targets that TARGETS lists, in order. */
    std::vector<XId> getTargets() const;

private:
    struct Held
    {
        std::shared_ptr<const std::string> text;
        std::uint32_t since = 0;
    };

    struct Transfer
    {
        std::shared_ptr<const std::string> text;
        XId type = 0;
        std::size_t sent = 0;
        bool allSent = false; // the last chunk went out; the empty property ends it next
        std::int64_t lastActivityMs = 0;
    };

    using TransferKey = std::pair<XId, XId>; // requestor window, property

    void answerWithText (const Request& request,
                         XId property,
                         const Held& held,
                         Connection& connection,
                         std::int64_t nowMs);
    void
        endTransfer (std::map<TransferKey, Transfer>::iterator it, Connection& connection, bool windowExists);
    bool isWatched (XId window) const;

    Atoms atoms;
    std::size_t maxChunkBytes;
    int stallTimeoutMs;
    std::map<XId, Held> held;
    std::map<TransferKey, Transfer> transfers;
};
} // namespace bf::platform
