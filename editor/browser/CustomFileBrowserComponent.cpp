/*
 * Shows one folder at a time and lets the user pick files from it. The constructor works out the
 * starting folder, then builds a FolderContentsList that is scanned on browserThread and a
 * CustomFileListComponent that displays it. It also adds the path drop-down, the go-up button and
 * the file-name line. Every change of the shown folder (go-up, drop-down, double click on a
 * folder, Return in the line, selectFile) goes through setRoot, which keeps the drop-down text,
 * the go-up button and the listeners in step. A double click on a file fills chosenFiles and the
 * file-name line, and sendListenerChangeMessage passes each change on to the preview and the
 * listeners.
 */
#include "editor/browser/CustomFileBrowserComponent.h"

#include "editor/browser/CustomFileListComponent.h"
#include "platform/Platform.h"

namespace bf
{
namespace
{
using Flags = juce::FileBrowserComponent::FileChooserFlags;

// True when the single FileChooserFlags bit is set in flags.
bool hasFlag (int flags, Flags flag) { return (flags & flag) != 0; }

/** The text the drop-down uses for a folder: its full path, or the separator for the nameless root. */
juce::String pathText (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    return path.isEmpty() ? juce::String (juce::File::getSeparatorString()) : path;
}
} // namespace

// The FileFilter base gets an empty description; the browser is its own filter for the contents
// list.
CustomFileBrowserComponent::CustomFileBrowserComponent (int chooserFlags,
                                                        const juce::File& initialFileOrDirectory,
                                                        const juce::FileFilter* filter,
                                                        juce::FilePreviewComponent* preview)
    : juce::FileFilter ({})
    , fileFilter (filter)
    , browserFlags (chooserFlags)
    , previewComp (preview)
    , currentPathBox ("path")
    , fileLabel ("f", juce::translate ("file:"))
    , browserThread ("JUCE FileBrowser")
{
    juce::String initialFileName;

    // A default juce::File has an empty path, so only an unset argument takes this branch.
    if (initialFileOrDirectory == juce::File())
    {
        currentRoot = juce::File::getCurrentWorkingDirectory();
    }
    else if (initialFileOrDirectory.isDirectory())
    {
        currentRoot = initialFileOrDirectory;
    }
    else
    {
        // The starting file is remembered so that getSelectedFile(0) returns it while the
        // file-name line is read-only.
        chosenFiles.add (initialFileOrDirectory);
        currentRoot = initialFileOrDirectory.getParentDirectory();
        initialFileName = initialFileOrDirectory.getFileName();
    }

    // Converting to the private FileFilter base hands the list this class's isFileSuitable and
    // isDirectorySuitable.
    const juce::FileFilter* asFilter = this;
    fileList = std::make_unique<FolderContentsList> (asFilter, browserThread);
    fileList->setDirectory (currentRoot, true, true);

    // The tree view would need the framework's own contents list, whose scan of large folders
    // freezes the window; the browser always shows the list.
    jassert (!hasFlag (browserFlags, Flags::useTreeView));
    // The display refers to fileList, which is why the destructor resets the display before the
    // list.
    auto list = std::make_unique<CustomFileListComponent> (*fileList);
    list->setOutlineThickness (1);

    if (hasFlag (browserFlags, Flags::canSelectMultipleItems))
        list->setMultipleSelectionEnabled (true);

    addAndMakeVisible (*list);
    fileListComponent = std::move (list);

    // Clicks and double clicks in the list reach this class's FileBrowserListener overrides.
    fileListComponent->addListener (this);

    addAndMakeVisible (currentPathBox);
    currentPathBox.setEditableText (false);
    resetRecentPaths();
    currentPathBox.onChange = [this] { updateSelectedPath(); };

    filenameBox = std::make_unique<juce::TextEditor>();
    addAndMakeVisible (*filenameBox);
    filenameBox->setMultiLine (true, true);
    filenameBox->setSelectAllWhenFocused (true);
    filenameBox->setText (initialFileName, false);
    // Any edit of the line, typed or set with notification, reaches the preview and the listeners.
    filenameBox->onTextChange = [this] { sendListenerChangeMessage(); };
    filenameBox->onReturnKey = [this] { changeFilename(); };
    // Leaving the line does nothing; only Return in it (changeFilename) applies the typed text.
    filenameBox->onFocusLost = [] {};
    // With multiple selection the line holds a comma-joined list that cannot be read back as one
    // name, so getSelectedFile takes chosenFiles instead.
    filenameBox->setReadOnly (hasFlag (browserFlags, Flags::filenameBoxIsReadOnly)
                              || hasFlag (browserFlags, Flags::canSelectMultipleItems));
    filenameBox->setColour (juce::TextEditor::textColourId, juce::Colour (kFilenameTextColour));

    addAndMakeVisible (fileLabel);
    // true puts the label to the left of the line.
    fileLabel.attachToComponent (filenameBox.get(), true);

    goUpButton = createGoUpButton();
    addAndMakeVisible (*goUpButton);
    goUpButton->onClick = [this] { goUp(); };
    goUpButton->setTooltip (juce::translate ("Go up to parent directory"));

    if (previewComp != nullptr)
        addAndMakeVisible (previewComp);

    // Sets the colours of the children and lays them out through resized().
    lookAndFeelChanged();
    // Still this class's own setRoot here; the root is unchanged, so nothing is registered.
    CustomFileBrowserComponent::setRoot (currentRoot);

    // Set again with notification now that the preview is attached, so onTextChange gives the
    // preview the starting file.
    if (initialFileName.isNotEmpty())
        filenameBox->setText (initialFileName, true);

    // The first scan runs only now: a scan finished before the list listened would announce its
    // result to nobody (a change broadcaster without listeners sends nothing), and a small folder
    // would stay shown empty. Scanning never runs on the message thread.
    browserThread.startThread (juce::Thread::Priority::low);
    startTimer (kForegroundCheckIntervalMs);
}

// Teardown order: the timer stops first so it cannot rescan, the display goes before the list it
// shows, and the scanning thread is stopped last with up to 10000 ms to finish.
CustomFileBrowserComponent::~CustomFileBrowserComponent()
{
    stopTimer();
    fileListComponent.reset();
    fileList.reset();
    browserThread.stopThread (10000);
}

//==============================================================================
void CustomFileBrowserComponent::setRoot (const juce::File& newRootDirectory)
{
    const bool rootChanges =
        !currentRoot.getFullPathName().equalsIgnoreCase (newRootDirectory.getFullPathName());

    if (rootChanges)
    {
        fileListComponent->scrollToTop();
        const auto path = pathText (newRootDirectory);

        juce::StringArray rootNames, rootPaths;
        getRoots (rootNames, rootPaths);

        // A folder is searched for among the default roots first, then, ignoring case, among the
        // drop-down's items from the last one down.
        bool listed = rootPaths.contains (path, true);

        for (int i = currentPathBox.getNumItems(); !listed && --i >= 0;)
            listed = currentPathBox.getItemText (i).equalsIgnoreCase (path);

        if (!listed)
        {
            // IDs continue after the existing items; with 3 items the new one gets ID 5.
            const int id = currentPathBox.getNumItems() + 2;
            const auto name = addRoot (path);

            // addRoot registers the folder even when it gives no display name, but only a named
            // folder appears in the drop-down.
            if (name.isNotEmpty() && id != 0)
                currentPathBox.addItem (name, id);
        }
    }

    currentRoot = newRootDirectory;
    fileList->setDirectory (currentRoot, true, true);

    // Set without notification, so updateSelectedPath, the onChange handler, does not call setRoot
    // again.
    currentPathBox.setText (getRootDisplayName (pathText (currentRoot)), juce::dontSendNotification);

    const auto parent = currentRoot.getParentDirectory();
    // At a filesystem root the parent is the root itself, so the button is disabled there.
    goUpButton->setEnabled (parent.isDirectory() && parent != currentRoot);

    if (rootChanges)
    {
        // A listener may delete the browser; callChecked stops calling the remaining listeners
        // once that happens.
        juce::Component::BailOutChecker checker (this);
        browserListeners.callChecked (
            checker, [this] (juce::FileBrowserListener& l) { l.browserRootChanged (currentRoot); });
    }
}

juce::String CustomFileBrowserComponent::getActionVerb() const
{
    if (!isSaveMode())
        return juce::translate ("Open");

    return hasFlag (browserFlags, Flags::canSelectDirectories) ? juce::translate ("Choose")
                                                               : juce::translate ("Save");
}

void CustomFileBrowserComponent::getRoots (juce::StringArray& rootNames, juce::StringArray& rootPaths)
{
    juce::FileBrowserComponent::getDefaultRoots (rootNames, rootPaths);
}

juce::String CustomFileBrowserComponent::getRootDisplayName (const juce::String& path) { return path; }

//==============================================================================
void CustomFileBrowserComponent::resetRecentPaths()
{
    currentPathBox.clear();

    juce::StringArray rootNames, rootPaths;
    getRoots (rootNames, rootPaths);

    // IDs come from the index into rootNames, so separators use up IDs: ["A", "", "B"] gives IDs 1
    // and 3.
    for (int i = 0; i < rootNames.size(); ++i)
    {
        // The menu's own separator is placed at once (and only after an item that is not one);
        // the combo box's would wait for a following item.
        if (rootNames[i].isEmpty())
            currentPathBox.getRootMenu()->addSeparator();
        else
            currentPathBox.addItem (rootNames[i], i + 1);
    }
}

juce::File CustomFileBrowserComponent::getSelectedFile (int index) const
{
    // Checked in this order: an empty line with folders selectable means the shown folder itself.
    if (hasFlag (browserFlags, Flags::canSelectDirectories) && filenameBox->getText().isEmpty())
        return currentRoot;

    if (!filenameBox->isReadOnly())
        return currentRoot.getChildFile (filenameBox->getText());

    // juce::Array returns a default File for an index out of range, for example before any file is
    // chosen.
    return chosenFiles[index];
}

void CustomFileBrowserComponent::selectFile (const juce::File& file)
{
    // A file with an empty path or one that does not exist leaves the browser unchanged.
    if (file.getFullPathName().isEmpty() || !file.exists())
        return;

    filenameBox->setText (file.getFileName(), true);
    setRoot (file.getParentDirectory());
    fileListComponent->setSelectedFile (file);
}

// At a filesystem root the parent equals the root, so setRoot changes nothing visible.
void CustomFileBrowserComponent::goUp() { setRoot (currentRoot.getParentDirectory()); }

void CustomFileBrowserComponent::refresh() { fileList->refresh(); }

const juce::File& CustomFileBrowserComponent::getRoot() const { return currentRoot; }

bool CustomFileBrowserComponent::isSaveMode() const noexcept
{
    return hasFlag (browserFlags, Flags::saveMode);
}

void CustomFileBrowserComponent::setFilenameBoxLabel (const juce::String& text)
{
    fileLabel.setText (text, juce::dontSendNotification);
}

bool CustomFileBrowserComponent::isFileOrDirSuitable (const juce::File& file) const
{
    if (file.isDirectory())
        return hasFlag (browserFlags, Flags::canSelectDirectories)
               && (fileFilter == nullptr || fileFilter->isDirectorySuitable (file));

    // Unlike isFileSuitable, this also requires the file to exist.
    return hasFlag (browserFlags, Flags::canSelectFiles) && file.exists()
           && (fileFilter == nullptr || fileFilter->isFileSuitable (file));
}

void CustomFileBrowserComponent::addListener (juce::FileBrowserListener* listener)
{
    browserListeners.add (listener);
}

void CustomFileBrowserComponent::removeListener (juce::FileBrowserListener* listener)
{
    browserListeners.remove (listener);
}

//==============================================================================
void CustomFileBrowserComponent::lookAndFeelChanged()
{
    using Browser = juce::FileBrowserComponent;
    currentPathBox.setColour (juce::ComboBox::backgroundColourId,
                              findColour (Browser::currentPathBoxBackgroundColourId));
    currentPathBox.setColour (juce::ComboBox::textColourId, findColour (Browser::currentPathBoxTextColourId));
    currentPathBox.setColour (juce::ComboBox::arrowColourId,
                              findColour (Browser::currentPathBoxArrowColourId));
    filenameBox->setColour (juce::TextEditor::backgroundColourId,
                            findColour (Browser::filenameBoxBackgroundColourId));
    // The line's text colour stays the browser's own.

    resized();
    repaint();
}

bool CustomFileBrowserComponent::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    // Command-H on macOS, Ctrl-H elsewhere, shows or hides hidden files and rescans; any other key
    // is left to the parent.
    if (key.getModifiers().isCommandDown() && (code == 'H' || code == 'h'))
    {
        fileList->setIgnoresHiddenFiles (!fileList->ignoresHiddenFiles());
        fileList->refresh();
        return true;
    }

