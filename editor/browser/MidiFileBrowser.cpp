#include "editor/browser/MidiFileBrowser.h"

#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "platform/Platform.h"

namespace bf
{
namespace
{
/** The path as a file when it is an absolute path of this system; an empty file otherwise (a path
    written on another system, or a name without a folder). */
juce::File fileAt (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

/** The folder of the loaded file while that file exists, else the factory MIDI folder. */
juce::File loadedFileFolder (const QuindleProcessor& processor)
{
    const auto loaded = fileAt (processor.getMidiPath());

    if (loaded != juce::File() && loaded.exists())
        return loaded.getParentDirectory();

    return getFactoryMidiFolder();
}
} // namespace

MidiFileBrowser::MidiFileBrowser (QuindleProcessor& processor, const juce::FileFilter* filter)
    : CustomFileBrowserComponent (kBrowserFlags, processor.getBrowseStartFolder(), filter, nullptr)
    , ownerProcessor (processor)
{
    setFilenameBoxLabel ({});
    filenameBox->addMouseListener (this, false);

    addRoot (getMidiFolder().getChildFile ("Factory MIDI/").getFullPathName());
    addRoot (getMidiFolder().getChildFile ("User MIDI/").getFullPathName());
    addRoot ({}); // the separator
    addRoot (loadedFileFolder (ownerProcessor).getFullPathName());
    addRoot (ownerProcessor.getBrowseStartFolder().getFullPathName());

    resetRecentPaths();
    setRoot (ownerProcessor.getBrowseStartFolder());
}

MidiFileBrowser::~MidiFileBrowser()
{
    filenameBox->removeMouseListener (this);
    roots.clear();
}

void MidiFileBrowser::setFilenameText (const juce::String& text) { filenameBox->setText (text, true); }

juce::TextEditor& MidiFileBrowser::getFilenameBox() { return *filenameBox; }

juce::StringArray MidiFileBrowser::getRootNames() const { return roots.getAllKeys(); }

juce::StringArray MidiFileBrowser::getRootPaths() const { return roots.getAllValues(); }

//==============================================================================
void MidiFileBrowser::mouseDown (const juce::MouseEvent& event)
{
    if (event.eventComponent != filenameBox.get())
        return;

    selectFile (fileAt (ownerProcessor.getMidiPath()));
}

void MidiFileBrowser::setRoot (const juce::File& newRootDirectory)
{
    CustomFileBrowserComponent::setRoot (newRootDirectory);
    ownerProcessor.setLastBrowsedDirectory (newRootDirectory);
}

void MidiFileBrowser::getRoots (juce::StringArray& rootNames, juce::StringArray& rootPaths)
{
    rootNames.addArray (roots.getAllKeys());
    rootPaths.addArray (roots.getAllValues());
}

juce::String MidiFileBrowser::addRoot (const juce::String& path)
{
    const auto name = getRootDisplayName (path);
    roots.set (name, path);
    return name;
}

juce::String MidiFileBrowser::getRootPath (const juce::String& displayName)
{
    const auto& names = roots.getAllKeys();
    const int index = names.indexOf (displayName, true);

    if (index < 0)
        return ownerProcessor.getFactoryMidiFolder().getFullPathName();

    return roots.getAllValues()[index];
}

juce::String MidiFileBrowser::getRootDisplayName (const juce::String& path)
{
    if (path == "/")
        return path;

    // A full path has no trailing separator, so this is the folder's own name ("" for a root).
    const auto folder = fileAt (path);
    return platform::textAfterLastSeparator (folder != juce::File() ? folder.getFullPathName() : path);
}

//==============================================================================
void MidiFileBrowser::fileDoubleClicked (const juce::File& file)
{
    const juce::File clicked (file); // the row that sent it may be refilled meanwhile

    CustomFileBrowserComponent::fileDoubleClicked (clicked);

    if (clicked.isDirectory())
        return;

    // The list only offers files the filter accepts; what the file holds is the loader's concern
    // (a file that cannot be read loads as an empty file, without a message).
    ownerProcessor.loadMidiFile (clicked.getLinkedTarget().getFullPathName());
}

} // namespace bf
