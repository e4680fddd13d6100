#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <vector>

namespace bf
{

/** The entries of one folder, scanned on a time-slice thread and kept sorted by name in natural
    order (as the framework's contents list sorts them), for the browser's file list.

    The framework's juce::DirectoryContentsList re-sorts its whole table under its lock for every
    entry it finds, so a folder of 10,000 files takes minutes to list and the message thread waits
    for seconds on that lock. This list reads the folder in short slices, sorts each slice's
    entries on the scanning thread and merges them in, holding its lock only for the merge; the
    message thread only reads the table and receives a change message after every slice.

    It is a juce::DirectoryContentsList by type only, so that the framework's display classes and
    row drawing accept it: the base part never scans and stays empty. Use this class's own
    operations, which hide the base's operations of the same names. */
class FolderContentsList : public juce::DirectoryContentsList
{
public:
    using FileInfo = juce::DirectoryContentsList::FileInfo;

    /** filter: entries it refuses are not listed (nullptr lists everything); not owned. The
        thread must outlive the list. */
    FolderContentsList (const juce::FileFilter* filter, juce::TimeSliceThread& thread);
    ~FolderContentsList() override;

    /** Shows another folder (the old entries are dropped at once) or other kinds of entries; a
        call that changes nothing keeps the current entries. */
    void setDirectory (const juce::File& directory, bool includeDirectories, bool includeFiles);
    const juce::File& getDirectory() const noexcept { return root; }

    /** Drops the entries and scans the folder again. */
    void refresh();
    /** Stops scanning and drops the entries. */
    void clear();
    /** True while a scan has not reached the folder's end. */
    bool isStillLoading() const noexcept { return loading.load(); }

    void setIgnoresHiddenFiles (bool shouldIgnoreHiddenFiles);
    bool ignoresHiddenFiles() const noexcept;

    int getNumFiles() const;
    bool getFileInfo (int index, FileInfo& result) const;
    /** The entry's file, or an empty file for an index out of range. */
    juce::File getFile (int index) const;
    bool contains (const juce::File& file) const;

    /** Entries read in one slice at most, and the time one slice may spend reading. */
    static constexpr int kMaxEntriesPerSlice = 256;
    static constexpr double kMaxReadingMsPerSlice = 4.0;

private:
    /** Reads the next slice on the thread; the list itself cannot be the thread's client, as its
        base already is one privately. */
    class Scanner : public juce::TimeSliceClient
    {
    public:
        explicit Scanner (FolderContentsList& ownerList)
            : owner (ownerList)
        {
        }

        int useTimeSlice() override { return owner.scanNextSlice(); }

    private:
        FolderContentsList& owner;
    };

    void stopScanning();
    void startScanning();
    int scanNextSlice();
    bool isSuitable (const juce::File& file, bool isDirectory) const;

    const juce::FileFilter* fileFilter;
    juce::TimeSliceThread& scanThread;
    Scanner scanner{ *this };

    juce::File root;
    int typeFlags = juce::File::ignoreHiddenFiles | juce::File::findFiles;

    /** Touched only by the scanning thread while a scan runs, and by the message thread after it
        took the scanner off the thread. */
    std::unique_ptr<juce::RangedDirectoryIterator> iterator;
    std::vector<FileInfo> batch;

    juce::CriticalSection entriesLock;
    std::vector<FileInfo> entries; // sorted; guarded by entriesLock
    std::atomic<bool> loading{ false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FolderContentsList)
};

} // namespace bf
