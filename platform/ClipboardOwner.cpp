/*
 * Runs the desktop clipboard from one worker thread that owns an X connection. copy() queues a Job
 * under the mutex, starts the thread on first use, wakes it through an eventfd and waits on the
 * job's future for up to a timeout. The thread takes the whole queue at once, opens a Session when
 * none is open (and again after a lost connection), hands each job to it, handles the X events,
 * then sleeps in poll on the eventfd and the X socket until the next transfer deadline. A Session
 * gets the server's current time through an empty append to its own property, takes CLIPBOARD and
 * PRIMARY with that time, and leaves requests and transfers to SelectionServer, which writes back
 * through the Connection methods. shutdown() stops and joins the thread, and any jobs still queued
 * then fail.
 */
#include "platform/ClipboardOwner.h"

#include "platform/SelectionServer.h"
#include "platform/XcbLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace bf::platform
{
namespace
{
// Monotonic milliseconds: the clock that transfer deadlines and stall checks are measured on, so a
// change of the wall clock cannot move them.
std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
}

/** Why no connection could be made, in the user's words. */
juce::String describeConnectionFailure()
{
    const char* display = std::getenv ("DISPLAY");

    // An unset DISPLAY and an empty one give the same message; otherwise the display's name is
    // quoted.
    if (display == nullptr || display[0] == 0)
        return "No X display is set (DISPLAY is empty).";

    return "The X display \"" + juce::String::fromUTF8 (display) + "\" could not be reached.";
}

/** The header of a ChangeProperty request, with the extra length word of a big request. */
constexpr std::size_t kChangePropertyHeaderBytes = 28;
} // namespace

//==============================================================================
/** One copy waiting for its answer: the text, and the promise that the caller waits on. */
struct ClipboardOwner::Job
{
    // The text is held through a shared pointer, so the caller, the job and both selections can
    // all hold it.
    explicit Job (std::shared_ptr<const std::string> textToCopy)
        : text (std::move (textToCopy))
    {
    }

    /** Gives the caller its answer; later answers are ignored. Only the owner's thread answers. */
    void answer (const juce::Result& result)
    {
        // A promise may be set only once (a second set_value throws std::future_error), so only
        // the first answer counts.
        if (!answered)
        {
            answered = true;
            promise.set_value (result);
        }
    }

    std::shared_ptr<const std::string> text;
    std::promise<juce::Result> promise;
    /** Set by the caller when it stopped waiting: the copy must not happen any more. */
    std::atomic<bool> abandoned{ false };
    // A plain bool, as only the owner's thread touches it; abandoned is atomic because the caller
    // writes it.
    bool answered = false;
};

//==============================================================================
/** The X connection of the owner's thread, with its window, its atoms and the selection server.
    Used only on that thread. */
