#include "platform/SafeFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace bf::platform
{
namespace
{
juce::Result failureFromErrno (int error)
{
    return juce::Result::fail (juce::String (std::strerror (error)));
}

/** Closes the descriptor when it goes. */
struct ScopedDescriptor
{
    explicit ScopedDescriptor (int fileDescriptor)
        : fd (fileDescriptor)
    {
    }

    ~ScopedDescriptor() { closeNow(); }

    /** Closes the descriptor now; false when closing reported an error (a write that failed late). */
    bool closeNow()
    {
        if (fd < 0)
            return true;

        const auto closed = ::close (fd) == 0;
        fd = -1;
        return closed;
    }

    int fd;

    JUCE_DECLARE_NON_COPYABLE (ScopedDescriptor)
};

/** Counts the hidden files this process has begun, so that two calls at once (a host's thread and
    the message thread) never pick the same name. */
std::atomic<juce::uint32> partialFileCounter{ 0 };

/** Creates a new hidden file in the folder, open for writing, that did not exist before this call
    (another process may be saving into the same folder). Its name is short, so that it can be
    made wherever the final name fits, and does not end in the final name's extension, so that no
    list of the folder's presets or MIDI files shows it. The mode is the usual one for a new file
    (0666 less the process's umask), as a file created in place would have had. */
int createPartialFile (const juce::File& folder, juce::File& created, int& error)
{
    juce::Random random (juce::Time::getHighResolutionTicks() ^ (static_cast<juce::int64> (::getpid()) << 32)
                         ^ partialFileCounter.fetch_add (1, std::memory_order_relaxed));

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto number = static_cast<juce::uint32> (random.nextInt());
        created = folder.getChildFile (kPartialFilePrefix
                                       + juce::String::toHexString (number).paddedLeft ('0', 8) + ".tmp");
        const auto fd = ::open (created.getFullPathName().toRawUTF8(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666);

        if (fd >= 0)
            return fd;

        if (errno != EEXIST)
        {
            error = errno;
            return -1;
        }
    }

    error = EEXIST;
    return -1;
}

/** Writes all the bytes, going on after short writes and interruptions; 0, or the error. */
int writeAll (int fd, const void* data, size_t size)
{
    auto* bytes = static_cast<const char*> (data);

    while (size > 0)
    {
        const auto written = ::write (fd, bytes, size);

        if (written < 0)
        {
            if (errno == EINTR)
                continue;

            return errno;
        }

        // A disk that is full may take nothing without saying why.
        if (written == 0)
            return ENOSPC;

        bytes += written;
        size -= static_cast<size_t> (written);
    }

    return 0;
}
} // namespace

//==============================================================================
FileReadStatus readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& destination)
{
    destination.reset();

    if (file == juce::File())
        return FileReadStatus::missing;

    const auto path = file.getFullPathName().toStdString();

    // A first look at the path, before anything is opened: opening some devices has effects of
    // its own, and opening a named pipe (even without blocking) tells a writer that a reader came.
    struct stat info
    {
    };

    if (::stat (path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::missing : FileReadStatus::unreadable;

    if (!S_ISREG (info.st_mode))
        return FileReadStatus::notRegularFile;

    if (info.st_size > maxBytes)
        return FileReadStatus::tooLarge;

    // The path may have been swapped since: the descriptor is opened without waiting for a writer
    // (a pipe put there meanwhile opens at once), and what counts is what it refers to.
    ScopedDescriptor descriptor (::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

    if (descriptor.fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::missing : FileReadStatus::unreadable;

    if (::fstat (descriptor.fd, &info) != 0)
        return FileReadStatus::unreadable;

    if (!S_ISREG (info.st_mode))
        return FileReadStatus::notRegularFile;

    if (info.st_size > maxBytes)
        return FileReadStatus::tooLarge;

    // Read until the end, but never more than the bound: a file that grows while it is read is
    // refused rather than followed.
    juce::MemoryBlock bytes (static_cast<size_t> (info.st_size) + 1, false);
    size_t used = 0;

    for (;;)
    {
        if (used == bytes.getSize())
        {
            if (static_cast<juce::int64> (used) > maxBytes)
                return FileReadStatus::tooLarge;

            bytes.setSize (std::min (bytes.getSize() * 2, static_cast<size_t> (maxBytes) + 1), false);
        }

        const auto got =
            ::read (descriptor.fd, static_cast<char*> (bytes.getData()) + used, bytes.getSize() - used);

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            return FileReadStatus::unreadable;
        }

        if (got == 0)
            break;

        used += static_cast<size_t> (got);

        if (static_cast<juce::int64> (used) > maxBytes)
            return FileReadStatus::tooLarge;
    }

    bytes.setSize (used, false);
    destination.swapWith (bytes);
    return FileReadStatus::read;
}

juce::String describeFileReadStatus (FileReadStatus status)
{
    switch (status)
    {
        case FileReadStatus::read:
            return "it was read";
        case FileReadStatus::missing:
            return "the file is not there any more";
        case FileReadStatus::notRegularFile:
            return "it is not a regular file";
        case FileReadStatus::tooLarge:
            return "the file is larger than any the plug-in writes";
        case FileReadStatus::unreadable:
            break;
    }

    return "the file cannot be read";
}

//==============================================================================
juce::Result replaceFileWhole (const juce::File& target, const void* data, size_t size, bool syncToDisk)
{
    if (target == juce::File())
        return juce::Result::fail ("no file name");

    const auto folder = target.getParentDirectory();
    juce::File partial;
    int error = 0;
    ScopedDescriptor descriptor (createPartialFile (folder, partial, error));

    if (descriptor.fd < 0)
        return failureFromErrno (error);

    error = writeAll (descriptor.fd, data, size);

    if (error == 0 && syncToDisk && ::fsync (descriptor.fd) != 0)
        error = errno;

    // Some file systems report a failed write only when the file is closed.
    if (!descriptor.closeNow() && error == 0)
        error = errno;

    if (error == 0)
    {
        const auto targetPath = target.getFullPathName().toStdString();

        // An empty folder of the file's name is no file; it makes way as it always has. rmdir
        // never follows a link and leaves a folder that holds anything.
        struct stat info
        {
        };

        if (::lstat (targetPath.c_str(), &info) == 0 && S_ISDIR (info.st_mode))
            ::rmdir (targetPath.c_str());

        // Within one folder a rename replaces the old name in a single step.
        if (std::rename (partial.getFullPathName().toRawUTF8(), targetPath.c_str()) != 0)
            error = errno;
    }

    if (error != 0)
    {
        ::unlink (partial.getFullPathName().toRawUTF8());
        return failureFromErrno (error);
    }

    return juce::Result::ok();
}
} // namespace bf::platform
