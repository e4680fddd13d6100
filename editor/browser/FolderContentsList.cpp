/*
 * Reads a folder on a time-slice thread a few entries at a time and keeps them in one table sorted
 * by natural name order. Each slice sorts its own entries and merges them in under the lock, then
 * sends a change message, so readers see a growing, always sorted table. Changing the folder, the
 * entry kinds or the hidden-file setting stops any scan and empties the table before a new scan
 * starts. All readers take the same lock.
 */
#include "editor/browser/FolderContentsList.h"

#include <algorithm>

namespace bf
{
namespace
{
// Natural order compares digit runs as numbers, so "take2" comes before "take10".
bool comesBefore (const FolderContentsList::FileInfo& a, const FolderContentsList::FileInfo& b)
{
    return a.filename.compareNatural (b.filename) < 0;
}
} // namespace

FolderContentsList::FolderContentsList (const juce::FileFilter* filter, juce::TimeSliceThread& threadToUse)
    : juce::DirectoryContentsList (nullptr, threadToUse)
    , fileFilter (filter)
    , scanThread (threadToUse)
{
}

FolderContentsList::~FolderContentsList() { stopScanning(); }

void FolderContentsList::setDirectory (const juce::File& directory,
                                       bool includeDirectories,
                                       bool includeFiles)
{
    jassert (includeDirectories || includeFiles);

    // Only the find bits are replaced; the hidden-file bit is kept.
    auto newFlags = typeFlags & ~(juce::File::findDirectories | juce::File::findFiles);

    if (includeDirectories)
        newFlags |= juce::File::findDirectories;

    if (includeFiles)
        newFlags |= juce::File::findFiles;

    // A call that changes nothing returns here, keeping the entries and not rescanning.
    if (directory == root && newFlags == typeFlags)
        return;

    if (directory != root)
    {
        // Cleared before root changes, so the old folder's names are never joined with the new
        // root by getFile.
        clear();
        root = directory;
    }

    typeFlags = newFlags;
    refresh();
}

void FolderContentsList::refresh()
{
    clear();
    startScanning();
}

void FolderContentsList::clear()
{
    // The scan must stop first, or a slice in progress could merge old entries into the emptied
    // table.
    stopScanning();

    bool hadEntries = false;

    {
        const juce::ScopedLock lock (entriesLock);
        hadEntries = !entries.empty();
        entries.clear();
    }

    // Clearing an empty table sends nothing, so listeners are not woken for no change.
    if (hadEntries)
        sendChangeMessage();
}

void FolderContentsList::setIgnoresHiddenFiles (bool shouldIgnoreHiddenFiles)
{
    const auto newFlags = shouldIgnoreHiddenFiles ? (typeFlags | juce::File::ignoreHiddenFiles)
                                                  : (typeFlags & ~juce::File::ignoreHiddenFiles);

    if (newFlags == typeFlags)
        return;

    typeFlags = newFlags;
    refresh();
}

bool FolderContentsList::ignoresHiddenFiles() const noexcept
{
    return (typeFlags & juce::File::ignoreHiddenFiles) != 0;
}

int FolderContentsList::getNumFiles() const
{
    const juce::ScopedLock lock (entriesLock);
    return static_cast<int> (entries.size());
}

bool FolderContentsList::getFileInfo (int index, FileInfo& result) const
{
    const juce::ScopedLock lock (entriesLock);

    // Negative indexes and indexes at or past the end return false and leave result untouched.
    if (!juce::isPositiveAndBelow (index, entries.size()))
        return false;

    result = entries[static_cast<size_t> (index)];
    return true;
}

juce::File FolderContentsList::getFile (int index) const
{
    const juce::ScopedLock lock (entriesLock);

    if (!juce::isPositiveAndBelow (index, entries.size()))
        return {};

    return root.getChildFile (entries[static_cast<size_t> (index)].filename);
}

bool FolderContentsList::contains (const juce::File& file) const
{
    const juce::ScopedLock lock (entriesLock);
    return std::any_of (entries.begin(),
                        entries.end(),
                        [this, &file] (const FileInfo& info)
                        { return root.getChildFile (info.filename) == file; });
}

//==============================================================================
void FolderContentsList::stopScanning()
{
    // Waits for a slice in progress; afterwards the thread no longer touches the scan's state.
    scanThread.removeTimeSliceClient (&scanner);
    iterator.reset();
    batch.clear();
    loading = false;
}

void FolderContentsList::startScanning()
{
    // loading is already false here, because refresh cleared first, so the empty folder counts as
    // fully read.
    if (!root.isDirectory())
    {
        // A folder that vanished shows empty.
        sendChangeMessage();
        return;
    }

    // Not recursive: only the folder's own entries, filtered by typeFlags.
    iterator = std::make_unique<juce::RangedDirectoryIterator> (root, false, "*", typeFlags);
    loading = true;
    scanThread.addTimeSliceClient (&scanner);
}

int FolderContentsList::scanNextSlice()
{
    if (iterator == nullptr)
        return -1;

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const juce::RangedDirectoryIterator end;
    batch.clear();

    // A slice ends at the folder's end, after 256 entries, or once reading took over 4 ms.
    for (int read = 0; *iterator != end && read < kMaxEntriesPerSlice; ++read)
    {
        const auto& entry = **iterator;

        if (isSuitable (entry.getFile(), entry.isDirectory()))
        {
            FileInfo info;
            info.filename = entry.getFile().getFileName();
            info.fileSize = entry.getFileSize();
            info.modificationTime = entry.getModificationTime();
            info.creationTime = entry.getCreationTime();
            info.isDirectory = entry.isDirectory();
            info.isReadOnly = entry.isReadOnly();
            batch.push_back (std::move (info));
        }

        ++(*iterator);

        // The time is checked after each entry, so every slice reads at least one.
        if (juce::Time::getMillisecondCounterHiRes() - start > kMaxReadingMsPerSlice)
            break;
    }

    const bool finished = *iterator == end;

    // Sorted here, merged under the lock: readers wait at most for one merge.
    std::sort (batch.begin(), batch.end(), comesBefore);

    {
        const juce::ScopedLock lock (entriesLock);
        const auto middle = static_cast<std::ptrdiff_t> (entries.size());
        entries.insert (entries.end(), batch.begin(), batch.end());
        // Both halves are sorted: old entries [a, c] plus batch [b] merge to [a, b, c].
        std::inplace_merge (entries.begin(), entries.begin() + middle, entries.end(), comesBefore);
    }

    batch.clear();

    // loading is cleared before the message, so listeners see the final slice as finished.
    if (finished)
        loading = false;

    sendChangeMessage();
    // -1 takes the scanner off the thread; 0 asks for the next slice at once.
    return finished ? -1 : 0;
}

bool FolderContentsList::isSuitable (const juce::File& file, bool isDirectory) const
{
    // Without a filter every entry of the requested kinds is listed.
    if (fileFilter == nullptr)
        return true;

    return isDirectory ? fileFilter->isDirectorySuitable (file) : fileFilter->isFileSuitable (file);
}

} // namespace bf
