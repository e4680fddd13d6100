#include "editor/browser/MidiFileBrowser.h"

#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "platform/Platform.h"
#include "platform/SafeFiles.h"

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
    if (alertWindow != nullptr)
        alertWindow->removeComponentListener (this);

    // Deleting the alert takes it out of the window's child list.
    unreadableFileAlert.reset();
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

    // The list only offers files the filter accepts; whether the file holds MIDI is the loader's
    // concern.
    const auto result = ownerProcessor.loadMidiFile (clicked.getLinkedTarget().getFullPathName());

    if (result == MidiFileReadResult::read)
        return;

    // Nothing was loaded: the line names the loaded file again, and the window says why.
    setFilenameText (ownerProcessor.getMidiFileName());
    showUnreadableFileAlert (getUnreadableFileMessage (clicked, result));
}

juce::String MidiFileBrowser::getUnreadableFileMessage (const juce::File& file, MidiFileReadResult result)
{
    // The name in quotes, cut short with an ellipsis when it is long.
    constexpr int maxLength = 40;
    const auto name = file.getFileName();
    const auto shown = name.length() > maxLength
                           ? name.substring (0, maxLength - 1) + juce::String::charToString (0x2026)
                           : name;

    return "\"" + shown + "\" could not be read as a MIDI file: " + describeUnreadableFile (result)
           + ". The song loaded before stays.";
}

juce::String MidiFileBrowser::describeUnreadableFile (MidiFileReadResult result)
{
    switch (result)
    {
        case MidiFileReadResult::missing:
            return platform::describeFileReadStatus (platform::FileReadStatus::missing);
        case MidiFileReadResult::notRegularFile:
            return platform::describeFileReadStatus (platform::FileReadStatus::notRegularFile);
        case MidiFileReadResult::tooLarge:
            return "it is larger than " + juce::String (kMaxReadableMidiFileBytes / (1024 * 1024)) + " MB";
        case MidiFileReadResult::notMidi:
            return "it is no MIDI file, or a part of it is missing";
        case MidiFileReadResult::read:
        case MidiFileReadResult::unreadable:
            break;
    }

    return platform::describeFileReadStatus (platform::FileReadStatus::unreadable);
}

void MidiFileBrowser::showUnreadableFileAlert (const juce::String& message)
{
    if (alertWindow != nullptr)
        alertWindow->removeComponentListener (this);

    // The alert goes over the whole editor window, as the preset panel's dialogs do.
    juce::Component* window = getParentComponent();

    if (window == nullptr)
        window = this;

    unreadableFileAlert = std::make_unique<AlertComponent> ([] (AlertComponent*) {},
                                                            kUnreadableFileTitle,
                                                            message,
                                                            false,
                                                            juce::String(),
                                                            kUnreadableFileButton,
                                                            juce::String());
    window->addChildComponent (*unreadableFileAlert);
    unreadableFileAlert->setBounds (window->getLocalBounds());
    alertWindow = window;
    window->addComponentListener (this);
    unreadableFileAlert->show();
}

void MidiFileBrowser::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (wasResized && &component == alertWindow.getComponent() && unreadableFileAlert != nullptr)
        unreadableFileAlert->setBounds (component.getLocalBounds());
}

} // namespace bf
