#include "core/state/InstanceTempFolder.h"

#include "core/state/MidiFiles.h"

#include <atomic>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace bf
{
namespace
{
/** Counts the instance folders this process has made, so that each gets a name of its own. */
std::atomic<juce::uint32> folderCounter{ 0 };

/** Makes a new folder, readable by its owner only, under a name not yet taken inside parent. */
juce::File makeNewSubFolder (const juce::File& parent)
{
    const auto processId = juce::String (static_cast<juce::int64> (::getpid()));

    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        const auto number = folderCounter.fetch_add (1, std::memory_order_relaxed);
        const auto candidate = parent.getChildFile ("instance-" + processId + "-" + juce::String (number));

        // mkdir fails with EEXIST for any entry of that name (a link included): only a folder that
        // this call has just made is ever used.
        if (::mkdir (candidate.getFullPathName().toRawUTF8(), 0700) == 0)
            return candidate;

        if (errno != EEXIST)
            return {};
    }

    return {};
}
} // namespace

InstanceTempFolder::~InstanceTempFolder() { deleteOwnFiles(); }

juce::File InstanceTempFolder::getFolder()
{
    const juce::ScopedLock scope (lock);
    return findOrMakeFolder();
}

juce::File InstanceTempFolder::findOrMakeFolder()
{
    const auto parent = getTempMidiFolder();

    if (parent == juce::File())
        return {};

    if (folder != juce::File() && folder.getParentDirectory() == parent && folder.isDirectory()
        && !folder.isSymbolicLink())
        return folder;

    folder = makeNewSubFolder (parent);
    return folder;
}

juce::File InstanceTempFolder::writeFile (const juce::String& fileName, const void* data, size_t size)
{
    const juce::ScopedLock scope (lock);
    const auto target = writeFileInFolder (findOrMakeFolder(), fileName, data, size);

    if (target != juce::File())
        writtenNames.addIfNotAlreadyThere (fileName);

    return target;
}

juce::File InstanceTempFolder::writeMidiFile (const juce::String& fileName, const juce::MidiFile& midiFile)
{
    const auto bytes = midiFileToBytes (midiFile);
    return writeFile (fileName, bytes.getData(), bytes.getSize());
}

void InstanceTempFolder::deleteFile (const juce::String& fileName)
{
    const juce::ScopedLock scope (lock);

    if (!writtenNames.contains (fileName) || folder == juce::File())
        return;

    const auto file = folder.getChildFile (fileName);

    if (file.existsAsFile() && !file.isSymbolicLink())
        file.deleteFile();

    writtenNames.removeString (fileName);
}

void InstanceTempFolder::deleteOwnFiles()
{
    const juce::ScopedLock scope (lock);

    if (folder == juce::File() || !folder.isDirectory() || folder.isSymbolicLink())
        return;

    for (const auto& name : writtenNames)
    {
        const auto file = folder.getChildFile (name);

        if (file.existsAsFile() && !file.isSymbolicLink())
            file.deleteFile();
    }

    writtenNames.clear();

    // rmdir removes the folder only when it is empty.
    ::rmdir (folder.getFullPathName().toRawUTF8());
}

} // namespace bf
