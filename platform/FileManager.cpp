#include "platform/FileManager.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bf::platform
{
namespace
{
bool isExecutableFile (const juce::String& path)
{
    struct stat info
    {
    };
    const auto* raw = path.toRawUTF8();
    return ::stat (raw, &info) == 0 && S_ISREG (info.st_mode) && ::access (raw, X_OK) == 0;
}

/** Starts the program with one argument in a process of its own session, detached from this one:
    an intermediate child starts it and ends at once, and is reaped here, so the program is never
    a child of this process (no zombie is left when it ends, and nothing waits for it). Between
    fork and exec only async-signal-safe calls are made; everything they need is prepared first. */
bool startDetached (const std::string& program, const std::string& argument)
{
    std::string programCopy (program);
    std::string argumentCopy (argument);
    char* const argv[] = { programCopy.data(), argumentCopy.data(), nullptr };

    const pid_t child = ::fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        ::setsid();
        const pid_t grandchild = ::fork();

        if (grandchild == 0)
        {
            // The host's open files (devices, sockets, project files) stay with the host.
            ::close_range (3, ~0u, 0);
            ::execve (argv[0], argv, environ);
            ::_exit (127);
        }

        ::_exit (grandchild < 0 ? 1 : 0);
    }

    int status = 0;

    while (::waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return false;

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace

juce::File findFileManagerLauncher()
{
    const char* path = std::getenv ("PATH");

    if (path == nullptr)
        return {};

    for (const auto& folder : juce::StringArray::fromTokens (juce::String::fromUTF8 (path), ":", {}))
    {
        if (!folder.startsWithChar ('/'))
            continue;

        const auto candidate = juce::File (folder).getChildFile ("xdg-open");

        if (isExecutableFile (candidate.getFullPathName()))
            return candidate;
    }

    return {};
}

bool revealInFileManager (const juce::File& fileOrFolder)
{
    if (fileOrFolder == juce::File())
        return false;

    auto target = fileOrFolder;

    if (!target.isDirectory())
    {
        target = fileOrFolder.getParentDirectory();

        if (!target.isDirectory())
            return false;
    }

    const auto launcher = findFileManagerLauncher();

    if (launcher == juce::File())
        return false;

    return startDetached (launcher.getFullPathName().toStdString(), target.getFullPathName().toStdString());
}
} // namespace bf::platform