class ClipboardOwner::Session final : private SelectionServer::Connection
{
public:
    // On any failure the constructor sets error and returns before server is made, so isOpen() is
    // false; the caller must check it.
    Session (const XcbLibrary& library, std::size_t chunkLimitBytes, juce::String& error)
        : x (library)
    {
        int screenNumber = 0;
        // A null display name makes the library use DISPLAY, and screenNumber receives that
        // display's default screen.
        connection = x.connect (nullptr, &screenNumber);

        if (x.connectionHasError (connection) != 0)
        {
            error = describeConnectionFailure();
            return;
        }

        auto roots = x.setupRootsIterator (x.getSetup (connection));

        // Stops on the last screen (rem > 1), so a screen number beyond the count, say 2 with one
        // screen, stays on the first screen.
        for (int i = 0; i < screenNumber && roots.rem > 1; ++i)
            x.screenNext (&roots);

        if (roots.rem == 0 || roots.data == nullptr)
        {
            error = "The X display has no screen.";
            return;
        }

        // An input-only window that is never mapped: the selections' owner, and where the server
        // stamps the times of ownership.
        window = x.generateId (connection);
        const std::uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        x.createWindow (connection,
                        XCB_COPY_FROM_PARENT,
                        window,
                        roots.data->root,
                        0,
                        0,
                        1,
                        1,
                        0,
                        XCB_WINDOW_CLASS_INPUT_ONLY,
                        XCB_COPY_FROM_PARENT,
                        XCB_CW_EVENT_MASK,
                        &eventMask);

        const char* names[] = {
            "CLIPBOARD", "TARGETS", "TIMESTAMP", "UTF8_STRING", "TEXT", "INCR", "QUINDLE_CLIPBOARD_TIME"
        };
        constexpr auto numNames = sizeof (names) / sizeof (names[0]);
        xcb_intern_atom_cookie_t cookies[numNames];

        // Every request goes out before any reply is read, so the seven atoms cost one round trip
        // instead of seven.
        for (std::size_t i = 0; i < numNames; ++i)
            cookies[i] =
                x.internAtom (connection, 0, static_cast<std::uint16_t> (std::strlen (names[i])), names[i]);

        xcb_atom_t interned[numNames] = {};

        for (std::size_t i = 0; i < numNames; ++i)
        {
            if (auto* reply = x.internAtomReply (connection, cookies[i], nullptr))
            {
                interned[i] = reply->atom;
                std::free (reply);
            }
        }

        // A missing reply leaves its atom at 0, which counts as no answer.
        if (x.connectionHasError (connection) != 0
            || std::any_of (std::begin (interned), std::end (interned), [] (auto atom) { return atom == 0; }))
        {
            error = "The X display did not answer.";
            return;
        }

        // The indexes follow the order of names: 0 is CLIPBOARD, 6 the time property, 1 to 5 go to
        // the server.
        clipboard = interned[0];
        timeProperty = interned[6];

        SelectionServer::Atoms atoms;
        atoms.targets = interned[1];
        atoms.timestamp = interned[2];
        atoms.utf8String = interned[3];
        atoms.text = interned[4];
        atoms.incr = interned[5];
        atoms.string = XCB_ATOM_STRING;
        atoms.atom = XCB_ATOM_ATOM;
        atoms.integer = XCB_ATOM_INTEGER;

        // With the BIG-REQUESTS extension (switched on here when the server has it) one request
        // may carry far more than the classic 256 kB.
        const auto maxRequestBytes = static_cast<std::size_t> (x.getMaximumRequestLength (connection)) * 4;
        // The maximum is in 4-byte units. For the classic 65535 units that is 262140 bytes, less
        // the 28-byte header gives 262112, then capped by chunkLimitBytes; a maximum of no more
        // than 56 bytes falls back to 28.
        maxChunkBytes = std::min (chunkLimitBytes,
                                  maxRequestBytes > 2 * kChangePropertyHeaderBytes
                                      ? maxRequestBytes - kChangePropertyHeaderBytes
                                      : kChangePropertyHeaderBytes);
        // Made last: its presence is what isOpen() takes as a finished setup.
        server = std::make_unique<SelectionServer> (atoms, maxChunkBytes, kStallTimeoutMs);
    }

    ~Session() override
    {
        // The waiting job is answered now, so its caller does not sit out the whole timeout.
        failPending ("The clipboard was closed.");

        // Closing the connection destroys the window; the selections it owned then have no owner.
        x.disconnect (connection);
    }

    bool isOpen() const { return server != nullptr && x.connectionHasError (connection) == 0; }
    int getFileDescriptor() const { return x.getFileDescriptor (connection); }
    std::size_t getMaxChunkBytes() const { return maxChunkBytes; }
    int getNumTransfers() const
    {
        return server != nullptr ? static_cast<int> (server->getNumTransfers()) : 0;
    }

    /** Starts a copy: a property appended to with nothing brings back the server's current time
        (a PropertyNotify), which the ownership is then taken with. A copy still waiting for its
        time is given up: only the latest one counts. */
    void begin (std::shared_ptr<Job> job)
    {
        failPending ("A later copy replaced this one.");
        pending = std::move (job);
        // Appending no data changes nothing, yet the server still sends a PropertyNotify (new
        // value) stamped with its time, which handleEvent turns into takeOwnership.
        x.changeProperty (
            connection, XCB_PROP_MODE_APPEND, window, timeProperty, XCB_ATOM_STRING, 8, 0, nullptr);
    }

