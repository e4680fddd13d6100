// The owner's side of X11 selection transfers without a display: a small stand-in for the X server
// keeps the properties the owner writes, and requestors written after the inter-client
// conventions read them back, one chunk per deletion, as xclip or a toolkit would.

#include "platform/SelectionServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using bf::platform::SelectionServer;
using XId = SelectionServer::XId;

constexpr XId clipboard = 100;
constexpr XId primary = 1;
constexpr XId unknownTarget = 900;
// The time at which the tests take ownership; requests stamped earlier are refused.
constexpr std::uint32_t ownedSince = 5000;
// A transfer with no activity for this long is dropped, as the stall test below checks.
constexpr int stallTimeoutMs = 30000;

// Fixed ids, so expected properties and target lists can be written out in the tests.
SelectionServer::Atoms testAtoms()
{
    SelectionServer::Atoms atoms;
    atoms.targets = 201;
    atoms.timestamp = 202;
    atoms.utf8String = 203;
    atoms.string = 31;
    atoms.text = 204;
    atoms.incr = 205;
    atoms.atom = 4;
    atoms.integer = 19;
    return atoms;
}

/** The X server as far as the owner's requests go: properties per window, the SelectionNotify
    events sent, and which windows the owner listens to. */
class FakeServer final : public SelectionServer::Connection
{
public:
    // A stored property: its type, its format (bits per item) and its raw bytes.
    struct Property
    {
        XId type = 0;
        int format = 0;
        std::string bytes;
    };

    // One SelectionNotify as sent, kept so its fields can be compared with the request.
    struct Notify
    {
        XId requestor, selection, target, property;
        std::uint32_t time;
    };

    void changeProperty (XId window,
                         XId property,
                         XId type,
                         int format,
                         const void* data,
                         std::size_t numItems,
                         bool append) override
    {
        // The byte count is numItems × format/8; for example, 3 items of format 32 give 12 bytes.
        const std::string added (static_cast<const char*> (data),
                                 numItems * static_cast<std::size_t> (format / 8));
        auto& stored = properties[{ window, property }];

        // Appending to a non-empty property adds the bytes and requires the same type; any other
        // write replaces the whole property.
        if (append && !stored.bytes.empty())
        {
            EXPECT_EQ (stored.type, type);
            stored.bytes += added;
        }
        else
        {
            stored = { type, format, added };
        }

        // Every 8-bit data write that is not an INCR announcement counts as a chunk, including a
        // single whole answer. An empty chunk is logged as "end" so its order against the unwatch
        // calls can be checked.
        if (type != atoms.incr && format == 8)
        {
            chunkSizes.push_back (numItems);

            if (numItems == 0)
                log.push_back ("end " + std::to_string (window) + " " + std::to_string (property));
        }
    }

    void sendSelectionNotify (XId requestor,
                              XId selection,
                              XId target,
                              XId property,
                              std::uint32_t time) override
    {
        notifies.push_back ({ requestor, selection, target, property, time });
    }

    void watchWindow (XId window, bool watch) override
    {
        // watchCalls keeps the full sequence of calls; watched keeps only each window's latest
        // state.
        watchCalls.push_back ({ window, watch });
        watched[window] = watch;
        log.push_back ((watch ? "watch " : "unwatch ") + std::to_string (window));
    }

    /** Reads and deletes a property, as a requestor does. */
    std::optional<Property> take (XId window, XId property)
    {
        const auto it = properties.find ({ window, property });

        // No property means nothing was written, which is how a requestor sees that no answer or
        // chunk came.
        if (it == properties.end())
            return std::nullopt;

        auto taken = it->second;
        properties.erase (it);
        return taken;
    }

    // The server under test is built from these same atoms, so both sides agree on every id.
    SelectionServer::Atoms atoms = testAtoms();
    std::map<std::pair<XId, XId>, Property> properties;
    std::vector<Notify> notifies;
    std::vector<std::size_t> chunkSizes;
    std::vector<std::pair<XId, bool>> watchCalls;
    std::map<XId, bool> watched;
    std::vector<std::string> log; // "end <window> <property>" for empty chunks, "(un)watch <window>"
};

