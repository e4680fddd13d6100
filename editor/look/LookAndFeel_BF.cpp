#include "LookAndFeel_BF.h"

#include "AlphaFactor.h"
#include "IconPaths.h"
#include "JuraTypeface.h"
#include "LookAndFeel_BF_DocumentWindowButton.h"
#include "platform/Platform.h"

#include <QuindleBinaryData.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <utility>

namespace bf
{
namespace
{
/** The colour of the file and folder icons of file rows. */
const juce::Colour kRowIconColour (0xffd2dae2);

/** The fixed colours of the track and knob drawings. */
const juce::Colour kKnobTrackColour (0xff4a4a4a);
const juce::Colour kKnobValueBoxColour (0xff464646);
const juce::Colour kKnobTextColour (0xff999999);
const juce::Colour kKnobRimColour (0xff666666);
const juce::Colour kPowerOffColour (0xff808080);

/** The shadow under the power symbol of toggle buttons, made once per process. */
const juce::DropShadow& getToggleShadow()
{
    static const juce::DropShadow shadow (juce::Colour (0x88000000), 1, {});
    return shadow;
}

/** The shadow of the value marker of bar sliders, made once per process. */
const juce::DropShadow& getSliderShadow()
{
    static const juce::DropShadow shadow (juce::Colour (0x88000000), 3, { -1, 0 });
    return shadow;
}
} // namespace

//==============================================================================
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
    // colour table, which the table below then replaces.
    juce::LookAndFeel_V4::setColourScheme (colourScheme);
    initialiseColours();
}

