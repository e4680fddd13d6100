#include "editor/presets/PresetPanel.h"

#include "core/presets/PresetManager.h"
#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "core/state/PluginConstants.h"
#include "platform/FileManager.h"
#include "platform/SafeFiles.h"

namespace bf
{
namespace
{
/** A name as a message quotes it: in quotes, cut short with an ellipsis when it is long. */
juce::String quoted (const juce::String& name)
{
    constexpr int maxLength = 40;
    const auto shown = name.length() > maxLength
                           ? name.substring (0, maxLength - 1) + juce::String::charToString (0x2026)
                           : name;
    return "\"" + shown + "\"";
}

/** Why a load did not happen, as the notice says it; empty text for a load that happened. */
juce::String describeLoadFailure (PresetManager::LoadResult result)
{
    switch (result)
    {
        case PresetManager::LoadResult::loaded:
            return {};
        case PresetManager::LoadResult::notListed:
            return "there is no preset file of that name in the presets folder";
        case PresetManager::LoadResult::missing:
            return platform::describeFileReadStatus (platform::FileReadStatus::missing);
        case PresetManager::LoadResult::notRegularFile:
            return platform::describeFileReadStatus (platform::FileReadStatus::notRegularFile);
        case PresetManager::LoadResult::tooLarge:
            return platform::describeFileReadStatus (platform::FileReadStatus::tooLarge);
        case PresetManager::LoadResult::unreadable:
            break;
    }

    return platform::describeFileReadStatus (platform::FileReadStatus::unreadable);
}
} // namespace

PresetPanel::PresetPanel (QuindleProcessor& processorToUse)
    : processor (processorToUse)
{
    const std::pair<juce::TextButton*, const char*> buttons[] = { { &newButton, "New" },
                                                                  { &saveButton, "Save" },
                                                                  { &saveAsButton, "Save As" },
                                                                  { &manageButton, "Manage" },
                                                                  { &reloadButton, "Reload" } };

    for (const auto& [button, text] : buttons)
    {
        button->setButtonText (text);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    presetBox.addListener (this);
    addAndMakeVisible (presetBox);

    // A click on any button or on the combo box reaches mouseDown too, so the list is rescanned
    // before the combo box opens it.
    addMouseListener (this, true);

    saveAsDialog =
        std::make_unique<AlertComponent> ([this] (AlertComponent* dialog) { saveAsConfirmed (dialog); },
                                          "SaveAs",
                                          "Please enter a name for your Preset",
                                          true,
                                          juce::String(),
                                          "confirm",
                                          "cancel");
    overwriteDialog = std::make_unique<AlertComponent> ([this] (AlertComponent* dialog)
                                                        { onOverwriteAlertClosed (dialog); },
                                                        "Overwrite",
                                                        "Would you like to overwrite this preset?",
                                                        false,
                                                        juce::String(),
                                                        "confirm",
                                                        "cancel");

    startTimer (kTimerPeriodMs);
}

PresetPanel::~PresetPanel()
{
    stopTimer();
    removeMouseListener (this);

    // Deleting the dialogs takes them out of the editor's child list.
    noticeDialog.reset();
    overwriteDialog.reset();
    saveAsDialog.reset();
}

//==============================================================================
void PresetPanel::refreshPresetList()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    // The box is never left blank: a press on "Reload" rescans the folder, and its release, which
    // may follow at once, reads the name from the box. A pick from the list whose change message
    // is still on its way keeps its text; otherwise the box shows the state's preset name at once,
    // as the timer would.
    const auto shown = presetBox.getText();
    const auto pickIsPending = shown != textSetByPanel;

    manager->refreshPresetList();
    presetBox.clear (juce::dontSendNotification);

    const auto files = manager->getPresetFiles();

    for (int i = 0; i < files.size(); ++i)
    {
        // The manager's own name of the file, so that choosing it loads that file.
        const auto displayName = PresetManager::getPresetNameOfFile (files.getReference (i));

        if (displayName.isNotEmpty())
            presetBox.addItem (displayName, i + 1);
    }

    if (pickIsPending)
        presetBox.setText (shown, juce::dontSendNotification);
    else
        showStatePresetName (*manager);
}

void PresetPanel::showStatePresetName (PresetManager& manager)
{
    // A copy taken under the state's lock: a host may be restoring a state on another thread.
    const auto name = processor.getPresetName();
    presetBox.setText (manager.presetExists (name) ? name : kUntitledName, juce::dontSendNotification);
    textSetByPanel = presetBox.getText();
}

void PresetPanel::loadSelectedPreset()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    const auto name = getShownName();
    const auto result = manager->loadPreset (name);

