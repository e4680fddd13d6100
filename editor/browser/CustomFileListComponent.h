#pragma once

#include "editor/browser/FolderContentsList.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{

/** The list of a folder's files in the MIDI file browser: a list box that is its own model, shows
    one row per entry of a FolderContentsList and follows the list's change messages.

    Single clicks select a row and tell the listeners; a double click, or Return on a selected row,
    sends the row's file as a double click. A file asked to be selected while the folder is still
    being scanned is selected as soon as a scan result holds it.

    Rows never ask the system for a file icon: an icon is taken only from the image cache, and the
    look-and-feel draws its own folder and file symbols otherwise. */
class CustomFileListComponent : private juce::ListBoxModel,
                                public juce::ListBox,
                                public juce::DirectoryContentsDisplayComponent,
                                private juce::ChangeListener
{
public:
    explicit CustomFileListComponent (FolderContentsList& listToShow);
    ~CustomFileListComponent() override;

    /** The entries shown. */
    FolderContentsList& getContents() const noexcept { return contents; }

    /** The listeners told of a selection change, a click or a double click on a row's file; clicks
        count only while the shown folder exists. */
    void sendSelectionChangeMessage();
    void sendDoubleClickMessage (const juce::File& file);
    void sendMouseClickMessage (const juce::File& file, const juce::MouseEvent& event);

    int getNumSelectedFiles() const override;
    juce::File getSelectedFile (int index = 0) const override;
    void deselectAllFiles() override;
    void scrollToTop() override;
    void setSelectedFile (const juce::File& file) override;

    /** One row: paints its file through the look-and-feel's drawFileBrowserRow and passes mouse
        clicks to the list. */
    class ItemComponent : public juce::Component, private juce::TimeSliceClient, private juce::AsyncUpdater
    {
    public:
        ItemComponent (CustomFileListComponent& owner, juce::TimeSliceThread& thread);
        ~ItemComponent() override;

        void paint (juce::Graphics& g) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDoubleClick (const juce::MouseEvent& event) override;

        /** Shows the entry (or nothing for nullptr) of the folder at the row index. A file without
            an icon is handed to the time-slice thread once to look for one. */
        void update (const juce::File& folder,
                     const FolderContentsList::FileInfo* info,
                     int newIndex,
                     bool nowHighlighted);

        const juce::File& getFile() const noexcept { return file; }
        const juce::Image& getIcon() const noexcept { return icon; }

    private:
        int useTimeSlice() override;
        void handleAsyncUpdate() override;
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        /** Takes the file's icon from the image cache when it holds one; never makes one. The
            flag is ignored: the cache is the only source. */
        void updateIcon (bool onlyUpdateIfCached);
        static juce::Image findCachedIcon (const juce::File& fileToShow);

        CustomFileListComponent& owner;
        juce::TimeSliceThread& thread;
        juce::File file;
        juce::String fileSize, modTime;
        juce::Image icon;
        juce::CriticalSection pendingIconLock;
        juce::Image pendingIcon; // found on the browser's thread, taken over on the message thread
        int index = 0;
        bool highlighted = false;
        bool isDirectory = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ItemComponent)
    };

private:
    /** Drops the selection when the contents list shows another folder than before. */
    void followDirectory();
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    int getNumRows() override;
    juce::String getNameForRow (int rowNumber) override;
    void paintListBoxItem (int rowNumber,
                           juce::Graphics& g,
                           int width,
                           int height,
                           bool rowIsSelected) override;
    juce::Component* refreshComponentForRow (int rowNumber,
                                             bool isRowSelected,
                                             juce::Component* existingComponentToUpdate) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int currentSelectedRow) override;
    void returnKeyPressed (int currentSelectedRow) override;

    FolderContentsList& contents;
    juce::File lastDirectory;
    juce::File fileWaitingToBeSelected;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomFileListComponent)
};

} // namespace bf
