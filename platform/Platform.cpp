#include "platform/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace bf::platform
{
namespace
{
/** The folder named by an environment variable, when it is set to an absolute path. */
juce::File folderFromEnvironment (const char* name)
{
    const char* text = std::getenv (name);

    if (text == nullptr || text[0] != '/')
        return {};

    return juce::File (juce::String::fromUTF8 (text));
}

/** Checks that the folder is a real directory (not a link) owned by us and sets its mode to 0700. */
bool makeFolderPrivate (const juce::File& folder)
{
    const int fd =
        ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);

    if (fd < 0)
        return false; // a symbolic link (ELOOP), not a directory (ENOTDIR), or not reachable

    struct stat info
    {
    };
    bool isPrivate = ::fstat (fd, &info) == 0 && S_ISDIR (info.st_mode) && info.st_uid == ::geteuid();

    if (isPrivate && (info.st_mode & 07777) != 0700)
        isPrivate = ::fchmod (fd, 0700) == 0;

    ::close (fd);
    return isPrivate;
}
} // namespace

juce::File getUserAppDataFolder()
{
    auto folder = folderFromEnvironment ("XDG_CONFIG_HOME");

    if (folder != juce::File())
        return folder;

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File getAllUsersAppDataFolder()
{
    auto folder = folderFromEnvironment ("XDG_DATA_HOME");

    if (folder != juce::File())
        return folder;

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::File getSystemTempFolder()
{
    auto folder = folderFromEnvironment ("TMPDIR");
    return folder != juce::File() ? folder : juce::File ("/tmp");
}

juce::String getPrivateTempFolderName()
{
    return "quindle-" + juce::String (static_cast<juce::uint64> (::geteuid()));
}

juce::File getPrivateTempFolder()
{
    const auto folder = getSystemTempFolder().getChildFile (getPrivateTempFolderName());
    const auto path = folder.getFullPathName().toStdString();

    // mkdir never follows a link at the final name: an existing link or file makes it fail with
    // EEXIST, and makeFolderPrivate then refuses it.
    if (::mkdir (path.c_str(), 0700) != 0 && errno != EEXIST)
        return {};

    if (!makeFolderPrivate (folder))
        return {};

    return folder;
}

bool fileExists (const juce::File& file) { return file.exists(); }

bool isRegularFile (const juce::File& file)
{
    struct stat info;
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

juce::uint32 getMillisecondCounter() { return juce::Time::getMillisecondCounter(); }

bool isForegroundProcess() { return juce::Process::isForegroundProcess(); }

juce::Typeface::Ptr createTypefaceFromMemory (const void* data, std::size_t numBytes)
{
    return juce::Typeface::createSystemTypefaceFor (data, numBytes);
}

juce::String textAfterLastSeparator (const juce::String& path)
{
    const int slash = path.lastIndexOfChar ('/');
    const int backslash = path.lastIndexOfChar ('\\');
    return path.substring (std::max (slash, backslash) + 1);
}
} // namespace bf::platform