    // A pick that was waiting for its message is handled now: from here on the box follows the
    // state again.
    textSetByPanel = presetBox.getText();

    // A file that is there but was refused or could not be read leaves the state, its preset name
    // included, as it was; the box goes back to that name at the next tick.
    const auto refused = result != PresetManager::LoadResult::loaded
                         && result != PresetManager::LoadResult::notListed
                         && result != PresetManager::LoadResult::missing;

    if (!refused)
        manager->setCurrentPresetName (name);

    refreshPresetList();

    if (result != PresetManager::LoadResult::loaded)
    {
        showNotice ("Not loaded",
                    "The preset " + quoted (name) + " could not be loaded: " + describeLoadFailure (result)
                        + ".");
        return;
    }

    sendChangeMessage();
}

juce::String PresetPanel::getShownName() const
{
    const auto text = presetBox.getText();

    if (text.isNotEmpty())
        return text;

    // Until the timer's first tick the box is blank; it is about to show the state's preset name,
    // or "Untitled" when no preset file of that name exists.
    const auto manager = processor.presetManager;
    const auto name = processor.getPresetName();
    return manager != nullptr && manager->presetExists (name) ? name : juce::String (kUntitledName);
}

void PresetPanel::showSaveAsDialog()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    saveAsDialog->setInputText (manager->getUniquePresetName());
    saveAsDialog->show();
}

void PresetPanel::showOverwriteDialog()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    const auto name = manager->getCurrentPresetName();

    // The question says what "confirm" will do: when the name cannot be a preset's file name (a
    // dotted name whose file is not there under that name, or a name that would leave the presets
    // folder), the preset goes under another name, and the dialog says which before it asks.
    if (manager->canSaveUnder (name))
        overwriteDialog->setTexts ("Overwrite", "Would you like to overwrite this preset?");
    else
        overwriteDialog->setTexts ("Overwrite",
                                   quoted (name)
                                       + " cannot be a preset's file name. Would you like to save it as "
                                       + quoted (manager->getUniquePresetName()) + "?");

    overwriteDialog->show();
}

void PresetPanel::showNotice (const juce::String& title, const juce::String& message)
{
    if (noticeDialog == nullptr)
        noticeDialog = std::make_unique<AlertComponent> (
            [] (AlertComponent*) {}, title, message, false, juce::String(), "ok", juce::String());

    noticeDialog->setTexts (title, message);
    placeOverParent (*noticeDialog);
    noticeDialog->show();
}

void PresetPanel::giveNoticeTheFocus()
{
    // While the notice shows, it holds the keyboard focus, as its overlay holds the pointer. A
    // notice that follows a pick from the list is shown while the list's window has the focus;
    // when the focus comes back to the plug-in's window (at once, or when the pointer next moves
    // in), the framework hands it to the component that had it before, the combo box, where
    // Return would open the list again. The notice takes it back on the next tick.
    if (noticeDialog == nullptr || !noticeDialog->isShowing() || saveAsDialog->isVisible()
        || overwriteDialog->isVisible())
        return;

    const auto* peer = noticeDialog->getPeer();

    if (peer != nullptr && peer->isFocused() && !noticeDialog->hasKeyboardFocus (true))
        noticeDialog->show();
}