    return false;
}

void CustomFileBrowserComponent::resized()
{
    layoutFileBrowser (
        *this, getDisplayAsComponent(), previewComp, &currentPathBox, filenameBox.get(), goUpButton.get());
}

//==============================================================================
std::unique_ptr<juce::Button> CustomFileBrowserComponent::createGoUpButton()
{
    auto button =
        std::make_unique<juce::DrawableButton> ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // A shaft from (50,100) to (50,0), 40 thick, with a head 100 wide and 50 long, gives an upward
    // arrow in a 100×100 box that the button scales.
    arrow.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);

    juce::DrawablePath image;
    image.setPath (arrow);
    image.setFill (juce::FillType (juce::Colour (kFilenameTextColour)));

    button->setImages (&image);
    return button;
}

void CustomFileBrowserComponent::layoutFileBrowser (juce::Component& browser,
                                                    juce::Component* list,
                                                    juce::Component* preview,
                                                    juce::ComboBox* pathBox,
                                                    juce::TextEditor* nameBox,
                                                    juce::Button* upButton)
{
    constexpr int marginX = 20, marginY = 5, rowHeight = 22, gap = 6, upWidth = 44, listInset = 10;
    // The path box leaves room for the gap and a button 50 wide; the button is 44 wide and ends at
    // the right margin.

    const int w = std::max (0, browser.getWidth() - 2 * marginX);
    // Example: a 300×200 browser gives w 260 and h 190, a path box 210 wide at x 20, and the go-up
    // button at x 236 ending at 280.
    const int h = std::max (0, browser.getHeight() - 2 * marginY);

    const int topH = std::min (h, rowHeight);

    if (pathBox != nullptr)
        pathBox->setBounds (marginX, marginY, w - 50, topH);

    if (upButton != nullptr)
        upButton->setBounds (marginX + w - 50 + gap, marginY, upWidth, topH);

    // topH is never more than h, so botH cannot go negative; a browser under 44 high squeezes the
    // rows before the middle.
    const int botH = std::min (h - topH, rowHeight);

    if (nameBox != nullptr)
        nameBox->setBounds (marginX, marginY + h - botH, w, botH);

    const int midY = marginY + topH;
    const int midH = h - topH - botH;
    int listW = w;

    if (preview != nullptr)
    {
        // In the 300×200 example the preview gets 86 at x 194, and the list gets 174 wide at y 37,
        // 126 high.
        const int pw = w / 3;
        preview->setBounds (marginX + w - pw, midY, pw, midH);
        listW = w - pw;
    }

    if (list != nullptr)
        list->setBounds (marginX, midY + listInset, std::max (0, listW), std::max (0, midH - 2 * listInset));
}