void LookAndFeel_BF::initialiseColours()
{
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    const auto windowBackground = colourScheme.getUIColour (UI::windowBackground);
    const auto widgetBackground = colourScheme.getUIColour (UI::widgetBackground);
    const auto menuBackground = colourScheme.getUIColour (UI::menuBackground);
    const auto outline = colourScheme.getUIColour (UI::outline);
    const auto defaultText = colourScheme.getUIColour (UI::defaultText);
    const auto defaultFill = colourScheme.getUIColour (UI::defaultFill);
    const auto highlightedText = colourScheme.getUIColour (UI::highlightedText);
    const auto highlightedFill = colourScheme.getUIColour (UI::highlightedFill);
    const auto menuText = colourScheme.getUIColour (UI::menuText);
    const juce::Colour transparent (0x00000000);

    // The lasso's two colours (its class is a template).
    constexpr int lassoFillColourId = 0x1000440, lassoOutlineColourId = 0x1000441;

    using juce::Colour;
    const std::pair<int, Colour> table[] = {
        { juce::TextButton::buttonColourId, widgetBackground },
        { juce::TextButton::buttonOnColourId, defaultText },
        { juce::TextButton::textColourOnId, highlightedText },
        { juce::TextButton::textColourOffId, defaultText },

        { juce::ToggleButton::textColourId, defaultText },
        { juce::ToggleButton::tickColourId, defaultText },
        { juce::ToggleButton::tickDisabledColourId, withAlphaFactor (defaultText, 0.5f) },

        { juce::TextEditor::backgroundColourId, transparent },
        { juce::TextEditor::textColourId, defaultText },
        { juce::TextEditor::highlightColourId, withAlphaFactor (defaultFill, 0.4f) },
        { juce::TextEditor::highlightedTextColourId, highlightedText },
        { juce::TextEditor::outlineColourId, defaultText },
        { juce::TextEditor::focusedOutlineColourId, defaultText },
        { juce::TextEditor::shadowColourId, transparent },

        { juce::CaretComponent::caretColourId, defaultFill },

        { juce::Label::backgroundColourId, transparent },
        { juce::Label::textColourId, defaultText },
        { juce::Label::outlineColourId, transparent },
        { juce::Label::textWhenEditingColourId, defaultText },

        { juce::ScrollBar::backgroundColourId, transparent },
        { juce::ScrollBar::thumbColourId, defaultFill },
        { juce::ScrollBar::trackColourId, transparent },

        { juce::TreeView::linesColourId, transparent },
        { juce::TreeView::backgroundColourId, transparent },
        { juce::TreeView::dragAndDropIndicatorColourId, outline },
        { juce::TreeView::selectedItemBackgroundColourId, transparent },
        { juce::TreeView::oddItemsColourId, transparent },
        { juce::TreeView::evenItemsColourId, transparent },

        { juce::PopupMenu::backgroundColourId, menuBackground },
        { juce::PopupMenu::textColourId, menuText },
        { juce::PopupMenu::headerTextColourId, menuText },
        { juce::PopupMenu::highlightedTextColourId, widgetBackground },
        { juce::PopupMenu::highlightedBackgroundColourId, highlightedFill },

        { juce::ComboBox::buttonColourId, outline },
        { juce::ComboBox::outlineColourId, outline },
        { juce::ComboBox::textColourId, defaultText },
        { juce::ComboBox::backgroundColourId, widgetBackground },
        { juce::ComboBox::arrowColourId, defaultText },
        { juce::ComboBox::focusedOutlineColourId, outline },

        { juce::PropertyComponent::backgroundColourId, widgetBackground },
        { juce::PropertyComponent::labelTextColourId, defaultText },

        { juce::TextPropertyComponent::backgroundColourId, widgetBackground },
        { juce::TextPropertyComponent::textColourId, defaultText },
        { juce::TextPropertyComponent::outlineColourId, outline },

        { juce::BooleanPropertyComponent::backgroundColourId, widgetBackground },
        { juce::BooleanPropertyComponent::outlineColourId, outline },

        { juce::ListBox::backgroundColourId, widgetBackground },
        { juce::ListBox::outlineColourId, outline },
        { juce::ListBox::textColourId, defaultText },

        { juce::Slider::backgroundColourId, widgetBackground },
        { juce::Slider::thumbColourId, defaultFill },
        { juce::Slider::trackColourId, highlightedFill },
        { juce::Slider::rotarySliderFillColourId, highlightedFill },
        { juce::Slider::rotarySliderOutlineColourId, widgetBackground },
        { juce::Slider::textBoxTextColourId, defaultText },
        { juce::Slider::textBoxBackgroundColourId, withAlphaFactor (widgetBackground, 0.0f) },
        { juce::Slider::textBoxHighlightColourId, withAlphaFactor (defaultFill, 0.4f) },
        { juce::Slider::textBoxOutlineColourId, outline },

        { juce::ResizableWindow::backgroundColourId, windowBackground },

        { juce::DocumentWindow::textColourId, defaultText },

        { juce::AlertWindow::backgroundColourId, windowBackground },
        { juce::AlertWindow::textColourId, defaultText },
        { juce::AlertWindow::outlineColourId, outline },

        { juce::ProgressBar::backgroundColourId, widgetBackground },
        { juce::ProgressBar::foregroundColourId, highlightedFill },

        { juce::TooltipWindow::backgroundColourId, highlightedFill },
        { juce::TooltipWindow::textColourId, highlightedText },
        { juce::TooltipWindow::outlineColourId, transparent },

        { juce::TabbedComponent::backgroundColourId, transparent },
        { juce::TabbedComponent::outlineColourId, outline },
        { juce::TabbedButtonBar::tabOutlineColourId, withAlphaFactor (outline, 0.5f) },
        { juce::TabbedButtonBar::frontOutlineColourId, outline },

        { juce::Toolbar::backgroundColourId, withAlphaFactor (widgetBackground, 0.4f) },
        { juce::Toolbar::separatorColourId, outline },
        { juce::Toolbar::buttonMouseOverBackgroundColourId, widgetBackground.contrasting (0.2f) },
        { juce::Toolbar::buttonMouseDownBackgroundColourId, widgetBackground.contrasting (0.5f) },
        { juce::Toolbar::labelTextColourId, defaultText },
        { juce::Toolbar::editingModeOutlineColourId, outline },

        { juce::DrawableButton::textColourId, defaultText },
        { juce::DrawableButton::textColourOnId, highlightedText },
        { juce::DrawableButton::backgroundColourId, transparent },
        { juce::DrawableButton::backgroundOnColourId, highlightedFill },

        { juce::HyperlinkButton::textColourId, defaultText.interpolatedWith (juce::Colours::blue, 0.4f) },

        { juce::GroupComponent::outlineColourId, outline },
        { juce::GroupComponent::textColourId, defaultText },

        { juce::BubbleComponent::backgroundColourId, widgetBackground },
        { juce::BubbleComponent::outlineColourId, outline },

        { juce::DirectoryContentsDisplayComponent::highlightColourId,
          withAlphaFactor (highlightedFill, 0.7f) },
        { juce::DirectoryContentsDisplayComponent::textColourId, menuText },
        { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, highlightedText },

        { lassoFillColourId, defaultFill },
        { lassoOutlineColourId, outline },

        // The on-screen keyboard's fixed colours: white and black keys, key separators, the
        // mouse-over and key-down overlays, the key labels, the scroll buttons' background and
        // arrow, and the shadow.
        { juce::MidiKeyboardComponent::whiteNoteColourId, Colour (0xffffffff) },
        { juce::MidiKeyboardComponent::blackNoteColourId, Colour (0xff000000) },
        { juce::MidiKeyboardComponent::keySeparatorLineColourId, Colour (0x66000000) },
        { juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, Colour (0x80ffff00) },
        { juce::MidiKeyboardComponent::keyDownOverlayColourId, Colour (0xffb6b600) },
        { juce::MidiKeyboardComponent::textLabelColourId, Colour (0xff000000) },
        { juce::KeyboardComponentBase::upDownButtonBackgroundColourId, Colour (0xffd3d3d3) },
        { juce::KeyboardComponentBase::upDownButtonArrowColourId, Colour (0xff000000) },
        { juce::MidiKeyboardComponent::shadowColourId, Colour (0x4c000000) },

        { juce::CodeEditorComponent::backgroundColourId, widgetBackground },
        { juce::CodeEditorComponent::highlightColourId, withAlphaFactor (defaultFill, 0.4f) },
        { juce::CodeEditorComponent::defaultTextColourId, defaultText },
        { juce::CodeEditorComponent::lineNumberBackgroundId, withAlphaFactor (highlightedFill, 0.5f) },
        { juce::CodeEditorComponent::lineNumberTextId, defaultFill },

        { juce::ColourSelector::backgroundColourId, widgetBackground },
        { juce::ColourSelector::labelTextColourId, defaultText },

        { juce::KeyMappingEditorComponent::backgroundColourId, widgetBackground },
        { juce::KeyMappingEditorComponent::textColourId, defaultText },

        { juce::FileSearchPathListComponent::backgroundColourId, menuBackground },

        { juce::FileChooserDialogBox::titleTextColourId, defaultText },

        { juce::SidePanel::backgroundColour, widgetBackground },
        { juce::SidePanel::titleTextColour, defaultText },
        { juce::SidePanel::shadowBaseColour, widgetBackground.darker (0.4f) },
        { juce::SidePanel::dismissButtonNormalColour, defaultFill },
        { juce::SidePanel::dismissButtonOverColour, defaultFill.darker (0.4f) },
        { juce::SidePanel::dismissButtonDownColour, defaultFill.brighter (0.4f) },

        { juce::FileBrowserComponent::currentPathBoxBackgroundColourId, menuBackground },
        { juce::FileBrowserComponent::currentPathBoxTextColourId, menuText },
        { juce::FileBrowserComponent::currentPathBoxArrowColourId, menuText },
        { juce::FileBrowserComponent::filenameBoxBackgroundColourId, menuBackground },
        { juce::FileBrowserComponent::filenameBoxTextColourId, menuText },
    };

    static_assert (sizeof (table) / sizeof (table[0]) == 123, "the colour table has 123 entries");

    for (const auto& [id, colour] : table)
        setColour (id, colour);
}