void PresetPanel::placeOverParent (AlertComponent& dialog)
{
    if (auto* parent = getParentComponent())
    {
        // Adding is a no-op once the dialog is the parent's child.
        parent->addChildComponent (dialog);
        dialog.setBounds (parent->getLocalBounds());
    }
}

void PresetPanel::saveAndReport (const juce::String& name)
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    const auto result = manager->savePreset (name);
    refreshPresetList();

    const auto renamed = result.name != name;
    const auto why = name.isEmpty() ? juce::String ("A preset needs a name")
                                    : quoted (name) + " cannot be a preset's file name";

    if (!result.saved)
        showNotice ("Not saved",
                    (renamed ? why + ", and the" : juce::String ("The")) + " preset could not be saved as "
                        + quoted (result.name) + ": " + result.error + ". No preset was changed.");
    else if (renamed)
        showNotice ("Saved under another name",
                    why + ". The preset was saved as " + quoted (result.name) + ".");
}

void PresetPanel::saveAsConfirmed (AlertComponent* dialog)
{
    if (dialog == nullptr)
        return;

    if (dialog->result)
    {
        if (const auto manager = processor.presetManager)
        {
            // The name is handed on as typed: the manager never uses a name that cannot be a plain
            // file name in the presets folder, saves under a unique name instead, and the notice
            // says so.
            const auto name = dialog->inputText;

            if (manager->presetExists (name))
            {
                manager->setCurrentPresetName (name);
                showOverwriteDialog();
            }
            else
            {
                saveAndReport (name);
            }
        }
    }

    dialog->hide();
}

void PresetPanel::onOverwriteAlertClosed (AlertComponent* dialog)
{
    if (dialog == nullptr)
        return;

    if (dialog->result)
        if (const auto manager = processor.presetManager)
            saveAndReport (manager->getCurrentPresetName());

    dialog->hide();
}

//==============================================================================
void PresetPanel::mouseDown (const juce::MouseEvent&) { refreshPresetList(); }

void PresetPanel::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto buttonWidth = static_cast<int> (static_cast<float> (width) * 0.125f);

    int x = 0;

    for (auto* button : { &newButton, &saveButton, &saveAsButton, &manageButton, &reloadButton })
    {
        button->setBounds (x, 0, buttonWidth, height);
        x += buttonWidth;
    }

    const auto boxX = 5 * buttonWidth + 5;
    presetBox.setBounds (boxX, 0, width - boxX, height);

    for (auto* dialog : { saveAsDialog.get(), overwriteDialog.get(), noticeDialog.get() })
        if (dialog != nullptr)
            placeOverParent (*dialog);
}

void PresetPanel::buttonClicked (juce::Button* button)
{
    // Showing the folder needs no preset manager.
    if (button == &manageButton)
    {
        platform::revealInFileManager (getPresetsFolder());
        return;
    }

    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    if (button == &newButton)
    {
        manager->resetToDefault();
        refreshPresetList();
    }
    else if (button == &saveButton)
    {
        if (manager->isPresetLoaded())
            showOverwriteDialog();
        else
            showSaveAsDialog();
    }
    else if (button == &saveAsButton)
    {
        showSaveAsDialog();
    }
    else if (button == &reloadButton)
    {
        loadSelectedPreset();
    }
}

void PresetPanel::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox == &presetBox)
        loadSelectedPreset();
}

void PresetPanel::timerCallback()
{
    giveNoticeTheFocus();

    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    // A pick from the list whose change message has not arrived yet.
    if (presetBox.getText() != textSetByPanel)
        return;

    // While the name's file is missing the box shows "Untitled" and this check runs on every tick;
    // it looks up that one file and never scans the presets folder.
    if (processor.getPresetName() != presetBox.getText())
        showStatePresetName (*manager);
}

} // namespace bf
