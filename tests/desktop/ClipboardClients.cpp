/*
 * Gives tests X clipboard clients: xclip child processes that paste or copy, and
 * SelectionRequestor, which runs the selection protocol itself over an Xlib connection of its own.
 * The xclip pastes read the child's output on a separate thread while waitUntil keeps the calling
 * thread's message loop turning, so an owner in this same process can still answer.
 * SelectionRequestor keeps one display, one hidden window and one property atom. request starts
 * each conversion and resets the per-transfer state, takeChunk then pulls INCR chunks one at a
 * time, and readAll chains the two. Every wait has a deadline, enforced by waitForEvent.
 */
#include "tests/desktop/ClipboardClients.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <poll.h>
#include <thread>
#include <vector>

namespace bf::test
{
namespace
{
// The class stores its display as void*, which keeps Xlib types out of the header; this turns it
// back.
Display* toDisplay (void* display) { return static_cast<Display*> (display); }

/** Waits for an event of the type for the window that the test accepts. */
template <typename Accept>
bool waitForEvent (Display* display, int type, XEvent& event, int timeoutMs, Accept accept)
{
    // The deadline is fixed once, so time spent on rejected events counts against the timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    for (;;)
    {
        // Queued events are drained first. An event of another type, or one that accept rejects,
        // is consumed and dropped.
        while (XPending (display) > 0)
        {
            XNextEvent (display, &event);

            if (event.type == type && accept (event))
                return true;
        }

        // With a 2000 ms timeout and 1500 ms already spent, left is 500, so poll sleeps for at
        // most 500 ms before the queue is checked again.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (
                              deadline - std::chrono::steady_clock::now())
                              .count();

        if (left <= 0)
            return false;

        // Poll's result is not needed: it only wakes the loop when server data arrives, and the
        // loop re-checks both the queue and the deadline.
        pollfd descriptor{ ConnectionNumber (display), POLLIN, 0 };
        ::poll (&descriptor, 1, static_cast<int> (left));
    }
}

std::string atomName (Display* display, Atom atom)
{
    if (atom == None)
        return "None";

    char* name = XGetAtomName (display, atom);
    // A null name becomes an empty string instead of being passed to std::string.
    std::string text (name != nullptr ? name : "");
    XFree (name);
    return text;
}

/** A property read whole, or nothing when it is missing. */
struct PropertyValue
{
    // None here means the property is missing; exists is set only after a successful read.
    Atom type = None;
    int format = 0;
    std::string bytes;       // format 8
    std::vector<long> longs; // format 32, as Xlib gives them
    bool exists = false;
};

PropertyValue readWholeProperty (Display* display, Window window, Atom property)
{
    PropertyValue value;
    unsigned long numItems = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;

    // A length of LONG_MAX / 4, counted in 32-bit units, asks for the whole property in one read,
    // so bytesAfter is never looked at. Delete is False, so the property stays and callers delete
    // it when the protocol needs that.
    if (XGetWindowProperty (display,
                            window,
                            property,
                            0,
                            LONG_MAX / 4,
                            False,
                            AnyPropertyType,
                            &value.type,
                            &value.format,
                            &numItems,
                            &bytesAfter,
                            &data)
            != Success
        || value.type == None)
    {
        if (data != nullptr)
            XFree (data);

        return value;
    }

    value.exists = true;

    // Any other format, such as 16, gives exists true with both bytes and longs empty.
    if (value.format == 8)
        value.bytes.assign (reinterpret_cast<const char*> (data), numItems);
    else if (value.format == 32)
        value.longs.assign (reinterpret_cast<const long*> (data),
                            reinterpret_cast<const long*> (data) + numItems);

    XFree (data);
    return value;
}
} // namespace

std::optional<std::string> pasteWithXclip (const juce::StringArray& options, int ceilingMs)
{
    juce::ChildProcess xclip;
    // The caller's options follow -o, so it chooses the selection and target.
    juce::StringArray arguments{ "xclip", "-o" };
    arguments.addArray (options);

    if (!xclip.start (arguments, juce::ChildProcess::wantStdOut))
        return std::nullopt;

    // The output is read on a thread of its own while the message loop runs here.
    std::string bytes;
    // The reader stops once readProcessOutput returns zero or less, which happens when xclip ends
    // or is killed; only then is done set.
    std::atomic<bool> done{ false };
    std::thread reader (
        [&]
        {
            char buffer[65536];

            for (int count; (count = xclip.readProcessOutput (buffer, sizeof (buffer))) > 0;)
                bytes.append (buffer, static_cast<size_t> (count));

            done = true;
        });

    const bool finished = waitUntil ([&done] { return done.load(); }, ceilingMs);

    // Killing xclip lets the reader's blocked read return, so the join below cannot hang.
    if (!finished)
        xclip.kill();

    reader.join();

    // Collected output is not enough on its own: xclip must also exit within 5000 ms with code 0.
    if (!finished || !xclip.waitForProcessToFinish (5000) || xclip.getExitCode() != 0)
        return std::nullopt;

    return bytes;
}

