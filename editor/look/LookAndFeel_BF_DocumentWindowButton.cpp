/*
 * Draws a title-bar button as its whole area filled with the widget background of the enclosing
 * window's LookAndFeel_BF, with the button's shape drawn centred on it. The button keeps one
 * colour and two paths. The toggle state picks the toggled path. A disabled or pressed button
 * draws its colour through withAlphaFactor at 0.6. When highlighted, the two colours swap: the
 * button colour fills the area and the shape is drawn in the background colour.
 */
#include "LookAndFeel_BF_DocumentWindowButton.h"

#include "AlphaFactor.h"
#include "LookAndFeel_BF.h"
#include "Palette.h"

namespace bf
{
LookAndFeel_BF_DocumentWindowButton::LookAndFeel_BF_DocumentWindowButton (const juce::String& name,
                                                                          juce::Colour buttonColour,
                                                                          const juce::Path& normal,
                                                                          const juce::Path& toggled)
    : juce::Button (name)
    , colour (buttonColour)
    , normalShape (normal)
    , toggledShape (toggled)
{
}

juce::Colour LookAndFeel_BF_DocumentWindowButton::getBackgroundColour() const
{
    // Takes the nearest enclosing ResizableWindow, so a button outside any such window, or in one
    // with another kind of look-and-feel, falls through to grey.
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* windowLook = dynamic_cast<LookAndFeel_BF*> (&window->getLookAndFeel()))
            return windowLook->getColourScheme().getUIColour (
                juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    return juce::Colour (palette::grey);
}

void LookAndFeel_BF_DocumentWindowButton::paintButton (juce::Graphics& g,
                                                       bool shouldDrawButtonAsHighlighted,
                                                       bool shouldDrawButtonAsDown)
{
    const auto background = getBackgroundColour();
    g.fillAll (background);

    g.setColour ((!isEnabled() || shouldDrawButtonAsDown) ? withAlphaFactor (colour, 0.6f) : colour);

    // Highlighted: the button's colour fills it and the shape is drawn in the background colour.
    if (shouldDrawButtonAsHighlighted)
    {
        g.fillAll();
        g.setColour (background);
    }

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    // The shape's square has the button's height as its side and is centred in the local bounds,
    // then shrunk by 30% of the side on every edge; e.g. a 30×20 button gives the square (5, 0,
    // 20, 20), reduced by 6 to (11, 6, 8, 8).
    const auto side = getHeight();
    const auto square = juce::Justification (juce::Justification::centred)
                            .appliedToRectangle (juce::Rectangle<int> (side, side), getLocalBounds())
                            .toFloat()
                            .reduced (static_cast<float> (side) * 0.3f);

    // Scaling to fit with preserved proportions lets shapes built in any coordinate range fill the
    // same square.
    g.fillPath (shape, shape.getTransformToScaleToFit (square, true));
}
} // namespace bf
