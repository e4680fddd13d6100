#include "core/state/MidiFiles.h"

#include "core/state/DecimalText.h"
#include "platform/Platform.h"
#include "platform/SafeFiles.h"

namespace bf
{

juce::File getTempMidiFolder() { return platform::getPrivateTempFolder(); }

bool isPlainFileName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;

    for (auto p = name.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return false;
    }

    return true;
}

juce::File
    writeFileInFolder (const juce::File& folder, const juce::String& fileName, const void* data, size_t size)
{
    if (folder == juce::File() || !isPlainFileName (fileName))
        return {};

    const auto target = folder.getChildFile (fileName);

    // Replaced whole: a host may read the file at any moment (the pointer crossing a tile starts a
    // rewrite), and must get the old file or the new one, never a part. These files can be made
    // again at any time, so they are not forced to the disk.
    (void) platform::replaceFileWhole (target, data, size, false);
    return target;
}

juce::File writeTempFile (const juce::String& fileName, const void* data, size_t size)
{
    return writeFileInFolder (getTempMidiFolder(), fileName, data, size);
}

juce::File writeTempMidiFile (const juce::String& fileName, juce::MidiFile midiFile)
{
    const auto bytes = midiFileToBytes (midiFile);
    return writeTempFile (fileName, bytes.getData(), bytes.getSize());
}

juce::String dataStringFromMidiFile (const juce::MidiFile& midiFile, int& numBytes)
{
    const auto bytes = midiFileToBytes (midiFile);
    writeTempFile (kTempBinaryMidiFileName, bytes.getData(), bytes.getSize());
    return dataStringFromBytes (bytes.getData(), bytes.getSize(), numBytes);
}

void deleteTempFile (const juce::File& file)
{
    const auto folder = getTempMidiFolder();

    if (folder == juce::File() || file == juce::File() || file.getParentDirectory() != folder)
        return;

    if (file.existsAsFile())
        file.deleteFile();
}

void deleteOwnTempFiles (const juce::String& sourceCopyPath)
{
    const auto folder = getTempMidiFolder();

    if (folder == juce::File())
        return;

    deleteTempFile (folder.getChildFile (kTempBinaryMidiFileName));
    deleteTempFile (folder.getChildFile (kSlicedMidiFileName));

    if (juce::File::isAbsolutePath (sourceCopyPath))
        deleteTempFile (juce::File (sourceCopyPath));
}

} // namespace bf