// Deterministic, varied letters, so a chunk that is lost, repeated or out of order changes the
// text. A different seed, such as 'k', gives a different text. The result is shared and const
// because setText takes shared ownership.
std::shared_ptr<const std::string> makeText (std::size_t size, char seed = 'a')
{
    std::string text (size, ' ');

    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char> (seed + static_cast<char> ((i * 7 + i / 13) % 26));

    return std::make_shared<const std::string> (std::move (text));
}

/** One requestor following the conventions: asks for a target into its property, and after an
    INCR answer reads and deletes each chunk until the empty property ends the text. */
struct Requestor
{
    Requestor (XId windowToUse, XId propertyToUse)
        : window (windowToUse)
        , property (propertyToUse)
    {
    }

    XId window;
    XId property;

    SelectionServer::Request request (XId target, XId selection = clipboard, std::uint32_t time = 0) const
    {
        // The field order is requestor, selection, target, property, time. A time of 0 is answered
        // even though it is below ownedSince.
        return { window, selection, target, property, time };
    }

    /** Starts reading after the SelectionNotify: gives the property's type, and for INCR deletes
        it to ask for the first chunk. */
    XId begin (SelectionServer& server, FakeServer& x, std::int64_t now)
    {
        // The answer is read and deleted at once, as a requestor does.
        const auto answer = x.take (window, property);

        if (!answer.has_value())
            return 0;

        // Anything but INCR is the whole text, and the transfer is complete.
        if (answer->type != x.atoms.incr)
        {
            received = answer->bytes;
            done = true;
            return answer->type;
        }

        EXPECT_EQ (answer->format, 32);
        // The INCR property holds one format-32 item, the total size, read here in host byte
        // order.
        std::memcpy (&announcedSize, answer->bytes.data(), sizeof (announcedSize));
        // The fake server raises no events itself, so the requestor reports its own deletion; that
        // deletion is what asks the owner for the first chunk.
        server.handlePropertyDeleted (window, property, x, now);
        return x.atoms.incr;
    }

    /** Reads and deletes one chunk; true while the text goes on. */
    bool step (SelectionServer& server, FakeServer& x, std::int64_t now)
    {
        // A missing property returns false without setting done, so a transfer that stopped
        // sending shows up as unfinished.
        const auto chunk = x.take (window, property);

        if (!chunk.has_value())
            return false;

        chunkType = chunk->type;

        // The empty chunk ends the text; it is not deleted through the server, so no further chunk
        // is asked for.
        if (chunk->bytes.empty())
        {
            done = true;
            return false;
        }

        received += chunk->bytes;
        // Deleting the chunk asks for the next one.
        server.handlePropertyDeleted (window, property, x, now);
        return true;
    }

    std::string received;
    std::uint32_t announcedSize = 0;
    XId chunkType = 0;
    bool done = false;
};

/** Reads a whole text: asks, begins and steps until the end. */
std::string
    readWhole (SelectionServer& server, FakeServer& x, Requestor& requestor, XId target, std::int64_t now = 0)
{
    // Every step uses the same time, so no deadline passes during the read.
    server.handleRequest (requestor.request (target), x, now);
    requestor.begin (server, x, now);

    while (!requestor.done && requestor.step (server, x, now))
    {
    }

    return requestor.received;
}