//==============================================================================
void CustomFileBrowserComponent::fileDoubleClicked (const juce::File& file)
{
    // Double-clicking a folder opens it. The line is cleared only when folders are selectable and
    // the flags don't ask to keep it, because otherwise it would still name the old selection.
    if (file.isDirectory())
    {
        setRoot (file);

        if (hasFlag (browserFlags, Flags::canSelectDirectories)
            && !hasFlag (browserFlags, Flags::doNotClearFileNameOnRootChange))
            filenameBox->setText ({}, true);

        return;
    }

    // For a file, the listeners hear of it first; the line follows only if none of them deleted
    // the browser.
    juce::Component::BailOutChecker checker (this);
    browserListeners.callChecked (checker,
                                  [&file] (juce::FileBrowserListener& l) { l.fileDoubleClicked (file); });

    if (!checker.shouldBailOut())
        updateFilenameFromSelection();
}

void CustomFileBrowserComponent::selectionChanged()
{
    // A single click only highlights a row; the file-name line follows double clicks.
}

void CustomFileBrowserComponent::fileClicked (const juce::File& file, const juce::MouseEvent& event)
{
    juce::Component::BailOutChecker checker (this);
    browserListeners.callChecked (checker,
                                  [&] (juce::FileBrowserListener& l) { l.fileClicked (file, event); });
}

