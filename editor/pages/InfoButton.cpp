/*
 * Makes an info button that opens a call-out bubble with its text. The constructor measures the
 * text once to size the bubble's content. clicked creates an InfoWindow of that size and hands it
 * to a call-out box on the desktop, giving the box the window's own look-and-feel. paintButton
 * draws the icon.
 */
#include "editor/pages/InfoButton.h"

#include "editor/look/IconPaths.h"
#include "editor/look/Palette.h"
#include "editor/look/PluginColourScheme.h"

#include <cmath>

namespace bf
{
namespace
{
constexpr float kTextHeight = 14.0f;
constexpr int kMaxTextBoxWidth = 300;
constexpr int kMaxLines = 10;
} // namespace

//==============================================================================
InfoButton::InfoWindow::InfoWindow (juce::String textToShow)
    : text (std::move (textToShow))
{
    bubbleLook.setColourScheme (getPluginColourScheme());
}

void InfoButton::InfoWindow::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (palette::whitesmoke));
    g.setFont (juce::Font (kTextHeight));
    // At most ten lines, with a minimum horizontal scale of 1.0, so the text is never squeezed to
    // fit.
    g.drawFittedText (text, getLocalBounds(), juce::Justification::centred, kMaxLines, 1.0f);
}

//==============================================================================
InfoButton::InfoButton (juce::String infoTextToShow)
    : juce::Button ({})
{
    // An empty text keeps width 0 and one line, which gives a 0 × 24 content box.
    if (infoTextToShow.isEmpty())
        return;

    infoText = std::move (infoTextToShow);

    const auto width = juce::roundToInt (juce::Font (kTextHeight).getStringWidthFloat (infoText));
    textBoxWidth = juce::jmin (width, kMaxTextBoxWidth);

    // A text that measures nothing keeps one line rather than dividing by a zero width.
    numLines = textBoxWidth > 0 ? 1 + width / textBoxWidth : 1;
}

void InfoButton::clicked()
{
    auto window = std::make_unique<InfoWindow> (infoText);
    window->setSize (getInfoWindowBounds().getWidth(), getInfoWindowBounds().getHeight());
    // Taken before the window is moved into the call-out box, while the pointer is still valid.
    auto& look = window->getBubbleLook();
    juce::CallOutBox::launchAsynchronously (std::move (window), getScreenBounds(), nullptr)
        .setLookAndFeel (&look);
}

void InfoButton::paintButton (juce::Graphics& g,
                              bool shouldDrawButtonAsHighlighted,
                              bool shouldDrawButtonAsDown)
{
    const auto icon = createInfoIconPath();
    const auto lit = shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown;

    g.setColour (juce::Colour (palette::white).withMultipliedAlpha (lit ? 1.0f : 0.5f));
    g.fillPath (icon,
                juce::RectanglePlacement (juce::RectanglePlacement::centred)
                    .getTransformToFit (icon.getBounds(), getLocalBounds().toFloat().reduced (2.0f)));
}
} // namespace bf
