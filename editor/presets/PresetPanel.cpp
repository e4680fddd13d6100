#include "editor/presets/PresetPanel.h"

#include "core/presets/PresetManager.h"
#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "core/state/PluginConstants.h"
#include "platform/FileManager.h"

namespace bf
{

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
    overwriteDialog.reset();
    saveAsDialog.reset();
}

//==============================================================================
void PresetPanel::refreshPresetList()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    manager->refreshPresetList();
    presetBox.clear (juce::dontSendNotification);
    textSetByPanel = presetBox.getText();

    const auto files = manager->getPresetFiles();

    for (int i = 0; i < files.size(); ++i)
    {
        // The manager's own name of the file, so that choosing it loads that file.
        const auto displayName = PresetManager::getPresetNameOfFile (files.getReference (i));

        if (displayName.isNotEmpty())
            presetBox.addItem (displayName, i + 1);
    }
}

void PresetPanel::loadSelectedPreset()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    const auto name = presetBox.getText();
    manager->loadPreset (name);
    manager->setCurrentPresetName (name);

    refreshPresetList();
    sendChangeMessage();
}

void PresetPanel::showSaveAsDialog()
{
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    saveAsDialog->setInputText (manager->getUniquePresetName());
    saveAsDialog->show();
}

void PresetPanel::showOverwriteDialog() { overwriteDialog->show(); }

void PresetPanel::saveAsConfirmed (AlertComponent* dialog)
{
    if (dialog == nullptr)
        return;

    if (dialog->result)
    {
        if (const auto manager = processor.presetManager)
        {
            // The name is handed on as typed: the manager never uses a name that cannot be a plain
            // file name in the presets folder, and saves under a unique name instead.
            const auto name = dialog->inputText;

            if (manager->presetExists (name))
            {
                manager->setCurrentPresetName (name);
                showOverwriteDialog();
            }
            else
            {
                manager->savePreset (name);
                refreshPresetList();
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
    {
        if (const auto manager = processor.presetManager)
        {
            manager->savePreset (manager->getCurrentPresetName());
            refreshPresetList();
        }
    }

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

    if (auto* parent = getParentComponent())
    {
        for (auto* dialog : { saveAsDialog.get(), overwriteDialog.get() })
        {
            parent->addChildComponent (*dialog);
            dialog->setBounds (parent->getLocalBounds());
        }
    }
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
    const auto manager = processor.presetManager;

    if (manager == nullptr)
        return;

    // A pick from the list whose change message has not arrived yet.
    if (presetBox.getText() != textSetByPanel)
        return;

    // A copy taken under the state's lock: a host may be restoring a state on another thread.
    const auto name = processor.getPresetName();

    // While the name's file is missing the box shows "Untitled" and this check runs on every tick;
    // it looks up that one file and never scans the presets folder.
    if (name != presetBox.getText())
    {
        presetBox.setText (manager->presetExists (name) ? name : kUntitledName, juce::dontSendNotification);
        textSetByPanel = presetBox.getText();
    }
}

} // namespace bf
