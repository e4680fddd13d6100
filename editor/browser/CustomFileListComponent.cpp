#include "editor/browser/CustomFileListComponent.h"

namespace bf
{

CustomFileListComponent::CustomFileListComponent (FolderContentsList& listToShow)
    : juce::ListBox ({}, this)
    , juce::DirectoryContentsDisplayComponent (listToShow)
    , contents (listToShow)
    , lastDirectory (listToShow.getDirectory())
{
    setTitle ("Files");
    contents.addChangeListener (this);
}

CustomFileListComponent::~CustomFileListComponent() { contents.removeChangeListener (this); }

void CustomFileListComponent::sendSelectionChangeMessage()
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [] (juce::FileBrowserListener& l) { l.selectionChanged(); });
}

void CustomFileListComponent::sendDoubleClickMessage (const juce::File& file)
{
    if (!contents.getDirectory().exists())
        return;

    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&file] (juce::FileBrowserListener& l) { l.fileDoubleClicked (file); });
}

void CustomFileListComponent::sendMouseClickMessage (const juce::File& file, const juce::MouseEvent& event)
{
    if (!contents.getDirectory().exists())
        return;

    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [&] (juce::FileBrowserListener& l) { l.fileClicked (file, event); });
}

int CustomFileListComponent::getNumSelectedFiles() const { return getNumSelectedRows(); }

juce::File CustomFileListComponent::getSelectedFile (int index) const
{
    return contents.getFile (getSelectedRow (index));
}

void CustomFileListComponent::deselectAllFiles() { deselectAllRows(); }

void CustomFileListComponent::scrollToTop() { getVerticalScrollBar().setCurrentRangeStart (0); }

void CustomFileListComponent::followDirectory()
{
    if (lastDirectory == contents.getDirectory())
        return;

    // Another folder: what was selected belongs to the old one, and so does a file waiting to be
    // selected unless it was asked for in the new folder (a file shown in its folder is asked for
    // right after the folder changed, before the first message of the new folder arrives).
    lastDirectory = contents.getDirectory();
    deselectAllRows();

    if (fileWaitingToBeSelected.getParentDirectory() != lastDirectory)
        fileWaitingToBeSelected = juce::File();
}

void CustomFileListComponent::setSelectedFile (const juce::File& file)
{
    // The folder may have changed (and even been scanned) before its first change message
    // arrived; a selection made now must not be undone by that message.
    followDirectory();

    // While the folder is being scanned the file may not be listed yet: it is kept and selected by
    // the change message of the scan that lists it.
    if (!contents.isStillLoading())
    {
        for (int row = contents.getNumFiles(); --row >= 0;)
        {
            if (contents.getFile (row) != file)
                continue;

            fileWaitingToBeSelected = juce::File();
            updateContent();
            selectRow (row);
            return;
        }
    }

    deselectAllRows();
    fileWaitingToBeSelected = file;
}

void CustomFileListComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    updateContent();

    followDirectory();

    if (fileWaitingToBeSelected != juce::File())
        setSelectedFile (fileWaitingToBeSelected);
}

int CustomFileListComponent::getNumRows() { return contents.getNumFiles(); }

juce::String CustomFileListComponent::getNameForRow (int rowNumber)
{
    return contents.getFile (rowNumber).getFileName();
}

void CustomFileListComponent::paintListBoxItem (int, juce::Graphics&, int, int, bool)
{
    // Each row is an ItemComponent that paints itself.
}

juce::Component* CustomFileListComponent::refreshComponentForRow (int rowNumber,
                                                                  bool isRowSelected,
                                                                  juce::Component* existingComponentToUpdate)
{
    auto* row = dynamic_cast<ItemComponent*> (existingComponentToUpdate);

    if (row == nullptr)
    {
        delete existingComponentToUpdate;
        row = new ItemComponent (*this, contents.getTimeSliceThread());
    }

    FolderContentsList::FileInfo info;
    const bool listed = contents.getFileInfo (rowNumber, info);
    row->update (contents.getDirectory(), listed ? &info : nullptr, rowNumber, isRowSelected);
    return row;
}

void CustomFileListComponent::selectedRowsChanged (int) { sendSelectionChangeMessage(); }

