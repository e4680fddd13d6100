// Reading files someone else may have put there (only regular files of a bounded size, never
// waiting for a pipe's writer) and replacing files whole, so that a reader never sees a part.

#include "platform/SafeFiles.h"
#include "SpecialFiles.h"
#include "TestEnvironment.h"
#include "Watchdog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace bf
{
namespace
{
using platform::FileReadStatus;

// Copies the characters without the terminating zero.
juce::MemoryBlock bytesOfText (const char* text) { return { text, std::strlen (text) }; }

/** The bytes as text, for comparing (the framework's comparison of two empty blocks hands memcmp
    null pointers). */
std::string textOf (const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string()
                           : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// One kind of entry for readRegularFile: a label for the trace, how to make it, the size bound
// passed in, the status expected, and the bytes expected afterwards.
struct ReadCase
{
    const char* what;
    /** Makes the entry at the path; false when the machine cannot. */
    std::function<bool (const juce::File&)> make;
    juce::int64 bound;
    FileReadStatus expected;
    juce::MemoryBlock content;
};
} // namespace

TEST (SafeFiles, OnlyRegularFilesWithinTheBoundAreReadAndNothingWaits)
{
    const auto folder = test::makeFreshFolder ("read-regular");
    // Creates the file first and fills it only when there is text, so the empty case still leaves
    // an existing file of zero bytes.
    const auto text = [] (const char* content)
    {
        // (The framework deletes a file it is asked to fill with no bytes.)
        return [content] (const juce::File& f) {
            return f.create().wasOk()
                   && (*content == 0 || f.replaceWithData (content, std::strlen (content)));
        };
    };
    // Makes the entry a symbolic link to the given target, replacing whatever is there.
    const auto linkTo = [] (const char* target)
    { return [target] (const juce::File& f) { return juce::File (target).createSymbolicLink (f, true); }; };

    // The bound is inclusive: 5 bytes read under a bound of 5, while 6 bytes give tooLarge. The
    // sparse file of 2^33 bytes takes little disk yet still exceeds its bound by one byte. Links
    // are followed to a regular file, but not to devices. Folders, device links and pipes all give
    // notRegularFile, and nothing at the path or a dangling link gives missing.
    const std::vector<ReadCase> cases = {
        { "a file under the bound", text ("hello"), 100, FileReadStatus::read, bytesOfText ("hello") },
        { "a file of exactly the bound", text ("12345"), 5, FileReadStatus::read, bytesOfText ("12345") },
        { "a file one byte over the bound", text ("123456"), 5, FileReadStatus::tooLarge, {} },
        { "an empty file", text (""), 5, FileReadStatus::read, {} },
        { "a link to a regular file",
          [folder] (const juce::File& f)
          {
              const auto target = folder.getChildFile ("target.txt");
              return target.replaceWithText ("linked") && target.createSymbolicLink (f, true);
          },
          100,
          FileReadStatus::read,
          bytesOfText ("linked") },
        { "a sparse file just over the bound",
          [] (const juce::File& f) { return test::makeSparseFile (f, (juce::int64) 1 << 33); },
          ((juce::int64) 1 << 33) - 1,
          FileReadStatus::tooLarge,
          {} },
        { "nothing there", [] (const juce::File&) { return true; }, 100, FileReadStatus::missing, {} },
        { "a dangling link", linkTo ("/nonexistent/quindle-target"), 100, FileReadStatus::missing, {} },
        { "a folder",
          [] (const juce::File& f) { return f.createDirectory().wasOk(); },
          100,
          FileReadStatus::notRegularFile,
          {} },
        { "a link to /dev/zero", linkTo ("/dev/zero"), 100, FileReadStatus::notRegularFile, {} },
        { "a link to /dev/urandom", linkTo ("/dev/urandom"), 100, FileReadStatus::notRegularFile, {} },
        { "/dev/null's link", linkTo ("/dev/null"), 100, FileReadStatus::notRegularFile, {} },
        { "a named pipe", test::makeFifo, 100, FileReadStatus::notRegularFile, {} },
    };

    // Gives every case its own entry name in the shared folder.
    int index = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = folder.getChildFile ("entry-" + juce::String (index++));
        // A case whose entry cannot be made stops the test.
        ASSERT_TRUE (c.make (file));

        // Filled with stale bytes so the check below shows the block is replaced on every outcome:
        // a refused read must leave it empty, not holding "left over".
        juce::MemoryBlock bytes ("left over", 9);
        FileReadStatus status;
        // If the read blocks, for example on a pipe with no writer, the watchdog frees it after
        // its timeout; stop() then returns true.
        test::Watchdog watchdog (10000, [file] { test::releaseFifoReader (file); });
        status = platform::readRegularFile (file, c.bound, bytes);
        EXPECT_FALSE (watchdog.stop()) << "the read waited";

        EXPECT_EQ (status, c.expected);
        EXPECT_EQ (textOf (bytes), textOf (c.content)) << "only a file that was read leaves bytes";
    }
}

TEST (SafeFiles, ASocketIsNeverRead)
{
    // A socket's path must be short: it goes into a fresh folder of its own.
    const auto file = test::makeFreshFolder ("s").getChildFile ("s.qdl");
    const test::BoundSocket socket (file);

    if (!socket.bound)
        GTEST_SKIP() << "no socket can be bound at " << file.getFullPathName();

    juce::MemoryBlock bytes;
    // No action is given; the watchdog here only reports whether the read waited.
    test::Watchdog watchdog (10000, {});
    EXPECT_EQ (platform::readRegularFile (file, 100, bytes), FileReadStatus::notRegularFile);
    EXPECT_FALSE (watchdog.stop());
    EXPECT_EQ (bytes.getSize(), 0u);
}

TEST (SafeFiles, EveryStatusHasAUsersText)
{
    juce::StringArray texts;

    // addIfNotAlreadyThere drops duplicates, so a count of 5 means each of the five statuses has
    // its own text.
    for (auto status : { FileReadStatus::read,
                         FileReadStatus::missing,
                         FileReadStatus::notRegularFile,
                         FileReadStatus::tooLarge,
                         FileReadStatus::unreadable })
        texts.addIfNotAlreadyThere (platform::describeFileReadStatus (status));

    EXPECT_EQ (texts.size(), 5) << texts.joinIntoString (" | ");
}

//==============================================================================
namespace
{
/** The names of everything directly in the folder, hidden files included, sorted. */
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    // Not recursive, with the "*" pattern, so hidden entries are listed too.
    for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());

    // A case-sensitive sort gives a stable order, so two listings compare equal exactly when they
    // hold the same names.
    names.sort (false);
    return names;
}
} // namespace