//==============================================================================
juce::Font LookAndFeel_BF::getJuraFont() const { return juce::Font (getJuraTypeface()); }

juce::Font LookAndFeel_BF::getTextButtonFont (juce::TextButton&, int) { return getJuraFont(); }
juce::Font LookAndFeel_BF::getLabelFont (juce::Label&) { return getJuraFont(); }
juce::Font LookAndFeel_BF::getPopupMenuFont() { return getJuraFont(); }
juce::Font LookAndFeel_BF::getAlertWindowTitleFont() { return getJuraFont(); }
juce::Font LookAndFeel_BF::getAlertWindowMessageFont() { return getJuraFont(); }
juce::Font LookAndFeel_BF::getAlertWindowFont() { return getJuraFont(); }

//==============================================================================
juce::Path LookAndFeel_BF::getTickShape (float height)
{
    // The data is read on the first request only; every request scales a copy.
    if (tickData.isEmpty())
        tickData = createTickIconPath();

    auto tick = tickData;
    tick.scaleToFit (0.0f, 0.0f, height, height, true);
    return tick;
}

void LookAndFeel_BF::drawButtonBackground (juce::Graphics& g,
                                           juce::Button& button,
                                           const juce::Colour& backgroundColour,
                                           bool,
                                           bool)
{
    const auto width = button.getWidth();
    const auto height = button.getHeight();
    const juce::Rectangle<float> bounds (0.5f,
                                         0.5f,
                                         static_cast<float> (juce::jmax (0, width - 1)),
                                         static_cast<float> (juce::jmax (0, height - 1)));
    const auto cornerSize = static_cast<float> (height / 2);

    const auto base = backgroundColour.withMultipliedBrightness (button.hasKeyboardFocus (true) ? 1.0f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    const auto bottom = button.getToggleState() ? base.darker (0.4f) : base;

    g.setGradientFill (juce::ColourGradient::vertical (
        base, static_cast<float> (height) * 0.5f, bottom, static_cast<float> (height)));

    const auto outlineColour = button.findColour (juce::ComboBox::outlineColourId);

    if (!button.isConnectedOnLeft() && !button.isConnectedOnRight())
    {
        g.fillRoundedRectangle (bounds, cornerSize);
        g.setColour (outlineColour);
        g.drawRoundedRectangle (bounds, cornerSize, 1.0f);
        return;
    }

    const auto roundLeft = !button.isConnectedOnLeft();
    const auto roundRight = !button.isConnectedOnRight();

    juce::Path shape;
    shape.addRoundedRectangle (bounds.getX(),
                               bounds.getY(),
                               bounds.getWidth(),
                               bounds.getHeight(),
                               cornerSize,
                               cornerSize,
                               roundLeft,
                               roundRight,
                               roundLeft,
                               roundRight);
    g.fillPath (shape);
    g.setColour (outlineColour);
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

void LookAndFeel_BF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto r = static_cast<float> (juce::jmin (button.getWidth(), button.getHeight())) * 0.5f;
    const auto thickness = r * 0.5f * 0.1f;
    const auto arcRadius = r - thickness - 10.0f;

    // The ring of the power symbol, open at the top.
    juce::Path arc;
    arc.addCentredArc (r, r, arcRadius, arcRadius, juce::MathConstants<float>::pi, -2.5f, 2.5f, true);
    const juce::PathStrokeType stroke (
        thickness, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded);

    juce::Path strokedArc;
    stroke.createStrokedPath (strokedArc, arc);
    getToggleShadow().drawForPath (g, strokedArc);
    getToggleShadow().drawForRectangle (g,
                                        { static_cast<int> (r - 1.0f), 10, 2, static_cast<int> (r - 10.0f) });

    g.setColour (button.getToggleState() ? button.findColour (juce::Slider::rotarySliderFillColourId)
                                         : kPowerOffColour);
    g.strokePath (arc, stroke);
    g.fillRoundedRectangle (r - 1.0f, 10.0f, 2.0f, r - 10.0f, 1.0f);
}

void LookAndFeel_BF::drawTickBox (juce::Graphics& g,
                                  juce::Component& component,
                                  float x,
                                  float y,
                                  float w,
                                  float h,
                                  bool ticked,
                                  bool,
                                  bool,
                                  bool)
{
    g.setColour (component.findColour (juce::TextButton::buttonColourId));
    g.fillEllipse (x, y, w, h);

    if (!ticked)
        return;

    // The gradient is placed in the context's coordinates, not the box's.
    const auto text = colourScheme.getUIColour (juce::LookAndFeel_V4::ColourScheme::UIColour::defaultText);
    const auto boxHeight = static_cast<float> (static_cast<int> (h));
    g.setGradientFill (
        juce::ColourGradient::vertical (text, boxHeight * 0.5f, text.darker (0.4f), boxHeight));

    const auto tick = getTickShape (1.0f);
    g.fillPath (tick, tick.getTransformToScaleToFit ({ x, y, w, h }, false));
}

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
const juce::Drawable* LookAndFeel_BF::getDefaultFolderImage()
{
    if (folderImage == nullptr)
    {
        const juce::String svgText (QuindleBinaryData::FolderImage_svg,
                                    static_cast<size_t> (QuindleBinaryData::FolderImage_svgSize));
        if (auto svg = juce::XmlDocument::parse (svgText))
            folderImage = juce::Drawable::createFromSVG (*svg);
    }

    return folderImage.get();
}

void LookAndFeel_BF::drawFileBrowserRow (juce::Graphics& g,
                                         int width,
                                         int height,
                                         const juce::File&,
                                         const juce::String& filename,
                                         juce::Image* icon,
                                         const juce::String& fileSizeDescription,
                                         const juce::String& fileTimeDescription,
                                         bool isDirectory,
                                         bool isItemSelected,
                                         int,
                                         juce::DirectoryContentsDisplayComponent& list)
{
    const auto* listComponent = dynamic_cast<juce::Component*> (&list);
    const auto colourFor = [this, listComponent] (int colourId)
    { return listComponent != nullptr ? listComponent->findColour (colourId) : findColour (colourId); };

    if (isItemSelected)
        g.fillAll (colourFor (juce::DirectoryContentsDisplayComponent::highlightColourId));

    constexpr int textX = 32;
    const auto fheight = static_cast<float> (height);

    if (icon != nullptr && icon->isValid())
    {
        g.drawImageWithin (*icon,
                           2,
                           2,
                           textX - 4,
                           height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                           false);
    }
    else
    {
        // Each icon is loaded once, on the first row of its kind, and kept for the next rows.
        auto& rowIcon = isDirectory ? folderRowIcon : fileRowIcon;
        if (rowIcon == nullptr)
        {
            rowIcon = std::make_unique<juce::DrawablePath>();
            rowIcon->setPath (isDirectory ? createFolderIconPath() : createFileIconPath());
            rowIcon->setFill (kRowIconColour);
        }

        rowIcon->drawWithin (
            g, { 2.0f, 2.0f, textX - 4.0f, fheight - 4.0f }, juce::RectanglePlacement::centred, 1.0f);
    }

    g.setColour (colourFor (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                           : juce::DirectoryContentsDisplayComponent::textColourId));

    auto font = getPopupMenuFont();
    font.setHeight (fheight * 0.7f);
    g.setFont (font);

    if (width > 450 && !isDirectory)
    {
        const auto sizeX = juce::roundToInt (static_cast<float> (width) * 0.7f);
        const auto dateX = juce::roundToInt (static_cast<float> (width) * 0.8f);

        g.drawFittedText (filename, textX, 0, sizeX - textX, height, juce::Justification::centredLeft, 1);

        font.setHeight (fheight * 0.5f);
        g.setFont (font);
        g.setColour (juce::Colours::darkgrey);
        g.drawFittedText (
            fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
        g.drawFittedText (
            fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
    }
    else
    {
        g.drawFittedText (filename, textX, 0, width - textX, height, juce::Justification::centredLeft, 1);
    }
}

void LookAndFeel_BF::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                 juce::DirectoryContentsDisplayComponent* list,
                                                 juce::FilePreviewComponent* preview,
                                                 juce::ComboBox* currentPathBox,
                                                 juce::TextEditor* filenameBox,
                                                 juce::Button* goUpButton)
{
    constexpr int stripHeight = 22, goUpWidth = 50, gap = 6;

    auto area = browser.getLocalBounds().reduced (20, 5);
    auto top = area.removeFromTop (stripHeight);
    const auto bottom = area.removeFromBottom (stripHeight);

    if (currentPathBox != nullptr)
        currentPathBox->setBounds (top.removeFromLeft (top.getWidth() - goUpWidth));
    else
        top.removeFromLeft (top.getWidth() - goUpWidth);

    top.removeFromLeft (gap);
    if (goUpButton != nullptr)
        goUpButton->setBounds (top);

    // The filename box takes the whole bottom strip.
    if (filenameBox != nullptr)
        filenameBox->setBounds (bottom);

    if (preview != nullptr)
        preview->setBounds (area.removeFromRight (area.getWidth() / 3));

    if (auto* listComponent = dynamic_cast<juce::Component*> (list))
        listComponent->setBounds (area.reduced (0, 10));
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

//==============================================================================
void LookAndFeel_BF::drawHorizontalBar (juce::Graphics& g,
                                        float h,
                                        juce::Colour backing,
                                        float a,
                                        float b) const
{
    const auto left = juce::jmin (a, b);
    const auto length = std::abs (a - b);
    const auto half = (h - barGap) / 2.0f;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (backing);
        g.fillRect (juce::Rectangle<float> (left, 0.0f, length, h));
    }

    g.fillRect (juce::Rectangle<float> (left, 0.0f, length, half));
    g.fillRect (juce::Rectangle<float> (left, half + barGap, length, half));
}

void LookAndFeel_BF::drawVerticalBar (juce::Graphics& g,
                                      float w,
                                      juce::Colour backing,
                                      float a,
                                      float b) const
{
    const auto top = juce::jmin (a, b);
    const auto length = std::abs (a - b);
    const auto half = (w - barGap) / 2.0f;

    {
        juce::Graphics::ScopedSaveState state (g);
        g.setColour (backing);
        g.fillRect (juce::Rectangle<float> (0.0f, top, w, length));
    }

    g.fillRect (juce::Rectangle<float> (0.0f, top, half, length));
    g.fillRect (juce::Rectangle<float> (half + barGap, top, w - half - barGap, length));
}

void LookAndFeel_BF::drawLinearSlider (juce::Graphics& g,
                                       int,
                                       int,
                                       int,
                                       int,
                                       float sliderPos,
                                       float,
                                       float,
                                       juce::Slider::SliderStyle style,
                                       juce::Slider& slider)
{
    const auto isBar = style == juce::Slider::LinearBar;
    const auto isBarVertical = style == juce::Slider::LinearBarVertical;
    const auto isVertical = style == juce::Slider::LinearVertical;

    if (!isBar && !isBarVertical && !isVertical)
        return;

    const auto width = static_cast<float> (slider.getWidth());
    const auto height = static_cast<float> (slider.getHeight());
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);
    const auto p = sliderPos - 1.0f;
    const juce::Colour shade (0x22000000), track (0xff2a2a2a), valueBacking (0x55ffffff);

    g.setColour (shade);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, width, height));

    if (isBar)
    {
        g.setColour (track);
        drawHorizontalBar (g, height, juce::Colours::transparentBlack, 0.0f, width);
        g.setColour (fill);
        drawHorizontalBar (g, height, valueBacking, 0.0f, p);
        getSliderShadow().drawForRectangle (g,
                                            { static_cast<int> (p + 0.5f), 0, 2, static_cast<int> (height) });
        g.setColour (juce::Colours::white);
        g.fillRect (juce::Rectangle<float> (p, 0.0f, 2.0f, height));
        return;
    }

    g.setColour (track);
    drawVerticalBar (g, width, juce::Colours::transparentBlack, 0.0f, height);

    if (isBarVertical)
    {
        g.setColour (fill);
        drawVerticalBar (g, width, valueBacking, 0.0f, p);
    }

    getSliderShadow().drawForRectangle (g, { 0, static_cast<int> (p + 0.5f), static_cast<int> (width), 2 });
    g.setColour (juce::Colours::white);
    g.fillRect (juce::Rectangle<float> (0.0f, p, width, 2.0f));
}

