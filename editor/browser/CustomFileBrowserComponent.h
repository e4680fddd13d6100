#pragma once

#include "editor/browser/FolderContentsList.h"
#include "editor/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{

/** A file browser: a drop-down of named folders with a go-up button, the list of the shown folder's
    files and sub-folders, and a file-name line below.

    It behaves as juce::FileBrowserComponent, with these differences: the folders of the drop-down
    are registered by the derived class (addRoot, getRootPath, getRootDisplayName) and listed under
    display names, not full paths; the drop-down cannot be typed into; a single click only
    highlights a row and the file-name line follows a double click; the file-name line is
    multi-line with word wrap and keeps its own text colour; the go-up button and the layout are
    the browser's own and not the look-and-feel's.

    Folders are scanned on the browser's own thread ("JUCE FileBrowser") by a FolderContentsList;
    the message thread only takes the results. The display is always a CustomFileListComponent: the
    tree-view flag is not offered. Every 2 s the browser checks whether the process came to the front and then
    rescans the shown folder. */
class CustomFileBrowserComponent : public juce::Component,
                                   private juce::FileBrowserListener,
                                   private juce::FileFilter,
                                   private juce::Timer
{
public:
    /** flags: juce::FileBrowserComponent::FileChooserFlags. An empty initialFileOrDirectory
        starts in the working folder, an existing folder is shown, anything else is taken as a file
        whose folder is shown and whose name goes into the file-name line. */
    CustomFileBrowserComponent (int flags,
                                const juce::File& initialFileOrDirectory,
                                const juce::FileFilter* fileFilter,
                                juce::FilePreviewComponent* previewComp);
    ~CustomFileBrowserComponent() override;

    //==============================================================================
    /** Shows the folder; a folder not yet among the roots or drop-down items is registered through
        addRoot and added to the drop-down under its display name. */
    virtual void setRoot (const juce::File& newRootDirectory);
    /** "Open", or in save mode "Choose" (folders selectable) or "Save". */
    virtual juce::String getActionVerb() const;
    /** Appends the drop-down's display names and the parallel folder paths; an empty name is a
        separator. The base appends juce::FileBrowserComponent::getDefaultRoots. */
    virtual void getRoots (juce::StringArray& rootNames, juce::StringArray& rootPaths);
    /** Registers the folder as a root; returns its display name. */
    virtual juce::String addRoot (const juce::String& path) = 0;
    /** The folder path registered under the display name. */
    virtual juce::String getRootPath (const juce::String& displayName) = 0;
    /** The drop-down text for a folder path; the base gives the path itself. */
    virtual juce::String getRootDisplayName (const juce::String& path);

    //==============================================================================
    /** Refills the drop-down from getRoots: item IDs are the root's index + 1; an empty name adds
        a separator when there is an item before it and it is not a separator already. */
    void resetRecentPaths();
    /** The current root when folders are selectable and the line is empty; the root's child named
        by the line when the line is editable; else the file chosen by the last double click. */
    juce::File getSelectedFile (int index) const;
    /** For an existing file: its name into the file-name line, its folder shown, its row selected. */
    void selectFile (const juce::File& file);
    void goUp();
    /** Rescans the shown folder. */
    void refresh();
    const juce::File& getRoot() const;
    bool isSaveMode() const noexcept;
    void setFilenameBoxLabel (const juce::String& text);
    bool isFileOrDirSuitable (const juce::File& file) const;

    void addListener (juce::FileBrowserListener* listener);
    void removeListener (juce::FileBrowserListener* listener);

    //==============================================================================
    void lookAndFeelChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    //==============================================================================
    /** The go-up button: an upward arrow filled with the foreground colour on the button background. */
    static std::unique_ptr<juce::Button> createGoUpButton();

    /** Lays out the browser's children inside a margin of 20 left and right and 5 top and bottom:
        the drop-down and go-up button in a top row, the file-name line in a bottom row, the preview
        (if any) at the right third of the middle, the list in the rest of the middle less 10 at
        its top and bottom. Any child may be nullptr. */
    static void layoutFileBrowser (juce::Component& browser,
                                   juce::Component* fileListComponent,
                                   juce::Component* previewComp,
                                   juce::ComboBox* currentPathBox,
                                   juce::TextEditor* filenameBox,
                                   juce::Button* goUpButton);

    /** The text colour of the file-name line. */
    static constexpr juce::uint32 kFilenameTextColour = palette::foreground;
    /** How often the browser looks whether the process came to the front, in milliseconds. */
    static constexpr int kForegroundCheckIntervalMs = 2000;

protected:
    // The double-click handling of a derived browser starts from this one.
    void fileDoubleClicked (const juce::File& file) override;

    std::unique_ptr<FolderContentsList> fileList;
    const juce::FileFilter* fileFilter = nullptr;
    int browserFlags = 0;
    juce::File currentRoot;
    juce::Array<juce::File> chosenFiles;
    juce::ListenerList<juce::FileBrowserListener> browserListeners;
    std::unique_ptr<juce::DirectoryContentsDisplayComponent> fileListComponent;
    juce::FilePreviewComponent* previewComp = nullptr;
    juce::ComboBox currentPathBox;
    std::unique_ptr<juce::TextEditor> filenameBox;
    juce::Label fileLabel;
    std::unique_ptr<juce::Button> goUpButton;
    juce::TimeSliceThread browserThread;
    bool wasProcessActive = true;

private:
    void selectionChanged() override;
    void fileClicked (const juce::File& file, const juce::MouseEvent& event) override;
    void browserRootChanged (const juce::File& newRoot) override;
    bool isFileSuitable (const juce::File& file) const override;
    bool isDirectorySuitable (const juce::File& file) const override;
    void timerCallback() override;

    /** The drop-down's change handler: shows the folder registered under the picked name. */
    void updateSelectedPath();
    /** The file-name line from the list's selection, then the listeners told. */
    void updateFilenameFromSelection();
    void sendListenerChangeMessage();
    /** Return in an editable file-name line. */
    void changeFilename();
    /** The display list as a component (for layout and visibility), or nullptr. */
    juce::Component* getDisplayAsComponent() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomFileBrowserComponent)
};

} // namespace bf