struct FailedWriteCase
{
    const char* what;
    std::function<juce::File (const juce::File& folder)> target;
};

TEST (SafeFiles, AWriteThatFailsLeavesTheOldFileAndNothingBegun)
{
    // Three targets that must fail: a 300-character name, longer than a file name may be; a folder
    // holding a file, which cannot be removed to make way; and a parent folder that does not
    // exist.
    const std::vector<FailedWriteCase> cases = {
        { "a name longer than a file name may be",
          [] (const juce::File& folder)
          { return folder.getChildFile (juce::String::repeatedString ("n", 300)); } },
        { "a folder of that name holding a file",
          [] (const juce::File& folder)
          {
              const auto target = folder.getChildFile ("taken");
              target.getChildFile ("inside").create();
              return target;
          } },
        { "a folder that does not exist",
          [] (const juce::File& folder) { return folder.getChildFile ("missing/file"); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = test::makeFreshFolder ("failed-write");
        const auto target = c.target (folder);
        // The listing taken before the write must match the one after, so no temporary file may be
        // left behind by the failure.
        const auto before = namesIn (folder);

        const auto result = platform::replaceFileWhole (target, "new", 3, true);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty());
        EXPECT_EQ (namesIn (folder), before);
    }
}

TEST (SafeFiles, ALinkOrAnEmptyFolderInTheWayIsReplacedAndItsTargetLeftAlone)
{
    const auto folder = test::makeFreshFolder ("replace");
    const auto elsewhere = test::makeFreshFolder ("elsewhere").getChildFile ("kept.txt");
    ASSERT_TRUE (elsewhere.replaceWithText ("kept"));

    const auto link = folder.getChildFile ("link.mid");
    ASSERT_TRUE (elsewhere.createSymbolicLink (link, true));
    const auto emptyFolder = folder.getChildFile ("folder.mid");
    ASSERT_TRUE (emptyFolder.createDirectory());

    // A link at the name is replaced by a regular file and its target keeps "kept"; an empty
    // folder at the name is replaced too.
    for (const auto& target : { link, emptyFolder })
    {
        SCOPED_TRACE (target.getFileName());
        ASSERT_TRUE (platform::replaceFileWhole (target, "new", 3, false).wasOk());
        EXPECT_FALSE (target.isSymbolicLink());
        EXPECT_EQ (target.loadFileAsString(), "new");
    }

    EXPECT_EQ (elsewhere.loadFileAsString(), "kept");
}

TEST (SafeFiles, ANewFileGetsTheUsualMode)
{
    const auto file = test::makeFreshFolder ("mode").getChildFile ("file.mid");
    ASSERT_TRUE (platform::replaceFileWhole (file, "x", 1, false).wasOk());

    // umask(0) returns the current mask while clearing it, and the next call puts the mask back.
    const auto mask = ::umask (0);
    ::umask (mask);
    struct stat info
    {
    };
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &info), 0);
    // With a mask of 022, for example, a new file must be 0644.
    EXPECT_EQ (info.st_mode & 0777, 0666u & ~mask);
}

} // namespace bf