std::vector<std::optional<std::string>> pasteAtOnce (int count, int ceilingMs)
{
    // Each Paste lives behind a unique_ptr, so the atomic and the process keep fixed addresses
    // that the reader threads refer to while the vector grows.
    struct Paste
    {
        juce::ChildProcess process;
        std::string bytes;
        std::atomic<bool> done{ false };
        bool started = false;
    };

    std::vector<std::unique_ptr<Paste>> pastes;

    // Every xclip is started before any reader, so the pastes overlap in time.
    for (int i = 0; i < count; ++i)
    {
        pastes.push_back (std::make_unique<Paste>());
        // A failed start is recorded instead of ending the loop; that paste's reader then sets
        // done at once, and its result is nothing.
        pastes.back()->started = pastes.back()->process.start (
            juce::StringArray{ "xclip", "-o", "-selection", "clipboard" }, juce::ChildProcess::wantStdOut);
    }

    std::vector<std::thread> readers;

    for (auto& paste : pastes)
        readers.emplace_back (
            [&paste = *paste]
            {
                char buffer[65536];

                for (int n;
                     paste.started && (n = paste.process.readProcessOutput (buffer, sizeof (buffer))) > 0;)
                    paste.bytes.append (buffer, static_cast<size_t> (n));

                paste.done = true;
            });

    const auto allDone = [&pastes]
    { return std::all_of (pastes.begin(), pastes.end(), [] (auto& p) { return p->done.load(); }); };

    // At the ceiling, every process is killed, including ones that had already finished.
    if (!waitUntil (allDone, ceilingMs))
        for (auto& paste : pastes)
            paste->process.kill();

    for (auto& reader : readers)
        reader.join();

    std::vector<std::optional<std::string>> results;

    for (auto& paste : pastes)
    {
        // Results keep the order in which the processes were started.
        const bool whole = paste->started && paste->process.waitForProcessToFinish (5000)
                           && paste->process.getExitCode() == 0;
        results.push_back (whole ? std::optional<std::string> (paste->bytes) : std::nullopt);
    }

    return results;
}

std::unique_ptr<juce::ChildProcess> startOtherClientCopy (const juce::String& text)
{
    auto process = std::make_unique<juce::ChildProcess>();
    // Single quotes are removed, so the text cannot close the single-quoted shell word. printf
    // '%s' writes it without a trailing newline, and exec makes the child xclip itself, so killing
    // the returned process ends the copy.
    const auto command =
        "printf '%s' '" + text.replace ("'", "") + "' | exec xclip -quiet -i -selection clipboard";

    if (!process->start (juce::StringArray{ "sh", "-c", command }, 0))
        return nullptr;

    return process;
}

//==============================================================================
SelectionRequestor::SelectionRequestor()
{
    // When no display opens, display stays null, and every method except getClipboardOwner then
    // does nothing.
    auto* opened = XOpenDisplay (nullptr);

    if (opened == nullptr)
        return;

    display = opened;
    XSetWindowAttributes attributes{};
    // This mask lets takeChunk receive PropertyNotify events for the window. The 1 by 1 InputOnly
    // window is never mapped.
    attributes.event_mask = PropertyChangeMask;
    window = XCreateWindow (opened,
                            DefaultRootWindow (opened),
                            0,
                            0,
                            1,
                            1,
                            0,
                            CopyFromParent,
                            InputOnly,
                            CopyFromParent,
                            CWEventMask,
                            &attributes);
    property = XInternAtom (opened, "QUINDLE_TEST_PASTE", False);
    incrAtom = XInternAtom (opened, "INCR", False);
    // The flush makes the window and atoms exist on the server before any request names them.
    XFlush (opened);
}

SelectionRequestor::~SelectionRequestor() { goAway(); }