void LookAndFeel_BF::drawRotarySlider (juce::Graphics& g,
                                       int,
                                       int,
                                       int width,
                                       int height,
                                       float sliderPos,
                                       float rotaryStartAngle,
                                       float rotaryEndAngle,
                                       juce::Slider& slider)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto radius = juce::jmin (w / 2.0f, h / 2.0f);
    const auto inner = 0.63f * radius;
    const auto ring = 0.2f * radius;
    const auto arcRadius = ring / 6.0f + inner;
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto cx = static_cast<float> (width / 2);

    // A whole-number knob shows its value in a box in the lower half.
    if (slider.getInterval() == 1.0)
    {
        const juce::Rectangle<float> valueBox (0.65f * w / 2.0f, h / 2.0f, 0.35f * w, h / 2.0f);
        g.setColour (kKnobValueBoxColour);
        g.fillRoundedRectangle (valueBox, 2.0f);

        g.setColour (kKnobTextColour);
        g.setFont (juce::Font (getJuraTypeface()).withPointHeight (0.2f * h));
        g.drawFittedText (juce::String (slider.getValue()),
                          valueBox.getSmallestIntegerContainer(),
                          juce::Justification::centredBottom,
                          1);
    }

    const juce::PathStrokeType arcStroke (ring, juce::PathStrokeType::mitered, juce::PathStrokeType::square);

    juce::Path track;
    track.addCentredArc (cx, radius, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (kKnobTrackColour);
    g.strokePath (track, arcStroke);

    juce::Path value;
    value.addCentredArc (cx, radius, arcRadius, arcRadius, 0.0f, rotaryStartAngle, angle, true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    g.strokePath (value, arcStroke);

    const auto knobX = static_cast<float> (static_cast<int> (w / 2.0f - inner));
    const auto knobY = static_cast<float> (static_cast<int> (radius - inner));
    g.setColour (juce::Colours::black);
    g.fillEllipse (knobX, knobY, 2.0f * inner, 2.0f * inner);

    const auto rimSize = 2.0f * inner - ring / 2.0f - 1.0f;
    g.setColour (kKnobRimColour);
    g.drawEllipse (knobX + ring / 4.0f + 0.5f, knobY + ring / 4.0f + 0.5f, rimSize, rimSize, 1.5f);

    g.setColour (kKnobTextColour);
    g.drawLine (
        cx, radius, cx + 0.8f * inner * std::sin (angle), radius - 0.8f * inner * std::cos (angle), 1.0f);
}

juce::Label* LookAndFeel_BF::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V2::createSliderTextBox (slider);
    label->setColour (juce::Label::backgroundColourId,
                      withAlphaFactor (findColour (juce::ProgressBar::foregroundColourId), 0.4f));
    return label;
}