void CustomFileBrowserComponent::browserRootChanged (const juce::File&) {}

bool CustomFileBrowserComponent::isFileSuitable (const juce::File& file) const
{
    return hasFlag (browserFlags, Flags::canSelectFiles)
           && (fileFilter == nullptr || fileFilter->isFileSuitable (file));
}

bool CustomFileBrowserComponent::isDirectorySuitable (const juce::File&) const { return true; }

void CustomFileBrowserComponent::timerCallback()
{
    // Acts only on a change of state, and rescans only on coming to the front. wasProcessActive
    // starts true, so a first check made in the background just records that state.
    const bool isProcessActive = platform::isForegroundProcess();

    if (isProcessActive == wasProcessActive)
        return;

    wasProcessActive = isProcessActive;

    if (isProcessActive && fileList != nullptr)
        refresh();
}

//==============================================================================
void CustomFileBrowserComponent::updateSelectedPath()
{
    // Surrounding spaces and quotes are removed before the text is looked up as a display name.
    const auto text = currentPathBox.getText().trim().unquoted();

    if (text.isEmpty())
        return;

    const auto path = getRootPath (text);

    if (path.isNotEmpty())
    {
        setRoot (juce::File (path));
        return;
    }

    // No registered folder: the nearest existing folder on the way up from the text as a path.
    if (!juce::File::isAbsolutePath (text))
        return;

    // Example: "/a/b/missing.mid" shows "/a/b" when that folder exists. The walk ends at the
    // filesystem root, whose parent is itself.
    for (juce::File folder (text);; folder = folder.getParentDirectory())
    {
        if (folder.isDirectory())
        {
            setRoot (folder);
            return;
        }

        if (folder.getParentDirectory() == folder)
            return;
    }
}

