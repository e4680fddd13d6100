#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

namespace bf
{

/** The temporary folder of one plug-in instance: a sub-folder of its own inside the per-user
    private temporary folder, where the instance writes its files ("tempBinaryMidi.mid",
    "slicedMidi.mid" and the source copy) under their fixed names. Several instances, in one host
    or in several processes of the same user, thus never write the same file: a drag from one
    instance always hands over that instance's own slice, and an instance that ends deletes only
    the files it wrote itself.

    The sub-folder is made on first use (and made again when something has removed it meanwhile),
    always as a new folder: an existing entry of that name is never taken over. The calls may come
    from the message thread and a host's thread at once; none of them is for the audio thread. */
class InstanceTempFolder final
{
public:
    InstanceTempFolder() = default;

    /** Deletes the files written through this object (deleteOwnFiles). */
    ~InstanceTempFolder();

    /** The instance's folder, made when needed; an empty juce::File when there is no private
        temporary folder or no sub-folder could be made. */
    juce::File getFolder();

    /** Writes the bytes as the file of that name in the instance's folder, replacing any file of
        that name, and returns it whether or not writing succeeded. Returns an empty juce::File,
        writing nothing, when there is no folder or the name is not a plain file name. */
    juce::File writeFile (const juce::String& fileName, const void* data, size_t size);

    /** writeFile of the MIDI file's type-1 serialisation. */
    juce::File writeMidiFile (const juce::String& fileName, const juce::MidiFile& midiFile);

    /** Deletes the file of that name in the instance's folder when it was written through this
        object and is still a file; any other name is left alone. */
    void deleteFile (const juce::String& fileName);

    /** Deletes every file written through this object that is still a file in the instance's
        folder, then the folder itself when that leaves it empty. Nothing outside it is touched. */
    void deleteOwnFiles();

private:
    juce::File findOrMakeFolder();

    juce::CriticalSection lock;
    juce::File folder;
    juce::StringArray writtenNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InstanceTempFolder)
};

} // namespace bf
