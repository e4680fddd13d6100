#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** Reading files that someone else may have made, and writing files that other programs read,
    without ever showing them half a file. */
namespace bf::platform
{
/** What readRegularFile found. */
enum class FileReadStatus
{
    read,           ///< the whole file is in the destination
    missing,        ///< nothing exists at the path (or the path is empty)
    notRegularFile, ///< a folder, named pipe, socket or device: never read
    tooLarge,       ///< more bytes than the bound: not read
    unreadable      ///< the file system refused to open or read it
};

/** Reads the whole file at the path into destination when the path (after following symbolic
    links) names a regular file of at most maxBytes bytes. A folder, named pipe, socket or device
    is refused without reading a byte, and so is a file over the bound; nothing here ever waits
    for a writer. The check is made on the very file that is read (the descriptor opened without
    blocking), so a path swapped for a pipe or a device between the check and the read is refused
    too, and a file that grows past the bound while it is read is refused as too large. The
    destination is left empty unless the file was read. */
FileReadStatus readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& destination);

/** A short text for a user saying why a file was not read ("it is not a regular file", ...). */
juce::String describeFileReadStatus (FileReadStatus status);

/** Replaces the file at target with exactly the bytes, whole: they are written to a new hidden
    file in the same folder, which is then renamed over target in one step. A reader of target
    therefore sees the old file or the new one, never a part of either, and a write that fails
    (a full disk, a name the file system refuses, a folder that cannot be written) leaves the old
    file as it was and removes what it began. An empty folder at target makes way for the file; a
    symbolic link at target is itself replaced, never followed. With syncToDisk the bytes reach the
    disk before the rename, so that a crash right after cannot leave an empty file in place of the
    old one. The result's error message says why a write failed. */
juce::Result replaceFileWhole (const juce::File& target, const void* data, size_t size, bool syncToDisk);

/** The beginning of the name of the hidden files replaceFileWhole writes into. */
inline constexpr const char* kPartialFilePrefix = ".saving-";
} // namespace bf::platform