//==============================================================================
juce::Button* LookAndFeel_BF::createDocumentWindowButton (int buttonType)
{
    constexpr float thickness = 0.15f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        juce::Path cross;
        cross.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        cross.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new LookAndFeel_BF_DocumentWindowButton ("close", juce::Colour (0xff9a131d), cross, cross);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        juce::Path dash;
        dash.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new LookAndFeel_BF_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), dash, dash);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        juce::Path plus;
        plus.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        plus.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        // When maximised: an open frame with a smaller square over its corner.
        juce::Path frame;
        frame.startNewSubPath (45.0f, 100.0f);
        frame.lineTo (0.0f, 100.0f);
        frame.lineTo (0.0f, 0.0f);
        frame.lineTo (100.0f, 0.0f);
        frame.lineTo (100.0f, 45.0f);
        frame.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        juce::Path restoreShape;
        juce::PathStrokeType (30.0f).createStrokedPath (restoreShape, frame);

        return new LookAndFeel_BF_DocumentWindowButton (
            "maximise", juce::Colour (0xff0a830a), plus, restoreShape);
    }

    jassertfalse;
    return nullptr;
}

//==============================================================================
void LookAndFeel_BF::drawProgressBar (juce::Graphics& g,
                                      juce::ProgressBar& bar,
                                      int width,
                                      int height,
                                      double progress,
                                      const juce::String& textToShow)
{
    if (width == height)
        drawCircularProgress (g, bar, textToShow);
    else
        drawLinearProgress (g, bar, width, height, progress, textToShow);
}

