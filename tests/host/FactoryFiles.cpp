#include "tests/host/FactoryFiles.h"

#include "tests/host/CommandLine.h"
#include "tests/host/FixtureSong.h"
#include "tests/host/PluginFolders.h"

#include <iostream>

namespace bf::host
{

namespace
{
/** Writes the bytes into a hidden file beside the target and moves it over the target once all of
    them are on disk; a full disk leaves the earlier file as it was. */
bool writeWhole (const juce::File& target, const juce::MemoryBlock& bytes)
{
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile());

        if (!out.openedOk() || !out.write (bytes.getData(), bytes.getSize()))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.getFile().getSize() == (juce::int64) bytes.getSize()
           && temporary.overwriteTargetFileWithTemporary();
}
} // namespace

int runFactoryFilesCommand (const juce::StringArray& args)
{
    if (args.size() > 1)
        return kUsageError;

    const auto folder = args.isEmpty() ? factoryMidiFolder()
                                       : juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

    if (!folder.createDirectory())
    {
        std::cerr << "factory-files: cannot create " << folder.getFullPathName() << std::endl;
        return 1;
    }

    const auto target = folder.getChildFile (kFactoryDemoFileName);
    const auto bytes = makeDemoSong().toFileBytes();

    if (!writeWhole (target, bytes))
    {
        std::cerr << "factory-files: cannot write " << target.getFullPathName() << std::endl;
        return 1;
    }

    std::cout << "Installed the factory MIDI files into " << folder.getFullPathName() << ": "
              << kFactoryDemoFileName << std::endl;
    return 0;
}

} // namespace bf::host
