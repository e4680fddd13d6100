/*
 * Answers X selection requests for the texts held per selection, writing each answer into the
 * requestor's property and sending the notify event through a Connection the caller passes in.
 * setText and clearText keep one text per selection with the time it was taken. handleRequest
 * serves TARGETS, TIMESTAMP and three text targets, and sends texts over maxChunkBytes
 * incrementally (INCR), keyed by requestor window and property. Each deletion of that property,
 * passed to handlePropertyDeleted, gets the next chunk. The caller also passes window-gone events
 * and calls dropStalledTransfers when millisecondsUntilNextDeadline comes due; a window stays
 * watched only while it has a transfer.
 */
#include "platform/SelectionServer.h"

#include <algorithm>
#include <limits>

namespace bf::platform
{
namespace
{
/** True when the X time a lies before b; X times wrap around after 2^32 ms, so the difference
    decides. */
bool isEarlier (std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t> (a - b) < 0; }
} // namespace

// A chunk limit of 0 is raised to 1, so that each chunk moves a transfer forward.
SelectionServer::SelectionServer (const Atoms& atomsToUse,
                                  std::size_t maxChunkBytesToUse,
                                  int stallTimeoutMsToUse)
    : atoms (atomsToUse)
    , maxChunkBytes (std::max<std::size_t> (1, maxChunkBytesToUse))
    , stallTimeoutMs (stallTimeoutMsToUse)
{
}

void SelectionServer::setText (XId selection,
                               std::shared_ptr<const std::string> text,
                               std::uint32_t ownershipTime)
{
    // Setting a selection again replaces its text and time; transfers already under way keep their
    // own shared pointer to the old text.
    held[selection] = Held{ std::move (text), ownershipTime };
}

void SelectionServer::clearText (XId selection) { held.erase (selection); }

bool SelectionServer::holds (XId selection) const { return held.count (selection) != 0; }

std::vector<SelectionServer::XId> SelectionServer::getTargets() const
{
    return { atoms.targets, atoms.timestamp, atoms.utf8String, atoms.string, atoms.text };
}

void SelectionServer::handleRequest (const Request& request, Connection& connection, std::int64_t nowMs)
{
    // A request with no property names its target as the property.
    const auto property = request.property != 0 ? request.property : request.target;
    const auto found = held.find (request.selection);
    // A request stamped before the selection was taken is refused; time 0 is always served. With
    // since 0xFFFFFFF0 and a request time of 0x10, the difference 0x20 is positive, so the request
    // is served across the wrap.
    const bool tooOld =
        found != held.end() && request.time != 0 && isEarlier (request.time, found->second.since);

    if (found == held.end() || tooOld || property == 0)
    {
        // Property 0 in the notify tells the requestor that there is no answer.
        connection.sendSelectionNotify (
            request.requestor, request.selection, request.target, 0, request.time);
        return;
    }

    if (request.target == atoms.targets)
    {
        const auto targets = getTargets();
        connection.changeProperty (
            request.requestor, property, atoms.atom, 32, targets.data(), targets.size(), false);
    }
    else if (request.target == atoms.timestamp)
    {
        const std::uint32_t since = found->second.since;
        // The answer is the time the selection was taken, as one 32-bit INTEGER.
        connection.changeProperty (request.requestor, property, atoms.integer, 32, &since, 1, false);
    }
    else if (request.target == atoms.utf8String || request.target == atoms.text
             || request.target == atoms.string)
    {
        answerWithText (request, property, found->second, connection, nowMs);
        return;
    }
    else
    {
        connection.sendSelectionNotify (
            request.requestor, request.selection, request.target, 0, request.time);
        return;
    }

    connection.sendSelectionNotify (
        request.requestor, request.selection, request.target, property, request.time);
}

void SelectionServer::answerWithText (const Request& request,
                                      XId property,
                                      const Held& text,
                                      Connection& connection,
                                      std::int64_t nowMs)
{
    // STRING is answered as STRING, TEXT and UTF8_STRING as UTF8_STRING; the bytes are the same in
    // each case.
    const auto type = request.target == atoms.string ? atoms.string : atoms.utf8String;
    const auto& bytes = *text.text;

    if (bytes.size() <= maxChunkBytes)
    {
        connection.changeProperty (request.requestor, property, type, 8, bytes.data(), bytes.size(), false);
        connection.sendSelectionNotify (
            request.requestor, request.selection, request.target, property, request.time);
        return;
    }

    // A requestor that asks again into the same property starts over.
    const TransferKey key{ request.requestor, property };

    if (const auto earlier = transfers.find (key); earlier != transfers.end())
        transfers.erase (earlier);

    // The window is watched before the INCR property is written, so that its deletion, which
    // asks for the first chunk, is heard.
    if (!isWatched (request.requestor))
        connection.watchWindow (request.requestor, true);

    // Any transfer of this text begins with nothing sent and its stall clock started now.
    transfers[key] = Transfer{ text.text, type, 0, false, nowMs };

    // The INCR property carries the size as one 32-bit value, capped at the largest one it can
    // hold.
    const auto size = static_cast<std::uint32_t> (
        std::min<std::size_t> (bytes.size(), std::numeric_limits<std::uint32_t>::max()));
    connection.changeProperty (request.requestor, property, atoms.incr, 32, &size, 1, false);
    connection.sendSelectionNotify (
        request.requestor, request.selection, request.target, property, request.time);
}

void SelectionServer::handlePropertyDeleted (XId window,
                                             XId property,
                                             Connection& connection,
                                             std::int64_t nowMs)
{
    const auto it = transfers.find ({ window, property });

    if (it == transfers.end())
        return;

    auto& transfer = it->second;
    const auto& bytes = *transfer.text;

    if (transfer.allSent)
    {
        // The empty property tells the requestor that the text is complete.
        connection.changeProperty (window, property, transfer.type, 8, bytes.data(), 0, false);
        endTransfer (it, connection, true);
        return;
    }

    // With 10 bytes and a limit of 4, deletions send 4, 4 and 2 bytes; the deletion after the last
    // chunk writes the empty property.
    const auto count = std::min (maxChunkBytes, bytes.size() - transfer.sent);
    connection.changeProperty (window, property, transfer.type, 8, bytes.data() + transfer.sent, count, true);
    transfer.sent += count;
    transfer.allSent = transfer.sent == bytes.size();
    transfer.lastActivityMs = nowMs;
}

void SelectionServer::handleWindowGone (XId window, Connection& connection)
{
    for (auto it = transfers.begin(); it != transfers.end();)
    {
        // The next position is taken first, because endTransfer erases the current entry.
        const auto next = std::next (it);

        // The window is gone, so it is not unwatched.
        if (it->first.first == window)
            endTransfer (it, connection, false);

        it = next;
    }
}

void SelectionServer::dropStalledTransfers (Connection& connection, std::int64_t nowMs)
{
    for (auto it = transfers.begin(); it != transfers.end();)
    {
        const auto next = std::next (it);

        // With the 30000 ms timeout, a transfer last active at 1000 is dropped at 31000.
        if (nowMs - it->second.lastActivityMs >= stallTimeoutMs)
            endTransfer (it, connection, true);

        it = next;
    }
}

int SelectionServer::millisecondsUntilNextDeadline (std::int64_t nowMs) const
{
    if (transfers.empty())
        return -1;

    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();

    for (const auto& entry : transfers)
        earliest = std::min (earliest, entry.second.lastActivityMs + stallTimeoutMs);

    // 0 means a deadline has already passed; -1 means no transfer waits.
    return static_cast<int> (std::clamp<std::int64_t> (earliest - nowMs, 0, std::numeric_limits<int>::max()));
}

void SelectionServer::endTransfer (std::map<TransferKey, Transfer>::iterator it,
                                   Connection& connection,
                                   bool windowExists)
{
    const auto window = it->first.first;
    transfers.erase (it);

    // The watch ends only when no other transfer of that window remains.
    if (windowExists && !isWatched (window))
        connection.watchWindow (window, false);
}

bool SelectionServer::isWatched (XId window) const
{
    return std::any_of (transfers.begin(),
                        transfers.end(),
                        [window] (const auto& entry) { return entry.first.first == window; });
}
} // namespace bf::platform
