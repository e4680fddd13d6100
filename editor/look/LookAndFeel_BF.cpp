// The look-and-feel's colours, fonts and text: its colour table, the Jura fonts of labels and
// menus, labels and text editors. Each widget family's drawing has a file of its own
// (LookAndFeel_BF_Buttons.cpp, _FileRows, _Sliders, _Progress and _Windows).

#include "LookAndFeel_BF.h"

#include "AlphaFactor.h"
#include "JuraTypeface.h"
#include "Palette.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <utility>

namespace bf
{
LookAndFeel_BF::LookAndFeel_BF()
    : fontName (kFontName)
    , colourScheme (juce::LookAndFeel_V4::getDarkColourScheme())
{
    initialiseColours();
}

LookAndFeel_BF::~LookAndFeel_BF()
{
    fileRowIcon.reset();
    folderRowIcon.reset();
    folderImage.reset();
}

void LookAndFeel_BF::setColourScheme (juce::LookAndFeel_V4::ColourScheme newScheme)
{
    colourScheme = newScheme;

    // LookAndFeel_V4's own drawing reads its own scheme: keep it equal to this one. It rewrites V4's
    // colour table from it, and the differences below are written over that.
    juce::LookAndFeel_V4::setColourScheme (colourScheme);
    initialiseColours();
}

void LookAndFeel_BF::initialiseColours()
{
    // Only what differs from the table LookAndFeel_V4 has just written from the same scheme; every
    // other colour is V4's.
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    const auto windowBackground = colourScheme.getUIColour (UI::windowBackground);
    const auto widgetBackground = colourScheme.getUIColour (UI::widgetBackground);
    const auto outline = colourScheme.getUIColour (UI::outline);
    const auto defaultText = colourScheme.getUIColour (UI::defaultText);
    const auto highlightedFill = colourScheme.getUIColour (UI::highlightedFill);
    const juce::Colour transparent (palette::transparent);

    const std::pair<int, juce::Colour> differences[] = {
        // Buttons that are on are filled in the text colour; text editors have no background of
        // their own and are underlined in the text colour, focused or not.
        { juce::TextButton::buttonOnColourId, defaultText },
        { juce::TextEditor::backgroundColourId, transparent },
        { juce::TextEditor::outlineColourId, defaultText },
        { juce::TextEditor::focusedOutlineColourId, defaultText },

        // The highlighted menu item shows its text in the widget background; alert windows have
        // the window's background; the selected row of a file list is the highlight at 0.7.
        { juce::PopupMenu::highlightedTextColourId, widgetBackground },
        { juce::AlertWindow::backgroundColourId, windowBackground },
        { juce::DirectoryContentsDisplayComponent::highlightColourId,
          withAlphaFactor (highlightedFill, 0.7f) },

        // V4 gives an alpha of 0.5 as the byte 0x80; the plug-in's colours give it as 0x7f.
        { juce::ToggleButton::tickDisabledColourId, withAlphaFactor (defaultText, 0.5f) },
        { juce::TabbedButtonBar::tabOutlineColourId, withAlphaFactor (outline, 0.5f) },
        { juce::CodeEditorComponent::lineNumberBackgroundId, withAlphaFactor (highlightedFill, 0.5f) },
    };

    for (const auto& [id, colour] : differences)
        setColour (id, colour);
}

//==============================================================================
juce::Font LookAndFeel_BF::getJuraFont() const { return juce::Font (getJuraTypeface()); }

juce::Font LookAndFeel_BF::getLabelFont (juce::Label&) { return getJuraFont(); }
juce::Font LookAndFeel_BF::getPopupMenuFont() { return getJuraFont(); }

//==============================================================================
void LookAndFeel_BF::drawTextEditorOutline (juce::Graphics& g,
                                            int width,
                                            int height,
                                            juce::TextEditor& editor)
{
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || !editor.isEnabled())
        return;

    const auto focused = editor.hasKeyboardFocus (true) && !editor.isReadOnly();
    g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId
                                            : juce::TextEditor::outlineColourId));
    g.drawRect (0, height - 1, width, 1, 1);
}

//==============================================================================
void LookAndFeel_BF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (label.isBeingEdited())
        return;

    constexpr float labelFontHeight = 20.0f;
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;

    auto font = getLabelFont (label);
    font.setHeight (labelFontHeight);

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);

    const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    g.drawFittedText (
        label.getText(),
        textArea,
        label.getJustificationType(),
        juce::jmax (1, static_cast<int> (static_cast<float> (textArea.getHeight()) / labelFontHeight)),
        label.getMinimumHorizontalScale());
}

} // namespace bf