//==============================================================================
TEST (SelectionServer, TextsUpToOneChunkGoWholeLongerOnesInChunksThatAddUpToTheText)
{
    constexpr std::size_t chunk = 16;

    struct Case
    {
        std::size_t size;
        bool incremental;
        std::size_t chunks;
    };

    // Texts up to the chunk size go in one property. From chunk + 1 on they go by INCR in
    // ceil(size / chunk) chunks, e.g. 10 × 16 + 7 = 167 bytes gives ten full chunks and one of 7,
    // eleven in all. Size 0 is a single empty property, not an INCR transfer.
    const Case cases[] = { { 0, false, 1 },
                           { 1, false, 1 },
                           { chunk - 1, false, 1 },
                           { chunk, false, 1 },
                           { chunk + 1, true, 2 },
                           { 2 * chunk, true, 2 },
                           { 2 * chunk + 1, true, 3 },
                           { 10 * chunk + 7, true, 11 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size " + std::to_string (c.size));
        FakeServer x;
        SelectionServer server (x.atoms, chunk, stallTimeoutMs);
        const auto text = makeText (c.size);
        server.setText (clipboard, text, ownedSince);

        Requestor requestor{ 77, 300 };
        server.handleRequest (requestor.request (x.atoms.utf8String), x, 0);
        ASSERT_EQ (x.notifies.size(), 1u);
        EXPECT_EQ (x.notifies[0].property, 300u);
        EXPECT_EQ (requestor.begin (server, x, 0), c.incremental ? x.atoms.incr : x.atoms.utf8String);

        while (requestor.step (server, x, 0))
        {
        }

        EXPECT_TRUE (requestor.done);
        EXPECT_EQ (requestor.received, *text);
        // A finished transfer leaves nothing behind in the server.
        EXPECT_EQ (server.getNumTransfers(), 0u);

        // Every chunk is at most one chunk long; an incremental text ends with an empty one.
        for (const auto size : x.chunkSizes)
            EXPECT_LE (size, chunk);

        if (c.incremental)
        {
            EXPECT_EQ (requestor.announcedSize, c.size);
            EXPECT_EQ (requestor.chunkType, x.atoms.utf8String);
            // One more than the data chunks, for the empty chunk that ends the text.
            EXPECT_EQ (x.chunkSizes.size(), c.chunks + 1);
            EXPECT_EQ (x.chunkSizes.back(), 0u);
            // The window was watched before the INCR property went out, and let go at the end.
            EXPECT_EQ (x.watchCalls, (std::vector<std::pair<XId, bool>>{ { 77, true }, { 77, false } }));
        }
        else
        {
            EXPECT_EQ (x.chunkSizes.size(), 1u);
            EXPECT_TRUE (x.watchCalls.empty());
        }
    }
}

TEST (SelectionServer, AnswersEachTargetOrRefusesIt)
{
    FakeServer x;
    const auto& a = x.atoms;
    const auto text = makeText (10);

    struct Case
    {
        const char* name;
        SelectionServer::Request request;
        XId answeredProperty; // 0: refused
        XId type;
        int format;
        std::string bytes;
    };

    // Packs the atoms as format-32 items, four bytes each, in the order the TARGETS answer must
    // list them.
    const auto atomBytes = [] (std::vector<XId> atoms)
    { return std::string (reinterpret_cast<const char*> (atoms.data()), atoms.size() * 4); };
    const auto since = ownedSince;

    // TARGETS lists the five targets answered. TIMESTAMP gives the ownership time as INTEGER. TEXT
    // answers as UTF8_STRING, and STRING sends the same bytes under its own type. A request with
    // no property is answered in a property named by its target. A time equal to or after the
    // ownership is served, an earlier one refused. An unknown target or an unheld selection is
    // refused with property 0.
    const Case cases[] = {
        { "TARGETS",
          { 7, clipboard, a.targets, 300, 0 },
          300,
          a.atom,
          32,
          atomBytes ({ a.targets, a.timestamp, a.utf8String, a.string, a.text }) },
        { "TIMESTAMP",
          { 7, clipboard, a.timestamp, 300, 0 },
          300,
          a.integer,
          32,
          std::string (reinterpret_cast<const char*> (&since), 4) },
        { "UTF8_STRING", { 7, clipboard, a.utf8String, 300, 0 }, 300, a.utf8String, 8, *text },
        { "TEXT answers as UTF8_STRING", { 7, clipboard, a.text, 300, 0 }, 300, a.utf8String, 8, *text },
        { "STRING with the same bytes", { 7, clipboard, a.string, 300, 0 }, 300, a.string, 8, *text },
        { "no property: the target names it",
          { 7, clipboard, a.utf8String, 0, 0 },
          a.utf8String,
          a.utf8String,
          8,
          *text },
        { "a request after the ownership",
          { 7, clipboard, a.utf8String, 300, since + 1 },
          300,
          a.utf8String,
          8,
          *text },
        { "a request at the ownership's time",
          { 7, clipboard, a.utf8String, 300, since },
          300,
          a.utf8String,
          8,
          *text },
        { "a request from before the ownership",
          { 7, clipboard, a.utf8String, 300, since - 1 },
          0,
          0,
          0,
          {} },
        { "an unknown target", { 7, clipboard, unknownTarget, 300, 0 }, 0, 0, 0, {} },
        { "a selection not held", { 7, primary, a.utf8String, 300, 0 }, 0, 0, 0, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The reference a stays valid: assignment refills the same member with the same test
        // atoms.
        x = FakeServer();
        // A 1024-byte chunk, so every 10-byte answer goes whole.
        SelectionServer server (x.atoms, 1024, stallTimeoutMs);
        server.setText (clipboard, text, ownedSince);
        server.handleRequest (c.request, x, 0);

        ASSERT_EQ (x.notifies.size(), 1u);
        const auto& notify = x.notifies[0];
        EXPECT_EQ (notify.requestor, c.request.requestor);
        EXPECT_EQ (notify.selection, c.request.selection);
        EXPECT_EQ (notify.target, c.request.target);
        EXPECT_EQ (notify.time, c.request.time);
        EXPECT_EQ (notify.property, c.answeredProperty);

        if (c.answeredProperty == 0)
        {
            // A refusal writes no property at all.
            EXPECT_TRUE (x.properties.empty());
            continue;
        }

        const auto property = x.take (7, c.answeredProperty);
        ASSERT_TRUE (property.has_value());
        EXPECT_EQ (property->type, c.type);
        EXPECT_EQ (property->format, c.format);
        EXPECT_EQ (property->bytes, c.bytes);
    }
}

TEST (SelectionServer, TimesThatWrappedAroundStillCountAsLater)
{
    FakeServer x;
    SelectionServer server (x.atoms, 1024, stallTimeoutMs);
    // Ownership is taken just before the 32-bit time wraps around.
    server.setText (clipboard, makeText (3), 0xfffffff0u);

    // 0x10 − 0xfffffff0 is 0x20 modulo 2^32, so this request counts as 32 later and is answered.
    // 0xffffff00 is 0xf0 earlier, so the next request is refused.
    server.handleRequest ({ 7, clipboard, x.atoms.utf8String, 300, 0x10u }, x, 0);
    server.handleRequest ({ 7, clipboard, x.atoms.utf8String, 301, 0xffffff00u }, x, 0);

    ASSERT_EQ (x.notifies.size(), 2u);
    EXPECT_EQ (x.notifies[0].property, 300u);
    EXPECT_EQ (x.notifies[1].property, 0u);
}

TEST (SelectionServer, SeveralRequestorsInterleavedEachGetTheirWholeText)
{
    // With 64-byte chunks the 1000-byte text takes 16 chunks (15 full, then 40 bytes) and the
    // empty end.
    constexpr std::size_t chunk = 64;
    FakeServer x;
    SelectionServer server (x.atoms, chunk, stallTimeoutMs);
    const auto first = makeText (1000, 'a');
    server.setText (clipboard, first, ownedSince);

    // Two windows, one of which reads into two properties at once.
    std::vector<Requestor> requestors{ { 10, 300 }, { 11, 300 }, { 11, 301 } };

    for (auto& r : requestors)
    {
        server.handleRequest (r.request (x.atoms.utf8String), x, 0);
        EXPECT_EQ (r.begin (server, x, 0), x.atoms.incr);
    }

    EXPECT_EQ (server.getNumTransfers(), 3u);

    // Window 11 is watched once and stays watched while either of its transfers runs.
    EXPECT_EQ (std::count (x.watchCalls.begin(), x.watchCalls.end(), std::make_pair (XId (11), true)), 1);

    // Each takes its chunks at its own pace: the first one step per round, the others three.
    for (int round = 0; !std::all_of (requestors.begin(), requestors.end(), [] (auto& r) { return r.done; });
         ++round)
    {
        // A cap on the rounds, so a transfer that never ends fails the test instead of hanging it.
        ASSERT_LT (round, 100);

        for (std::size_t i = 0; i < requestors.size(); ++i)
        {
            for (std::size_t s = 0; s < (i == 0 ? 1u : 3u) && !requestors[i].done; ++s)
            {
                requestors[i].step (server, x, 0);
            }
        }
    }

    for (const auto& r : requestors)
        EXPECT_EQ (r.received, *first);

    // Window 11 was let go only after the empty chunks that end both of its transfers.
    const auto at = [&x] (const std::string& entry)
    { return std::find (x.log.begin(), x.log.end(), entry) - x.log.begin(); };
    EXPECT_LT (at ("end 11 300"), at ("unwatch 11"));
    EXPECT_LT (at ("end 11 301"), at ("unwatch 11"));
    EXPECT_LT (at ("unwatch 11"), static_cast<std::ptrdiff_t> (x.log.size()));

    EXPECT_EQ (server.getNumTransfers(), 0u);
    EXPECT_FALSE (x.watched[10]);
    EXPECT_FALSE (x.watched[11]);
}

TEST (SelectionServer, ATransferKeepsItsTextWhenTheSelectionChangesOrIsLost)
{
    FakeServer x;
    SelectionServer server (x.atoms, 32, stallTimeoutMs);
    const auto first = makeText (200, 'a');
    const auto second = makeText (150, 'k');
    server.setText (clipboard, first, ownedSince);

    Requestor early{ 10, 300 };
    server.handleRequest (early.request (x.atoms.utf8String), x, 0);
    early.begin (server, x, 0);
    // One chunk is taken before the selection changes, so the transfer is already under way.
    early.step (server, x, 0);

    // A second copy: new requests get the new text, the running transfer the old one.
    server.setText (clipboard, second, ownedSince + 10);
    Requestor late{ 12, 300 };
    EXPECT_EQ (readWhole (server, x, late, x.atoms.utf8String), *second);

    // Another client takes the selection: the transfer still ends, new requests are refused.
    server.clearText (clipboard);
    EXPECT_FALSE (server.holds (clipboard));

    while (early.step (server, x, 0))
    {
    }

    EXPECT_EQ (early.received, *first);

    x.notifies.clear();
    server.handleRequest ({ 13, clipboard, x.atoms.utf8String, 300, 0 }, x, 0);
    ASSERT_EQ (x.notifies.size(), 1u);
    EXPECT_EQ (x.notifies[0].property, 0u);
}

TEST (SelectionServer, ARequestorThatAsksAgainIntoTheSamePropertyStartsOver)
{
    FakeServer x;
    SelectionServer server (x.atoms, 32, stallTimeoutMs);
    const auto text = makeText (100);
    server.setText (clipboard, text, ownedSince);

    Requestor r{ 10, 300 };
    server.handleRequest (r.request (x.atoms.utf8String), x, 0);
    r.begin (server, x, 0);
    r.step (server, x, 0);
    // The next chunk is taken without telling the server, leaving the transfer waiting.
    x.take (10, 300);

    Requestor again{ 10, 300 };
    // A new request into the same window and property replaces the waiting transfer, so none is
    // left once the new read ends.
    EXPECT_EQ (readWhole (server, x, again, x.atoms.utf8String), *text);
    EXPECT_EQ (server.getNumTransfers(), 0u);
}

TEST (SelectionServer, ARequestorThatGoesAwayEndsOnlyItsOwnTransfers)
{
    FakeServer x;
    SelectionServer server (x.atoms, 32, stallTimeoutMs);
    const auto text = makeText (500);
    server.setText (clipboard, text, ownedSince);

    Requestor leaving{ 10, 300 };
    Requestor leavingToo{ 10, 301 };
    Requestor staying{ 11, 300 };

    for (auto* r : { &leaving, &leavingToo, &staying })
    {
        server.handleRequest (r->request (x.atoms.utf8String), x, 0);
        r->begin (server, x, 0);
        r->step (server, x, 0);
    }

    x.watchCalls.clear();
    // Both transfers of window 10 end and window 11's goes on; no unwatch call is made for a
    // window that is gone.
    server.handleWindowGone (10, x);
    EXPECT_EQ (server.getNumTransfers(), 1u);
    // The window is gone: nothing more is asked of it.
    EXPECT_TRUE (x.watchCalls.empty());

    // Its last chunk's deletion (had it come) finds no transfer and sends nothing.
    const auto chunksBefore = x.chunkSizes.size();
    // A deletion for a transfer that no longer exists writes nothing.
    server.handlePropertyDeleted (10, 300, x, 0);
    EXPECT_EQ (x.chunkSizes.size(), chunksBefore);

    while (staying.step (server, x, 0))
    {
    }

    EXPECT_EQ (staying.received, *text);
    EXPECT_EQ (server.getNumTransfers(), 0u);
}

TEST (SelectionServer, AStalledRequestorIsDroppedAfterTheTimeoutWithoutHoldingUpOthers)
{
    FakeServer x;
    SelectionServer server (x.atoms, 32, stallTimeoutMs);
    const auto text = makeText (300);
    server.setText (clipboard, text, ownedSince);
    // -1 means there is no transfer and so no deadline.
    EXPECT_EQ (server.millisecondsUntilNextDeadline (0), -1);

    Requestor stalled{ 10, 300 };
    server.handleRequest (stalled.request (x.atoms.utf8String), x, 1000);
    // The begin at time 1000 sends the first chunk, which sets the deadline to 1000 + 30000.
    stalled.begin (server, x, 1000);
    EXPECT_EQ (server.millisecondsUntilNextDeadline (1000), stallTimeoutMs);

    // Meanwhile another requestor is served completely.
    Requestor other{ 11, 300 };
    EXPECT_EQ (readWhole (server, x, other, x.atoms.utf8String, 5000), *text);

    // Taking a chunk counts as activity and moves the deadline.
    stalled.step (server, x, 2000);
    // The step at 2000 moves the deadline to 32000. Past it, the wait is reported as 0, never
    // negative.
    EXPECT_EQ (server.millisecondsUntilNextDeadline (2000), stallTimeoutMs);
    EXPECT_EQ (server.millisecondsUntilNextDeadline (2000 + stallTimeoutMs + 50), 0);

    // At 31999 the transfer is kept; at exactly 32000 it is dropped, so the deadline itself counts
    // as stalled.
    server.dropStalledTransfers (x, 2000 + stallTimeoutMs - 1);
    EXPECT_EQ (server.getNumTransfers(), 1u);

    x.watchCalls.clear();
    server.dropStalledTransfers (x, 2000 + stallTimeoutMs);
    EXPECT_EQ (server.getNumTransfers(), 0u);
    // Dropping the transfer also stops watching its window.
    EXPECT_EQ (x.watchCalls, (std::vector<std::pair<XId, bool>>{ { 10, false } }));
    EXPECT_EQ (server.millisecondsUntilNextDeadline (2000 + stallTimeoutMs), -1);
}

TEST (SelectionServer, BothSelectionsHoldTheirOwnTextAndOwnership)
{
    FakeServer x;
    SelectionServer server (x.atoms, 1024, stallTimeoutMs);
    server.setText (clipboard, makeText (5, 'a'), 10);
    // Each selection keeps its own text and ownership time.
    server.setText (primary, makeText (5, 'k'), 20);

    server.clearText (primary);
    EXPECT_TRUE (server.holds (clipboard));
    EXPECT_FALSE (server.holds (primary));

    Requestor r{ 7, 300 };
    // makeText is deterministic, so a second call with seed 'a' rebuilds the clipboard's text for
    // comparison.
    EXPECT_EQ (readWhole (server, x, r, x.atoms.utf8String), *makeText (5, 'a'));
}
} // namespace
