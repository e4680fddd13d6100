#pragma once

#include "editor/presets/AlertComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{

class PresetManager;
class QuindleProcessor;

/** The preset bar of the editor: the buttons "New", "Save", "Save As", "Manage" and "Reload" and a
    combo box with the names of the preset files.

    It works through the processor's preset manager, shows the state's current preset name (every
    30 ms, or "Untitled" when no preset file of that name exists, except while a pick from the list
    waits to be loaded), asks for a name and for permission to overwrite in two in-window dialogs,
    and broadcasts a change after it has loaded a preset so that the editor refreshes. A click
    anywhere on the bar rescans the presets folder, so the list that opens shows the folder as it
    is; the box keeps showing its name meanwhile, so a button released at once ("Reload") and a
    pick whose message is still on its way read the name the user saw.

    Whatever the user asked for that did not happen as asked (a preset that could not be loaded, a
    save the file system refused, a name that had to be replaced) is told in a third in-window
    dialog, the notice, made the first time there is something to tell.

    The dialogs belong to the panel but live in its parent's child list (the editor's), over the
    whole parent: the panel adds them there when it is laid out. The panel keeps no preset state of
    its own; the current name lives in the state and the manager. Message thread only. */
class PresetPanel : public juce::Component,
                    public juce::Button::Listener,
                    public juce::ComboBox::Listener,
                    public juce::ChangeBroadcaster,
                    public juce::Timer
{
public:
    explicit PresetPanel (QuindleProcessor& processor);
    ~PresetPanel() override;

    //==============================================================================
    /** Rescans the presets folder and fills the combo box with the preset names (item ID = position
        in the sorted list + 1); the box's text stays empty until the next timer tick. */
    void refreshPresetList();
    /** Loads the preset named in the combo box, rescans, and broadcasts a change. */
    void loadSelectedPreset();
    /** Asks for a name, proposing the manager's unique name. */
    void showSaveAsDialog();
    /** Asks whether to overwrite the current preset; when the current name cannot be a preset's
        file name, the question says so and names the one the preset would be saved as. */
    void showOverwriteDialog();
    /** Tells the user something in the window's notice dialog, which has one button, "ok". */
    void showNotice (const juce::String& title, const juce::String& message);

    /** The name dialog's callback: saves under the typed name, or asks first when a preset of that
        name exists. */
    void saveAsConfirmed (AlertComponent* dialog);
    void onSaveAsAlertClosed (AlertComponent* dialog) { saveAsConfirmed (dialog); }
    /** The overwrite dialog's callback: on confirm saves over the current preset. */
    void onOverwriteAlertClosed (AlertComponent* dialog);

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;
    void timerCallback() override;

    //==============================================================================
    /** Read access for the editor's layout and for tests. */
    juce::ComboBox& getPresetBox() noexcept { return presetBox; }
    AlertComponent& getSaveAsDialog() noexcept { return *saveAsDialog; }
    AlertComponent& getOverwriteDialog() noexcept { return *overwriteDialog; }
    /** The notice dialog, or nullptr before the first notice. */
    AlertComponent* getNoticeDialog() noexcept { return noticeDialog.get(); }
    juce::TextButton& getNewButton() noexcept { return newButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getSaveAsButton() noexcept { return saveAsButton; }
    juce::TextButton& getManageButton() noexcept { return manageButton; }
    juce::TextButton& getReloadButton() noexcept { return reloadButton; }

    static constexpr int kTimerPeriodMs = 30;

private:
    /** The name the box shows, or before the timer's first tick what it is about to show. */
    juce::String getShownName() const;
    /** Saves under the name and tells the user when the save was refused or used another name. */
    void saveAndReport (const juce::String& name);
    /** The box shows the state's preset name, or "Untitled" when no preset file of that name
        exists. */
    void showStatePresetName (PresetManager& manager);
    /** Keeps the keyboard focus on the notice while it shows (every tick). */
    void giveNoticeTheFocus();
    /** Puts a dialog into the parent's child list over its whole area. */
    void placeOverParent (AlertComponent& dialog);

    QuindleProcessor& processor;

    juce::TextButton newButton;
    juce::TextButton saveButton;
    juce::TextButton saveAsButton;
    juce::TextButton manageButton;
    juce::TextButton reloadButton;
    juce::ComboBox presetBox;

    std::unique_ptr<AlertComponent> saveAsDialog;
    std::unique_ptr<AlertComponent> overwriteDialog;
    std::unique_ptr<AlertComponent> noticeDialog;

    /** The combo box's text as the panel itself last left it. The box tells its listeners of a
        user's pick by a message of its own, which may arrive after a timer tick: while the box
        shows something else, a pick waits for that message, and the timer leaves the box alone so
        that the pick is what gets loaded. */
    juce::String textSetByPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};

} // namespace bf