void CustomFileBrowserComponent::updateFilenameFromSelection()
{
    juce::StringArray names;

    for (int i = 0; i < fileListComponent->getNumSelectedFiles(); ++i)
    {
        const auto file = fileListComponent->getSelectedFile (i);

        if (!isFileOrDirSuitable (file))
            continue;

        // chosenFiles is cleared only when the first suitable file turns up, so a selection with
        // no suitable file keeps the earlier choice and the line's text.
        if (names.isEmpty())
            chosenFiles.clear();

        chosenFiles.add (file);
        // Names are relative to the shown folder, so a file in it appears as just "song.mid".
        names.add (file.getRelativePathFrom (currentRoot));
    }

    if (!names.isEmpty())
        filenameBox->setText (names.joinIntoString (", "), false);

    // Sent even when the line did not change, so the listeners always hear of a double click.
    sendListenerChangeMessage();
}

void CustomFileBrowserComponent::sendListenerChangeMessage()
{
    juce::Component::BailOutChecker checker (this);

    if (previewComp != nullptr)
        previewComp->selectedFileChanged (getSelectedFile (0));

    browserListeners.callChecked (checker, [] (juce::FileBrowserListener& l) { l.selectionChanged(); });
}

void CustomFileBrowserComponent::changeFilename()
{
    const auto text = filenameBox->getText();

    // A bare name is treated as a double click on getSelectedFile(0): a folder opens, and a file
    // goes to the listeners.
    if (!text.containsChar (juce::File::getSeparatorChar()))
    {
        fileDoubleClicked (getSelectedFile (0));
        return;
    }

    // A text containing a separator, such as "sub/song.mid" or an absolute path, is resolved from
    // the shown folder.
    const auto file = currentRoot.getChildFile (text);

    if (file.isDirectory())
    {
        setRoot (file);
        chosenFiles.clear();

        if (!hasFlag (browserFlags, Flags::doNotClearFileNameOnRootChange))
            filenameBox->setText ({}, true);
    }
    else
    {
        setRoot (file.getParentDirectory());
        chosenFiles.clear();
        chosenFiles.add (file);
        filenameBox->setText (file.getFileName(), true);
    }
}

juce::Component* CustomFileBrowserComponent::getDisplayAsComponent() const
{
    // The display is added as a component in the constructor, so the cast succeeds while it
    // exists; after the destructor resets it the result is nullptr.
    return dynamic_cast<juce::Component*> (fileListComponent.get());
}

} // namespace bf