void LookAndFeel_BF::drawLinearProgress (juce::Graphics& g,
                                         juce::ProgressBar& bar,
                                         int width,
                                         int height,
                                         double progress,
                                         const juce::String& textToShow) const
{
    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);
    const auto area = bar.getLocalBounds().toFloat();
    const auto corner = static_cast<float> (bar.getHeight()) * 0.5f;

    g.setColour (background);
    g.fillRoundedRectangle (area, corner);

    if (progress >= 0.0 && progress <= 1.0)
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outline;
        outline.addRoundedRectangle (area, corner);
        g.reduceClipRegion (outline);
        g.setColour (foreground);
        g.fillRoundedRectangle (area.withWidth (area.getWidth() * static_cast<float> (progress)), corner);
    }
    else if (width > 0 && height > 0)
    {
        // Unknown progress: slanted stripes of the bar's fill, moving one step every 15 ms.
        const auto period = height * 2;
        const auto offset = static_cast<int> (platform::getMillisecondCounter() / 15u) % period;
        const auto halfPeriod = static_cast<float> (period) * 0.5f;
        const auto fheight = static_cast<float> (height);

        juce::Path stripes;
        for (auto x = static_cast<float> (-offset); x < static_cast<float> (width + period);
             x += static_cast<float> (period))
            stripes.addQuadrilateral (x, 0.0f, x + halfPeriod, 0.0f, x, fheight, x - halfPeriod, fheight);

        juce::Image filledBar (juce::Image::ARGB, width, height, true);
        {
            juce::Graphics imageGraphics (filledBar);
            imageGraphics.setColour (foreground);
            imageGraphics.fillRoundedRectangle (area, corner);
        }

        juce::Graphics::ScopedSaveState state (g);
        g.setTiledImageFill (filledBar, 0, 0, 0.85f);
        g.fillPath (stripes);
    }

    if (textToShow.isNotEmpty())
    {
        g.setColour (juce::Colour::contrasting (background, foreground));
        g.setFont (static_cast<float> (height) * 0.6f);
        g.drawText (textToShow, 0, 0, width, height, juce::Justification::centred, false);
    }
}

