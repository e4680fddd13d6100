#pragma once

#include "tests/ConditionWait.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bf::test
{

// Other X clients of the clipboard, as a user's other programs are: xclip pasting and copying,
// and a requestor driven step by step. Shared by the window tests and the test host.

/** The bytes that another X client pastes, exactly as they arrive: `xclip -o` with the options
    (for example { "-selection", "clipboard", "-t", "TEXT" }), while the message loop keeps
    running (the owner may be this process, answering on its loop). Nothing when xclip fails, or
    when it has not finished within the ceiling (it is then stopped). */
std::optional<std::string> pasteWithXclip (const juce::StringArray& options, int ceilingMs = kWaitCeilingMs);

/** Several xclip processes pasting the clipboard at once, each read on a thread of its own while
    the message loop runs here; one result per paste, nothing for one that failed or had not
    finished within the ceiling (then stopped). */
std::vector<std::optional<std::string>> pasteAtOnce (int count, int ceilingMs = kWaitCeilingMs);

/** Another client copying the text: `xclip -i` in the foreground, which owns the clipboard until
    another client takes it and then ends. Nothing when it cannot start. */
std::unique_ptr<juce::ChildProcess> startOtherClientCopy (const juce::String& text);

/** A client that pastes the CLIPBOARD selection over an X connection of its own, step by step,
    as the inter-client conventions describe it, so that a test can stop in the middle of an
    incremental (INCR) transfer: stall there, or go away.

    Every wait has a ceiling and gives up when it passes; nothing here waits for a fixed time. */
class SelectionRequestor final
{
public:
    /** Connects to the display named by DISPLAY. */
    SelectionRequestor();
    ~SelectionRequestor();

    bool isConnected() const noexcept { return display != nullptr; }

    /** The window that owns CLIPBOARD now (0: none), asked over a connection of its own. */
    static unsigned long getClipboardOwner();

    enum class Answer
    {
        refused,     // the owner answered with no property
        whole,       // the text came in one property
        incremental, // the owner started an INCR transfer
        noAnswer     // nothing came before the ceiling, or no connection
    };

    /** Asks the owner of CLIPBOARD for the target ("UTF8_STRING", "TARGETS", ...) and reads the
        answer's property. A whole text is kept in getReceived(); an INCR answer is read but not
        yet deleted, so the transfer waits for takeChunk. */
    Answer request (const char* target, int timeoutMs);

    /** Deletes the property, which asks the owner for the next chunk, and reads that chunk. False
        when the empty chunk ended the text, or nothing came before the ceiling. */
    bool takeChunk (int timeoutMs);

    /** The whole text: request, then every chunk; nothing when a step failed. */
    std::optional<std::string> readAll (const char* target, int timeoutMs);

    /** Closes the connection: its window goes away, in the middle of a transfer if one runs. */
    void goAway();

    const std::string& getReceived() const noexcept { return received; }
    /** The size an INCR answer announced. */
    std::size_t getAnnouncedSize() const noexcept { return announcedSize; }
    std::size_t getNumChunks() const noexcept { return numChunks; }
    bool isComplete() const noexcept { return complete; }
    /** The name of the type of the last property read ("UTF8_STRING", "ATOM", ...). A TARGETS
        answer (type ATOM) is kept in getReceived() as the atoms' names, blank-separated. */
    const std::string& getTypeName() const noexcept { return typeName; }

private:
    void* display = nullptr;
    unsigned long window = 0;
    unsigned long property = 0;
    unsigned long incrAtom = 0;
    std::string received;
    std::string typeName;
    std::size_t announcedSize = 0;
    std::size_t numChunks = 0;
    bool complete = false;
};
} // namespace bf::test
