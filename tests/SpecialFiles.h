#pragma once

#include <juce_core/juce_core.h>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace bf::test
{

/** Makes a named pipe at the path; false when it cannot. */
inline bool makeFifo (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

/** Opens the pipe's writing end for a moment and closes it again: a reader that waits in open()
    for a writer gets one, then the end of the data, and returns. */
inline void releaseFifoReader (const juce::File& fifo)
{
    const auto fd = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);

    if (fd >= 0)
        ::close (fd);
}

/** Makes a file of the size that holds no data blocks (a sparse file, as truncate makes). */
inline bool makeSparseFile (const juce::File& file, juce::int64 size)
{
    return file.create().wasOk()
           && ::truncate (file.getFullPathName().toRawUTF8(), static_cast<off_t> (size)) == 0;
}

/** A Unix-domain socket bound at the path for the life of the object. */
class BoundSocket
{
public:
    explicit BoundSocket (const juce::File& file)
    {
        const auto path = file.getFullPathName().toStdString();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;

        if (path.size() >= sizeof (address.sun_path))
            return;

        std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
        fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
        bound = fd >= 0 && ::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0;
    }

    ~BoundSocket()
    {
        if (fd >= 0)
            ::close (fd);
    }

    bool bound = false;

private:
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE (BoundSocket)
};

} // namespace bf::test