void LookAndFeel_BF::drawCircularProgress (juce::Graphics& g,
                                           juce::ProgressBar& bar,
                                           const juce::String& textToShow) const
{
    const auto background = bar.findColour (juce::ProgressBar::backgroundColourId);
    const auto foreground = bar.findColour (juce::ProgressBar::foregroundColourId);
    const auto area = bar.getLocalBounds().reduced (2, 2).toFloat();

    // One turn every 3.6 s. The arc is short during the first quarter of the turn, grows during
    // the second and shrinks again from its tail during the second half.
    const auto turn = static_cast<float> ((platform::getMillisecondCounter() / 10u) % 360u);
    const auto phase = turn / 360.0f;
    constexpr float minimumSweep = 22.5f, extraSweep = 315.0f;

    auto startDegrees = turn;
    auto endDegrees = turn + minimumSweep;

    if (phase >= 0.25f && phase < 0.5f)
    {
        endDegrees += extraSweep * (phase * 4.0f - 1.0f);
    }
    else if (phase >= 0.5f)
    {
        endDegrees += extraSweep;
        startDegrees = endDegrees - minimumSweep - extraSweep * (2.0f - phase * 2.0f);
    }

    const juce::PathStrokeType stroke (4.0f);
    const auto cx = area.getCentreX(), cy = area.getCentreY();
    const auto rx = area.getWidth() * 0.5f, ry = area.getHeight() * 0.5f;

    juce::Path ring;
    ring.addCentredArc (cx, cy, rx, ry, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    g.setColour (background);
    g.strokePath (ring, stroke);

    juce::Path arc;
    arc.addCentredArc (cx,
                       cy,
                       rx,
                       ry,
                       0.0f,
                       juce::degreesToRadians (startDegrees),
                       juce::degreesToRadians (endDegrees),
                       true);
    arc.applyTransform (
        juce::AffineTransform::rotation (phase * juce::MathConstants<float>::pi * 2.25f, cx, cy));
    g.setColour (foreground);
    g.strokePath (arc, stroke);

    if (textToShow.isNotEmpty())
    {
        g.setColour (bar.findColour (juce::TextButton::textColourOffId));
        g.setFont (juce::Font (12.0f, juce::Font::italic));
        g.drawText (textToShow, area, juce::Justification::centred, false);
    }
}
//==============================================================================
void LookAndFeel_BF::drawCallOutBoxBackground (juce::CallOutBox& box,
                                               juce::Graphics& g,
                                               const juce::Path& path,
                                               juce::Image& cachedImage)
{
    // LookAndFeel_V4 draws the bubble in the scheme it shares with this look-and-feel, over a
    // shadow it renders into the box's cache when that is still empty. Its shadow black at 0.7
    // rounds to the alpha byte 0xb2; the plug-in's colours give 0.7 as 0xb3, so the cache is
    // filled here first with that shadow, and V4 draws the rest on it. (The fill and the outline
    // at 0.8 are 0xcc either way.)
    if (cachedImage.isNull())
    {
        cachedImage = { juce::Image::ARGB, box.getWidth(), box.getHeight(), true };
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (withAlphaFactor (juce::Colours::black, 0.7f), 8, { 0, 2 })
            .drawForPath (shadowGraphics, path);
    }

    juce::LookAndFeel_V4::drawCallOutBoxBackground (box, g, path, cachedImage);
}

} // namespace bf