// A separate connection is opened and closed for this query, so it works even when the requestor
// has none. The result is the owner's Window id, with 0 for None.
unsigned long SelectionRequestor::getClipboardOwner()
{
    auto* d = XOpenDisplay (nullptr);

    if (d == nullptr)
        return 0;

    const auto owner = XGetSelectionOwner (d, XInternAtom (d, "CLIPBOARD", False));
    XCloseDisplay (d);
    return owner;
}

void SelectionRequestor::goAway()
{
    if (display != nullptr)
        XCloseDisplay (toDisplay (display));

    // Clearing display makes the destructor skip a second close, and makes later requests give
    // noAnswer. Closing the connection also takes away the window the connection created.
    display = nullptr;
}

SelectionRequestor::Answer SelectionRequestor::request (const char* target, int timeoutMs)
{
    // State is reset before the connection check, so the getters never show a previous answer.
    received.clear();
    typeName.clear();
    announcedSize = 0;
    numChunks = 0;
    complete = false;

    if (display == nullptr)
        return Answer::noAnswer;

    auto* d = toDisplay (display);
    // An old value of the property is deleted, so it cannot be read as this answer.
    XDeleteProperty (d, window, property);
    XConvertSelection (d,
                       XInternAtom (d, "CLIPBOARD", False),
                       XInternAtom (d, target, False),
                       property,
                       window,
                       CurrentTime);
    XFlush (d);

    XEvent event;

    if (!waitForEvent (d,
                       SelectionNotify,
                       event,
                       timeoutMs,
                       [this] (const XEvent& e) { return e.xselection.requestor == window; }))
        return Answer::noAnswer;

    // The owner refuses the target by naming no property in its SelectionNotify.
    if (event.xselection.property == None)
        return Answer::refused;

    const auto value = readWholeProperty (d, window, property);

    // A notify that names the property, where the read then finds none, counts as no answer.
    if (!value.exists)
        return Answer::noAnswer;

    typeName = atomName (d, value.type);

    // The INCR value's first long is the size the owner announces; 0 when the value holds no
    // longs.
    if (value.type == incrAtom)
    {
        // Left in place: deleting it asks for the first chunk (takeChunk).
        announcedSize = value.longs.empty() ? 0 : static_cast<std::size_t> (value.longs[0]);
        return Answer::incremental;
    }

    // A TARGETS answer turns into names joined by blanks, for example "TARGETS UTF8_STRING".
    if (value.format == 32 && value.type == XA_ATOM)
    {
        for (const auto atom : value.longs)
            received += (received.empty() ? "" : " ") + atomName (d, static_cast<Atom> (atom));
    }
    else
    {
        received = value.bytes;
    }

    // Deleting the read property tells the owner the transfer is done.
    XDeleteProperty (d, window, property);
    XFlush (d);
    complete = true;
    return Answer::whole;
}

bool SelectionRequestor::takeChunk (int timeoutMs)
{
    // Stops after the end chunk or a whole answer, and also when request was never called.
    if (display == nullptr || complete)
        return false;

    auto* d = toDisplay (display);
    // Deleting the property is the owner's signal to write the next chunk. The first call asks for
    // the first chunk of the transfer that request left in place.
    XDeleteProperty (d, window, property);
    XFlush (d);

    XEvent event;

    if (!waitForEvent (d,
                       PropertyNotify,
                       event,
                       timeoutMs,
                       [this] (const XEvent& e)
                       {
                           // Only a new value counts; the PropertyDelete event caused by the
                           // deletion above is dropped.
                           return e.xproperty.window == window && e.xproperty.atom == property
                                  && e.xproperty.state == PropertyNewValue;
                       }))
        return false;

    const auto value = readWholeProperty (d, window, property);
    typeName = atomName (d, value.type);

    // A zero-length chunk ends the transfer. A chunk that is not format 8 also has empty bytes and
    // ends it too.
    if (value.bytes.empty())
    {
        // The empty chunk ends the text; the requestor deletes it.
        XDeleteProperty (d, window, property);
        XFlush (d);
        complete = true;
        return false;
    }

    received += value.bytes;
    // Only non-empty chunks are counted.
    ++numChunks;
    return true;
}

std::optional<std::string> SelectionRequestor::readAll (const char* target, int timeoutMs)
{
    const auto answer = request (target, timeoutMs);

    // A timeout during the chunks leaves complete false, so the result is nothing even though
    // getReceived keeps the partial text.
    if (answer == Answer::incremental)
        while (takeChunk (timeoutMs))
        {
        }

    if (!complete)
        return std::nullopt;

    return received;
}
} // namespace bf::test