    // Safe to call with nothing pending; the pointer is cleared either way.
    void failPending (const juce::String& reason)
    {
        if (pending != nullptr)
            pending->answer (juce::Result::fail (reason));

        pending.reset();
    }

    /** Handles every event that has arrived, then sends what that asked for. */
    void handleEvents()
    {
        for (;;)
        {
            while (auto* event = x.pollForEvent (connection))
            {
                handleEvent (*event);
                std::free (event);
            }

            // Stalled transfers are dropped before the flush, so whatever that sends goes out with
            // the rest.
            server->dropStalledTransfers (*this, nowMs());
            x.flush (connection);

            // While a large chunk was being sent, the connection may have read events into its
            // queue; they would not wake the poll that waits on the socket, so they go first.
            auto* queued = x.pollForQueuedEvent (connection);

            // Returns only once no event is left in the connection's queue, so the next poll on
            // the socket cannot miss one.
            if (queued == nullptr)
                return;

            handleEvent (*queued);
            std::free (queued);
        }
    }

    int millisecondsUntilNextDeadline() const { return server->millisecondsUntilNextDeadline (nowMs()); }

private:
    void handleEvent (const xcb_generic_event_t& event)
    {
        // Clearing the top bit, which marks an event sent through SendEvent, handles sent events
        // like the server's own.
        switch (event.response_type & 0x7f)
        {
            case 0:
            {
                // An error: only a window that went away matters, the window of a requestor.
                const auto& error = reinterpret_cast<const xcb_generic_error_t&> (event);

                // A BadWindow error names the window in resource_id; the server then drops
                // whatever it was doing for that window.
                if (error.error_code == XCB_WINDOW)
                    server->handleWindowGone (error.resource_id, *this);

                break;
            }

            case XCB_SELECTION_REQUEST:
            {
                const auto& e = reinterpret_cast<const xcb_selection_request_event_t&> (event);
                server->handleRequest (
                    { e.requestor, e.selection, e.target, e.property, e.time }, *this, nowMs());
                break;
            }

            case XCB_SELECTION_CLEAR:
            {
                // Another client took the selection; a clear that arrives after this process took
                // it again is out of date, which the owner's name on the server tells.
                const auto& e = reinterpret_cast<const xcb_selection_clear_event_t&> (event);

                if (!isOwner (e.selection))
                    server->clearText (e.selection);

                break;
            }

            case XCB_PROPERTY_NOTIFY:
            {
                const auto& e = reinterpret_cast<const xcb_property_notify_event_t&> (event);

                // Only a new value of this window's own time property takes ownership; a deletion,
                // on any window, goes to the server.
                if (e.window == window && e.atom == timeProperty && e.state == XCB_PROPERTY_NEW_VALUE)
                    takeOwnership (e.time);
                else if (e.state == XCB_PROPERTY_DELETE)
                    server->handlePropertyDeleted (e.window, e.atom, *this, nowMs());

                break;
            }

            case XCB_DESTROY_NOTIFY:
            {
                const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&> (event);
                server->handleWindowGone (e.window, *this);
                break;
            }

            default:
                break;
        }
    }

    void takeOwnership (std::uint32_t time)
    {
        // Moved out first, so a second PropertyNotify finds nothing pending and returns.
        auto job = std::move (pending);

        if (job == nullptr)
            return;

        // The caller stopped waiting, so the selections are not taken; the answer only resolves
        // the promise.
        if (job->abandoned)
        {
            job->answer (juce::Result::fail ("The clipboard did not answer in time."));
            return;
        }

        // Both selections get the same server time. The request has no reply, so whether it took
        // effect is asked afterwards.
        x.setSelectionOwner (connection, window, clipboard, time);
        x.setSelectionOwner (connection, window, XCB_ATOM_PRIMARY, time);

        const bool ownsClipboard = isOwner (clipboard);

        if (ownsClipboard)
            server->setText (clipboard, job->text, time);

        if (isOwner (XCB_ATOM_PRIMARY))
            server->setText (XCB_ATOM_PRIMARY, job->text, time);

        // Success depends on CLIPBOARD alone; PRIMARY is set only when it was taken as well.
        job->answer (ownsClipboard ? juce::Result::ok()
                                   : juce::Result::fail ("Another program kept the clipboard."));
    }

