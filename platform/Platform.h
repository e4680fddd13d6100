#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstddef>

/** The few operating-system services the program needs, in one place. */
namespace bf::platform
{
/** The per-user application-data folder: $XDG_CONFIG_HOME when it holds an absolute path,
    otherwise the framework's user application-data folder (~/.config). */
juce::File getUserAppDataFolder();

/** The all-users application-data folder. Linux has none that a user may write, so this is
    $XDG_DATA_HOME when it holds an absolute path, otherwise ~/.local/share. */
juce::File getAllUsersAppDataFolder();

/** A temporary folder private to this user: "quindle-<uid>" inside $TMPDIR (or /tmp when that is
    unset or not absolute), created with mode 0700 and kept at 0700. Returns an empty juce::File,
    meaning "no temporary folder", when the folder cannot be made private: it is a symbolic link,
    not a directory, owned by another user, or cannot be created. */
juce::File getPrivateTempFolder();

/** The system temporary folder: $TMPDIR when it holds an absolute path, otherwise /tmp. */
juce::File getSystemTempFolder();

/** The name of the private temporary folder inside the system temporary folder. */
juce::String getPrivateTempFolderName();

/** True when something (file or folder) exists at the path. */
bool fileExists (const juce::File& file);

/** True when the path (after following symbolic links) names a regular file: not a folder, and not
    a named pipe, socket or device, whose opening may wait for a writer forever. */
bool isRegularFile (const juce::File& file);

/** A millisecond clock for animation pacing. */
juce::uint32 getMillisecondCounter();

/** True when this process owns the window in front. */
bool isForegroundProcess();

/** Makes a typeface from font data held in memory. */
juce::Typeface::Ptr createTypefaceFromMemory (const void* data, std::size_t numBytes);

/** The text after the last '/' or '\\' of a path: the file name of a Linux path and of a Windows
    path stored in an old project alike ("D:\\music\\song.mid" gives "song.mid"); the whole text when
    it holds neither separator. */
juce::String textAfterLastSeparator (const juce::String& path);
} // namespace bf::platform
