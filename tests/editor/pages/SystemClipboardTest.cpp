// The platform clipboard that "Report a bug" copies through, against a real X server: texts of
// every size read back byte for byte by other X clients (xclip, and a step-by-step requestor that
// can stall or leave in the middle of an incremental transfer), several at once; another client
// taking the clipboard and a later copy taking it back; a copy without a display failing with its
// reason; the owner ending cleanly in the middle of a transfer; and one owner shared by every
// clipboard object, ending with the last.

#include "PagesTestSupport.h"

#include "editor/views/ViewTestSupport.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardOwner.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace bf::test
{
namespace
{
using bf::platform::ClipboardOwner;

/** Small pieces, so that a text of a few megabytes crosses many of them. */
constexpr std::size_t testChunk = 64 * 1024;
constexpr int answerTimeoutMs = 5000;
constexpr int pasteTimeoutMs = 20000;

/** A text of the size with line breaks and characters of several UTF-8 lengths in it. */
std::string makeText (std::size_t size, int seed = 1)
{
    static const std::string pieces[] = { "<Quindle ", "sliceSize=\"4\"", "\n  ", "é",
                                          "♪",         "\"0 12 255\"",    "→" };
    std::string text;
    juce::Random random (seed);

    while (text.size() < size)
        text += pieces[random.nextInt (7)];

    // Cut back to whole characters: never inside a multi-byte sequence.
    text.resize (size);

    while (!text.empty() && (static_cast<unsigned char> (text.back()) & 0x80) != 0)
        text.pop_back();

    while (text.size() < size)
        text += 'x';

    return text;
}

juce::Result copy (ClipboardOwner& owner, const std::string& text)
{
    return owner.copy (std::make_shared<const std::string> (text), answerTimeoutMs);
}

std::optional<std::string> pasteClipboard (const char* target = "UTF8_STRING")
{
    return pasteWithXclip ({ "-selection", "clipboard", "-t", target }, pasteTimeoutMs);
}

/** Runs the ending here under a watchdog: it must not hang, and if it does, the run ends with a
    failure, since a thread that never returns cannot be taken back. */
void endUnderWatchdog (const char* what, const std::function<void()>& end)
{
    Watchdog watchdog (kWaitCeilingMs,
                       [what]
                       {
                           std::fprintf (stderr, "%s hung\n", what);
                           std::abort();
                       });
    end();
    EXPECT_FALSE (watchdog.stop());
}
} // namespace

//==============================================================================
TEST (SystemClipboard, TextsOfEverySizeReachOtherClientsByteForByte)
{
    ClipboardOwner owner (testChunk);

    struct Case
    {
        std::size_t size;
        bool incremental;
    };

    const Case cases[] = {
        { 1, false },
        { testChunk, false },
        { testChunk + 1, true },
        { 3 * 1024 * 1024 + 17, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size " + std::to_string (c.size));
        const auto text = makeText (c.size, static_cast<int> (c.size));
        ASSERT_TRUE (copy (owner, text).wasOk());
        ASSERT_GE (owner.getMaxChunkBytes(), 1u);
        EXPECT_EQ (owner.getMaxChunkBytes(), testChunk);

        const auto pasted = pasteClipboard();
        ASSERT_TRUE (pasted.has_value());
        EXPECT_EQ (pasted->size(), text.size());
        EXPECT_TRUE (*pasted == text);

        // The primary selection holds the same text, as with the framework's clipboard.
        const auto primary = pasteWithXclip ({ "-selection", "primary" }, pasteTimeoutMs);
        ASSERT_TRUE (primary.has_value());
        EXPECT_TRUE (*primary == text);

        // Read step by step: one piece, or an announced size and pieces of at most a chunk each.
        SelectionRequestor requestor;
        ASSERT_TRUE (requestor.isConnected());
        const auto answer = requestor.request ("UTF8_STRING", pasteTimeoutMs);
        ASSERT_EQ (answer,
                   c.incremental ? SelectionRequestor::Answer::incremental
                                 : SelectionRequestor::Answer::whole);

        if (c.incremental)
        {
            EXPECT_EQ (requestor.getAnnouncedSize(), c.size);

            while (requestor.takeChunk (pasteTimeoutMs))
            {
            }

            EXPECT_EQ (requestor.getNumChunks(), (c.size + testChunk - 1) / testChunk);
        }

        EXPECT_TRUE (requestor.isComplete());
        EXPECT_EQ (requestor.getTypeName(), "UTF8_STRING");
        EXPECT_TRUE (requestor.getReceived() == text);
    }
}

TEST (SystemClipboard, AnswersTheTargetsItListsAndRefusesOthers)
{
    ClipboardOwner owner (testChunk);
    const auto text = makeText (1000);
    ASSERT_TRUE (copy (owner, text).wasOk());

    SelectionRequestor requestor;
    ASSERT_TRUE (requestor.isConnected());
    ASSERT_EQ (requestor.request ("TARGETS", answerTimeoutMs), SelectionRequestor::Answer::whole);
    EXPECT_EQ (requestor.getReceived(), "TARGETS TIMESTAMP UTF8_STRING STRING TEXT");

    struct Case
    {
        const char* target;
        const char* type;
    };

    for (const auto& c :
         { Case{ "UTF8_STRING", "UTF8_STRING" }, Case{ "TEXT", "UTF8_STRING" }, Case{ "STRING", "STRING" } })
    {
        SCOPED_TRACE (c.target);
        const auto read = requestor.readAll (c.target, answerTimeoutMs);
        ASSERT_TRUE (read.has_value());
        EXPECT_TRUE (*read == text);
        EXPECT_EQ (requestor.getTypeName(), c.type);

        const auto pasted = pasteClipboard (c.target);
        ASSERT_TRUE (pasted.has_value());
        EXPECT_TRUE (*pasted == text);
    }

    EXPECT_EQ (requestor.request ("image/png", answerTimeoutMs), SelectionRequestor::Answer::refused);
}

TEST (SystemClipboard, SeveralRequestorsAtOnceWhileOneStallsAndOneLeavesMidTransfer)
{
    ClipboardOwner owner (testChunk);
    const auto text = makeText (3 * 1024 * 1024, 7);
    ASSERT_TRUE (copy (owner, text).wasOk());

    // One requestor takes the announcement and stops there; another takes two chunks and leaves.
    SelectionRequestor stalled;
    SelectionRequestor leaving;
    ASSERT_EQ (stalled.request ("UTF8_STRING", answerTimeoutMs), SelectionRequestor::Answer::incremental);
    ASSERT_EQ (leaving.request ("UTF8_STRING", answerTimeoutMs), SelectionRequestor::Answer::incremental);
    ASSERT_TRUE (leaving.takeChunk (answerTimeoutMs));
    ASSERT_TRUE (leaving.takeChunk (answerTimeoutMs));
    leaving.goAway();

    // The owner drops the transfer of the one that left and keeps the stalled one's.
    EXPECT_TRUE (waitUntil ([&owner] { return owner.getNumTransfers() == 1; }))
        << owner.getNumTransfers() << " transfers";

    // Four pastes at once, all whole, with the stalled transfer still open.
    const auto pastes = pasteAtOnce (4);
    ASSERT_EQ (pastes.size(), 4u);

    for (const auto& pasted : pastes)
    {
        ASSERT_TRUE (pasted.has_value());
        EXPECT_TRUE (*pasted == text);
    }

    const auto xclipped = pasteClipboard();
    ASSERT_TRUE (xclipped.has_value());
    EXPECT_TRUE (*xclipped == text);

    // A new copy is answered while the stalled transfer waits; the stalled requestor, when it
    // goes on, still gets the text it asked for, whole.
    const auto second = makeText (200 * 1024, 8);
    ASSERT_TRUE (copy (owner, second).wasOk());
    EXPECT_TRUE (pasteClipboard() == second);

    while (stalled.takeChunk (pasteTimeoutMs))
    {
    }

    EXPECT_TRUE (stalled.isComplete());
    EXPECT_TRUE (stalled.getReceived() == text);
    EXPECT_TRUE (waitUntil ([&owner] { return owner.getNumTransfers() == 0; }));
}

TEST (SystemClipboard, AnotherClientsCopyTakesTheClipboardAndTheNextCopyTakesItBack)
{
    ClipboardOwner owner (testChunk);
    const auto ours = makeText (300 * 1024, 3);
    ASSERT_TRUE (copy (owner, ours).wasOk());

    // xclip copies and stays in the foreground while it owns the clipboard.
    juce::ChildProcess theirCopy;
    ASSERT_TRUE (theirCopy.start (
        juce::StringArray{ "sh", "-c", "printf 'their text' | exec xclip -quiet -i -selection clipboard" },
        0));
    EXPECT_TRUE (waitUntil ([] { return pasteClipboard() == std::string ("their text"); }));
    EXPECT_TRUE (theirCopy.isRunning());

    // Copying again takes the clipboard back: xclip loses it and ends.
    ASSERT_TRUE (copy (owner, ours).wasOk());
    EXPECT_TRUE (theirCopy.waitForProcessToFinish (10000));
    EXPECT_TRUE (pasteClipboard() == ours);
}

TEST (SystemClipboard, WithoutADisplayTheCopyFailsWithItsReasonAndTheClipboardKeepsItsText)
{
    ClipboardOwner keeper (testChunk);
    ASSERT_TRUE (copy (keeper, "kept").wasOk());

    struct Case
    {
        const char* display;
        const char* reason;
    };

    for (const auto& c : { Case{ nullptr, "No X display is set" },
                           Case{ "", "No X display is set" },
                           Case{ ":4711", "The X display \":4711\" could not be reached." } })
    {
        SCOPED_TRACE (c.display == nullptr ? "unset" : c.display);
        juce::Result result = juce::Result::ok();
        {
            ScopedEnvironmentVariable display ("DISPLAY", c.display);
            ClipboardOwner owner (testChunk);
            result = copy (owner, "lost");
        }

        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
        EXPECT_TRUE (pasteClipboard() == std::string ("kept"));
    }
}

TEST (SystemClipboard, EndingTheOwnerMidTransferReturnsAndLeavesTheClipboardWithoutOwner)
{
    auto owner = std::make_unique<ClipboardOwner> (testChunk);
    ASSERT_TRUE (copy (*owner, makeText (1024 * 1024)).wasOk());
    EXPECT_NE (SelectionRequestor::getClipboardOwner(), 0u);

    SelectionRequestor stalled;
    ASSERT_EQ (stalled.request ("UTF8_STRING", answerTimeoutMs), SelectionRequestor::Answer::incremental);
    ASSERT_TRUE (stalled.takeChunk (answerTimeoutMs));
    EXPECT_TRUE (waitUntil ([&owner] { return owner->getNumTransfers() == 1; }));

    endUnderWatchdog ("ending the clipboard owner", [&owner] { owner.reset(); });

    EXPECT_TRUE (waitUntil ([] { return SelectionRequestor::getClipboardOwner() == 0; }));
    EXPECT_FALSE (stalled.takeChunk (1000));
    EXPECT_FALSE (stalled.isComplete());
}

TEST (SystemClipboard, TheTextStaysWhileAnyClipboardObjectLivesAndGoesWithTheLast)
{
    // As a window's page and its plug-in instance hold one each: the page copies and closes.
    auto instanceHold = std::make_unique<platform::Clipboard>();
    auto pageHold = std::make_unique<platform::Clipboard>();
    const auto text = makeText (2 * 1024 * 1024, 5);
    ASSERT_TRUE (pageHold->copyText (text).wasOk());
    pageHold.reset();

    EXPECT_TRUE (pasteClipboard() == text);
    EXPECT_NE (SelectionRequestor::getClipboardOwner(), 0u);

    endUnderWatchdog ("ending the last clipboard object", [&instanceHold] { instanceHold.reset(); });
    EXPECT_TRUE (waitUntil ([] { return SelectionRequestor::getClipboardOwner() == 0; }, 10000));
}
} // namespace bf::test