    // A round trip to the server; a missing reply counts as not owned.
    bool isOwner (xcb_atom_t selection)
    {
        auto* reply =
            x.getSelectionOwnerReply (connection, x.getSelectionOwner (connection, selection), nullptr);
        const bool owned = reply != nullptr && reply->owner == window;
        std::free (reply);
        return owned;
    }

    //==============================================================================
    void changeProperty (SelectionServer::XId target,
                         SelectionServer::XId property,
                         SelectionServer::XId type,
                         int format,
                         const void* data,
                         std::size_t numItems,
                         bool append) override
    {
        // numItems counts items of format bits, not bytes: with format 32 each item is 4 bytes.
        x.changeProperty (connection,
                          append ? XCB_PROP_MODE_APPEND : XCB_PROP_MODE_REPLACE,
                          target,
                          property,
                          type,
                          static_cast<std::uint8_t> (format),
                          static_cast<std::uint32_t> (numItems),
                          data);
    }

    void sendSelectionNotify (SelectionServer::XId requestor,
                              SelectionServer::XId selection,
                              SelectionServer::XId target,
                              SelectionServer::XId property,
                              std::uint32_t time) override
    {
        // SendEvent takes the event's full 32 bytes.
        union
        {
            xcb_selection_notify_event_t notify;
            char bytes[32];
        } event{};

        // The union starts zeroed, so the bytes beyond the notify structure go out as zeros.
        event.notify.response_type = XCB_SELECTION_NOTIFY;
        event.notify.time = time;
        event.notify.requestor = requestor;
        event.notify.selection = selection;
        event.notify.target = target;
        event.notify.property = property;
        // With no event mask and no propagation, the event goes to the client that created the
        // requestor's window.
        x.sendEvent (connection, 0, requestor, XCB_EVENT_MASK_NO_EVENT, event.bytes);
    }

    void watchWindow (SelectionServer::XId target, bool watch) override
    {
        // Property changes report the requestor's deletions and structure events its
        // DestroyNotify; unwatching sets this client's mask on that window to none.
        const std::uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY
                                         : XCB_EVENT_MASK_NO_EVENT;
        x.changeWindowAttributes (connection, target, XCB_CW_EVENT_MASK, &mask);
    }

    const XcbLibrary& x;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = 0;
    xcb_atom_t timeProperty = 0;
    std::size_t maxChunkBytes = 0;
    std::unique_ptr<SelectionServer> server;
    // At most one job waits for its time; begin() fails the one before.
    std::shared_ptr<Job> pending;
};

