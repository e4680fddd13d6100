#pragma once

#include "core/midi/MidiFileReader.h"
#include "editor/browser/CustomFileBrowserComponent.h"
#include "editor/presets/AlertComponent.h"

#include <memory>

namespace bf
{

class QuindleProcessor;

/** The plug-in's MIDI file browser. Its drop-down lists named folders: the factory and user MIDI
    folders, a separator, the folder of the loaded file and the folder browsed last, then every
    folder entered since, each under its own name (two folders of one name share the entry, which
    points to the one entered last). It starts in the state's browse start folder and writes every
    folder it shows into the state's lastBrowsedDirectory.

    A double click (or Return) on a MIDI file loads it through the processor, following a symbolic
    link to its target; a click on the file-name line shows the loaded file in its folder. A file
    that cannot be read as a MIDI file is not loaded: the loaded song stays, the file-name line
    shows its name again, and an alert over the whole window says that the file could not be read.
    */
class MidiFileBrowser final : public CustomFileBrowserComponent, private juce::ComponentListener
{
public:
    /** fileFilter: the processor's MIDI file filter; not owned, it must outlive the browser. */
    MidiFileBrowser (QuindleProcessor& processor, const juce::FileFilter* fileFilter);
    ~MidiFileBrowser() override;

    /** The file-name line's text, with the editor's change notification. */
    void setFilenameText (const juce::String& text);
    juce::TextEditor& getFilenameBox();
    /** The alert that says a double-clicked file could not be read; null before the first one. It
        lies over the window that holds the browser (over the browser itself when it has none). */
    AlertComponent* getUnreadableFileAlert() noexcept { return unreadableFileAlert.get(); }
    /** The display names of the roots, in table order (the empty name is the separator). */
    juce::StringArray getRootNames() const;
    /** The folder paths of the roots, parallel to getRootNames. */
    juce::StringArray getRootPaths() const;

    //==============================================================================
    /** A click on the file-name line shows the loaded file. */
    void mouseDown (const juce::MouseEvent& event) override;

    /** Shows the folder, then remembers it as the last browsed folder (also when unchanged). */
    void setRoot (const juce::File& newRootDirectory) override;
    void getRoots (juce::StringArray& rootNames, juce::StringArray& rootPaths) override;
    juce::String addRoot (const juce::String& path) override;
    /** The folder registered under the name (letter case ignored), else the factory MIDI folder. */
    juce::String getRootPath (const juce::String& displayName) override;
    /** "/" for the file-system root, else the folder's own name. */
    juce::String getRootDisplayName (const juce::String& path) override;

    /** Flags given to the base: open mode, files selectable, read-only file-name line, the line
        kept when the folder changes. */
    static constexpr int kBrowserFlags = juce::FileBrowserComponent::openMode
                                         | juce::FileBrowserComponent::canSelectFiles
                                         | juce::FileBrowserComponent::filenameBoxIsReadOnly
                                         | juce::FileBrowserComponent::doNotClearFileNameOnRootChange;

    /** The alert's title, its message for a double-clicked file that was not read, and its button. */
    static constexpr const char* kUnreadableFileTitle = "Not loaded";
    static juce::String getUnreadableFileMessage (const juce::File& file, MidiFileReadResult result);
    static constexpr const char* kUnreadableFileButton = "ok";
    /** Why a file was not read, as the alert says it ("it is not a regular file", ...). */
    static juce::String describeUnreadableFile (MidiFileReadResult result);

private:
    void fileDoubleClicked (const juce::File& file) override;
    /** Shows the alert with the message over the window, replacing an earlier one. */
    void showUnreadableFileAlert (const juce::String& message);
    /** The alert keeps covering the window when the window is resized. */
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    QuindleProcessor& ownerProcessor;
    juce::StringPairArray roots{ true };
    std::unique_ptr<AlertComponent> unreadableFileAlert;
    juce::Component::SafePointer<juce::Component> alertWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiFileBrowser)
};

} // namespace bf