void CustomFileListComponent::deleteKeyPressed (int)
{
    // The browser never deletes files.
}

void CustomFileListComponent::returnKeyPressed (int currentSelectedRow)
{
    sendDoubleClickMessage (contents.getFile (currentSelectedRow));
}

//==============================================================================
CustomFileListComponent::ItemComponent::ItemComponent (CustomFileListComponent& ownerList,
                                                       juce::TimeSliceThread& iconThread)
    : owner (ownerList)
    , thread (iconThread)
{
}

CustomFileListComponent::ItemComponent::~ItemComponent() { thread.removeTimeSliceClient (this); }

void CustomFileListComponent::ItemComponent::paint (juce::Graphics& g)
{
    getLookAndFeel().drawFileBrowserRow (g,
                                         getWidth(),
                                         getHeight(),
                                         file,
                                         file.getFileName(),
                                         &icon,
                                         fileSize,
                                         modTime,
                                         isDirectory,
                                         highlighted,
                                         index,
                                         owner);
}

void CustomFileListComponent::ItemComponent::mouseDown (const juce::MouseEvent& event)
{
    owner.selectRowsBasedOnModifierKeys (index, event.mods, true);
    owner.sendMouseClickMessage (file, event);
}

void CustomFileListComponent::ItemComponent::mouseDoubleClick (const juce::MouseEvent&)
{
    owner.sendDoubleClickMessage (file);
}

void CustomFileListComponent::ItemComponent::update (const juce::File& folder,
                                                     const FolderContentsList::FileInfo* info,
                                                     int newIndex,
                                                     bool nowHighlighted)
{
    thread.removeTimeSliceClient (this);
    cancelPendingUpdate();

    {
        const juce::ScopedLock lock (pendingIconLock);
        pendingIcon = juce::Image();
    }

    if (nowHighlighted != highlighted || newIndex != index)
    {
        index = newIndex;
        highlighted = nowHighlighted;
        repaint();
    }

    juce::File newFile;
    juce::String newSize, newTime;

    if (info != nullptr)
    {
        newFile = folder.getChildFile (info->filename);
        newSize = juce::File::descriptionOfSizeInBytes (info->fileSize);
        newTime = info->modificationTime.formatted ("%d %b '%y %H:%M");
    }

    if (newFile != file || newSize != fileSize || newTime != modTime)
    {
        file = newFile;
        fileSize = newSize;
        modTime = newTime;
        icon = juce::Image();
        isDirectory = info != nullptr && info->isDirectory;
        repaint();
    }

    if (file == juce::File() || icon.isValid() || isDirectory)
        return;

    updateIcon (true);

    if (!icon.isValid())
        thread.addTimeSliceClient (this);
}

int CustomFileListComponent::ItemComponent::useTimeSlice()
{
    // On the browser's thread: the image goes to the message thread, which alone touches the icon
    // that paint reads. update() takes this row off the thread before it changes the file.
    const auto cached = findCachedIcon (file);

    if (cached.isValid())
    {
        {
            const juce::ScopedLock lock (pendingIconLock);
            pendingIcon = cached;
        }

        triggerAsyncUpdate();
    }

    return -1; // one look is enough
}

void CustomFileListComponent::ItemComponent::handleAsyncUpdate()
{
    {
        const juce::ScopedLock lock (pendingIconLock);

        if (pendingIcon.isValid() && icon.isNull())
            icon = pendingIcon;

        pendingIcon = juce::Image();
    }

    repaint();
}

std::unique_ptr<juce::AccessibilityHandler>
    CustomFileListComponent::ItemComponent::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler (*this);
}

juce::Image CustomFileListComponent::ItemComponent::findCachedIcon (const juce::File& fileToShow)
{
    // Only what someone else put into the cache under the framework's key for this file.
    return juce::ImageCache::getFromHashCode ((fileToShow.getFullPathName() + "_iconCacheSalt").hashCode());
}

void CustomFileListComponent::ItemComponent::updateIcon (bool)
{
    if (icon.isValid())
        return;

    const auto cached = findCachedIcon (file);

    if (cached.isValid())
    {
        icon = cached;
        triggerAsyncUpdate();
    }
}

} // namespace bf