//==============================================================================
ClipboardOwner::ClipboardOwner (std::size_t chunkLimit)
    : chunkLimitBytes (chunkLimit)
    , wakeFd (::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

ClipboardOwner::~ClipboardOwner()
{
    // The thread is joined before the eventfd is closed, as it polls and reads that descriptor.
    shutdown();

    if (wakeFd >= 0)
        ::close (wakeFd);
}

juce::Result ClipboardOwner::copy (std::shared_ptr<const std::string> utf8Text, int timeoutMs)
{
    if (XcbLibrary::get() == nullptr)
        return juce::Result::fail ("The X11 client library (libxcb.so.1) could not be loaded.");

    auto job = std::make_shared<Job> (std::move (utf8Text));
    auto answer = job->promise.get_future();
    {
        const std::lock_guard<std::mutex> lock (mutex);

        // Refused after shutdown, or when the eventfd could not be made in the constructor.
        if (stopping || wakeFd < 0)
            return juce::Result::fail ("The clipboard was closed.");

        jobs.push_back (job);

        // The thread starts under the lock, so two first copies cannot start two threads.
        if (!thread.joinable())
            thread = std::thread ([this] { run(); });
    }
    // Written outside the lock; the thread reads the queue only under it.
    wake();

    if (answer.wait_for (std::chrono::milliseconds (timeoutMs)) != std::future_status::ready)
    {
        // The flag stops the job only if takeOwnership has not checked it yet; a job past that
        // check is still copied.
        job->abandoned = true;
        return juce::Result::fail ("The clipboard did not answer in time.");
    }

    return answer.get();
}

// Two steps: under the lock, stopping makes later copies fail and the thread is moved out, so a
// second call, such as the destructor's, has nothing to join.
void ClipboardOwner::shutdown()
{
    std::thread ending;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        stopping = true;
        ending = std::move (thread);
    }

    if (ending.joinable())
    {
        wake();
        ending.join();
    }
}

void ClipboardOwner::wake()
{
    const std::uint64_t one = 1;
    // Adds 1 to the eventfd's counter, which makes it readable; several wakes add up to one
    // wake-up.
    [[maybe_unused]] const auto written = ::write (wakeFd, &one, sizeof (one));
}

void ClipboardOwner::run()
{
    ::pthread_setname_np (::pthread_self(), kThreadName);

    const auto* library = XcbLibrary::get();
    std::unique_ptr<Session> session;

    if (library == nullptr)
        stopping = true; // copy() refuses before the thread starts; this only keeps the loop safe

    while (!stopping)
    {
        // Takes every queued job at once and gives the lock back before any X work.
        std::deque<std::shared_ptr<Job>> arrived;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            arrived.swap (jobs);
        }

        for (auto& job : arrived)
        {
            // A failed connection answers only this job; the next job in the batch tries to
            // connect again.
            if (session == nullptr || !session->isOpen())
            {
                juce::String error;
                session = std::make_unique<Session> (*library, chunkLimitBytes, error);

                if (!session->isOpen())
                {
                    session.reset();
                    job->answer (
                        juce::Result::fail (error.isNotEmpty() ? error : "The X display did not answer."));
                    continue;
                }

                maxChunkBytes = session->getMaxChunkBytes();
            }

            // Within one batch each begin() fails the job before it, so only the last job in the
            // batch can be copied.
            session->begin (job);
        }

        // -1 makes poll wait without a limit, used when no session is open; with one, the next
        // transfer deadline sets it.
        int timeoutMs = -1;
        pollfd descriptors[2] = { { wakeFd, POLLIN, 0 }, { -1, POLLIN, 0 } };

        if (session != nullptr)
        {
            // Events are handled before the sleep, so replies and requests already read are not
            // left waiting for the socket.
            session->handleEvents();

            if (!session->isOpen())
            {
                session->failPending ("The connection to the X display was lost.");
                session.reset();
            }
        }

        if (session != nullptr)
        {
            descriptors[1].fd = session->getFileDescriptor();
            timeoutMs = session->millisecondsUntilNextDeadline();
        }

        numTransfers = session != nullptr ? session->getNumTransfers() : 0;
        ::poll (descriptors, session != nullptr ? 2 : 1, timeoutMs);

        std::uint64_t count = 0;
        // Resets the eventfd's counter so the next poll sleeps again; with the descriptor
        // non-blocking, the read returns at once when nothing was written.
        [[maybe_unused]] const auto wasRead = ::read (wakeFd, &count, sizeof (count));
    }

    // The session is closed on the thread that used it, failing its pending job.
    session.reset();

    const std::lock_guard<std::mutex> lock (mutex);

    // Jobs queued after the loop's last swap are answered here, so no caller waits out its whole
    // timeout.
    for (auto& job : jobs)
        job->answer (juce::Result::fail ("The clipboard was closed."));

    jobs.clear();
}
} // namespace bf::platform
