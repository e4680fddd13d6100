#pragma once

#include "editor/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace bf
{

/** The plug-in's own dialog, drawn inside the editor window instead of in a window of its own: a
    darkened overlay over the whole editor with a panel at the top holding a title, a message, an
    optional one-line text field and up to two buttons.

    Confirming (the confirm button, or Return) stores the text field's content and a true result;
    cancelling (the cancel button, or Escape) stores a false result and keeps the text. Either way
    the owner's callback is called with the dialog, and then the dialog hides itself. The callback
    runs before the dialog hides, so it may open another dialog or hide this one itself.

    Every key that reaches the dialog is used up there, so no key pressed inside a dialog reaches
    the editor or the host. Clicks on the darkened area do nothing.

    The dialog is created hidden; its owner adds it to the editor, sizes it to the editor's whole
    area and shows and hides it as often as it likes. */
class AlertComponent : public juce::Component, public juce::Button::Listener, public juce::KeyListener
{
public:
    using Callback = std::function<void (AlertComponent*)>;

    /** The callback must be set. Buttons whose text is empty are not shown; the text field is
        shown only when hasTextInput is true and starts with initialText. */
    AlertComponent (Callback callback,
                    const juce::String& title,
                    const juce::String& message,
                    bool hasTextInput,
                    const juce::String& initialText,
                    const juce::String& confirmText,
                    const juce::String& cancelText);
    ~AlertComponent() override;

    //==============================================================================
    /** Brings the dialog to the front, makes it visible and gives it the keyboard focus, which
        goes to the text field when it is shown, else to the first button. */
    void show();
    /** Makes the dialog invisible. */
    void hide();

    /** Takes the text field's text as the entered text, sets the result, calls the callback and
        hides the dialog. */
    void confirm();
    /** Clears the result, calls the callback and hides the dialog. */
    void cancel();

    /** Puts the text into the text field (caret at its end) and makes it the entered text. */
    void setInputText (const juce::String& text);

    /** Replaces the title and the message, for a dialog that tells or asks different things. */
    void setTexts (const juce::String& title, const juce::String& message);
    juce::String getTitle() const { return titleLabel.getText(); }
    juce::String getMessage() const { return messageLabel.getText(); }

    //==============================================================================
    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;

    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    //==============================================================================
    static constexpr juce::uint32 kOverlayColour = palette::dimming;
    static constexpr juce::uint32 kPanelColour = palette::windowBackground;
    static constexpr juce::uint32 kMessageColour = palette::whitesmoke;
    static constexpr juce::uint32 kFrameColour = palette::frameLine;
    static constexpr juce::uint32 kSeparatorColour = palette::separatorLine;

    /** The entered text: the initial text at first, then the text field's content after a
        confirm, or what setInputText stored. The owner reads it inside its callback. */
    juce::String inputText;
    /** True after a confirm, false after a cancel (and at first). */
    bool result = false;

private:
    const bool hasTextInput;

    juce::Label titleLabel;
    juce::Label messageLabel;
    juce::TextEditor textEditor;
    juce::TextButton confirmButton;
    juce::TextButton cancelButton;

    Callback callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AlertComponent)
};

} // namespace bf
