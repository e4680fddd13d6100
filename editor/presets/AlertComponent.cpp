/*
 * Implements the in-editor dialog. The constructor sets up the labels, an optional text field and
 * up to two buttons, and listens to its buttons and its own keys. visibilityChanged shows the
 * field when it was asked for and moves the focus into it. confirm and cancel are the only exits
 * reached from buttons and keys: each one records the result, calls the owner's callback and then
 * hides the dialog.
 */
#include "editor/presets/AlertComponent.h"

namespace bf
{

AlertComponent::AlertComponent (Callback callbackToUse,
                                const juce::String& title,
                                const juce::String& message,
                                bool withTextInput,
                                const juce::String& initialText,
                                const juce::String& confirmText,
                                const juce::String& cancelText)
    : hasTextInput (withTextInput)
    , callback (std::move (callbackToUse))
{
    // This is checked only in debug builds, and confirm and cancel call the callback without a
    // null check.
    jassert (callback != nullptr);

    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setColour (juce::Label::textColourId, juce::Colour (kMessageColour));
    messageLabel.setText (message, juce::dontSendNotification);
    addAndMakeVisible (messageLabel);

    // Return and Escape pass through the field to the dialog's key handling. The dialog has no
    // parent yet, so the look-and-feel asked here is the desktop's default, which the editor has
    // made its own.
    auto& desktopLook = getLookAndFeel();
    textEditor.setSelectAllWhenFocused (true);
    textEditor.setEscapeAndReturnKeysConsumed (false);
    textEditor.setColour (juce::TextEditor::outlineColourId,
                          desktopLook.findColour (juce::ComboBox::outlineColourId));
    textEditor.setFont (desktopLook.getAlertWindowMessageFont());
    addAndMakeVisible (textEditor);

    inputText = initialText;
    textEditor.setText (initialText, true);
    textEditor.moveCaretToEnd();

    confirmButton.setButtonText (confirmText);
    cancelButton.setButtonText (cancelText);

    // Visibility is fixed here from the button text, and addChildComponent keeps it, so a button
    // with empty text stays hidden and takes no clicks.
    for (auto* button : { &confirmButton, &cancelButton })
    {
        button->setVisible (button->getButtonText().isNotEmpty());
        addChildComponent (button);
        button->addListener (this);
    }

    // The dialog listens to its own keys, so a Return or Escape that the text field passes on ends
    // in keyPressed.
    addKeyListener (this);
    setSize (400, 150);
}

AlertComponent::~AlertComponent()
{
    removeKeyListener (this);
    confirmButton.removeListener (this);
    cancelButton.removeListener (this);
}

//==============================================================================
void AlertComponent::show()
{
    toFront (true);
    setVisible (true);

    // Only a dialog on the screen can take the focus (one whose owner has no window has nothing
    // to type into).
    if (isShowing())
        grabKeyboardFocus();
}

void AlertComponent::hide() { setVisible (false); }

void AlertComponent::confirm()
{
    // The text is read before the callback runs, so the owner finds the confirmed text in
    // inputText. hide runs after the callback, so the dialog ends up hidden whatever the callback
    // did to its visibility.
    inputText = textEditor.getText();
    result = true;
    callback (this);
    hide();
}

void AlertComponent::cancel()
{
    // inputText is left alone, so after a cancel it still holds the initial, last confirmed or
    // last set text.
    result = false;
    callback (this);
    hide();
}

void AlertComponent::setInputText (const juce::String& text)
{
    textEditor.setText (text, true);
    textEditor.moveCaretToEnd();
    inputText = text;
}

void AlertComponent::setTexts (const juce::String& title, const juce::String& message)
{
    titleLabel.setText (title, juce::dontSendNotification);
    messageLabel.setText (message, juce::dontSendNotification);
}

//==============================================================================
void AlertComponent::visibilityChanged()
{
    // This runs on every show and hide. The field takes the focus only when it is actually on
    // screen.
    textEditor.setVisible (hasTextInput);

    if (textEditor.isShowing())
        textEditor.grabKeyboardFocus();
}

void AlertComponent::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    g.fillAll (juce::Colour (kOverlayColour));

    g.setColour (juce::Colour (kPanelColour));
    // The panel is a fixed 200 pixels tall from y 10, whatever the component's height. For a width
    // of 400 it is 380 wide.
    g.fillRect (10, 10, width - 20, 200);

    g.setColour (juce::Colour (kFrameColour));
    g.drawRect (0, 0, width, height, 1);

    g.setColour (juce::Colour (kSeparatorColour));
    g.drawRect (10, 50, width - 20, 1, 1);
}

void AlertComponent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // The title fills the top 60 pixels, inset by 5.
    titleLabel.setBounds (5, 5, juce::jmax (0, width - 10), juce::jmax (0, juce::jmin (height, 60) - 10));
    const auto titleBottom = titleLabel.getBottom();

    // With a height of 60 or more the title ends at y 55. The 80-pixel message box is then centred
    // at y 87, and the 30-pixel field, half the width, at y 117.
    messageLabel.setBounds (
        juce::Rectangle<int> (width - 20, 80).withCentre ({ width / 2, (titleBottom + 120) / 2 }));
    textEditor.setBounds (
        juce::Rectangle<int> (width / 2, 30).withCentre ({ width / 2, (titleBottom + 180) / 2 }));

    // The button row is filled from the right: cancel at the right end, confirm to its left.
    juce::Rectangle<int> row (20, 180, juce::jmax (0, width - 40), 20);

    // With a width of 400 the row is 360 wide: cancel takes x 260 to 380 and confirm takes 140 to
    // 260, each shrunk by 2 on both sides. A button without text takes no share, so a lone confirm
    // sits at the right end.
    for (auto* button : { &cancelButton, &confirmButton })
    {
        if (button->getButtonText().isEmpty())
            continue;

        const auto share = row.removeFromRight (juce::jmin (120, row.getWidth()));
        button->setBounds (
            share.getX() + 2, share.getY(), juce::jmax (0, share.getWidth() - 4), share.getHeight());
    }
}

//==============================================================================
void AlertComponent::buttonClicked (juce::Button* button)
{
    if (button == &confirmButton)
        confirm();
    else if (button == &cancelButton)
        cancel();
}

bool AlertComponent::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto modifiers = key.getModifiers();
    const auto plain = !modifiers.isShiftDown() && !modifiers.isCtrlDown() && !modifiers.isAltDown();

    // A Return or Escape with a modifier does nothing, yet it is still consumed below.
    if (plain && key.getKeyCode() == juce::KeyPress::returnKey)
        confirm();
    else if (plain && key.getKeyCode() == juce::KeyPress::escapeKey)
        cancel();

    // Every key ends here, so nothing typed inside a dialog reaches the editor or the host.
    return true;
}

} // namespace bf
