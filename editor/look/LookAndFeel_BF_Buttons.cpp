// Buttons: pills for text buttons, a power symbol for toggle buttons, discs for tick boxes.

#include "IconPaths.h"
#include "LookAndFeel_BF.h"
#include "Palette.h"

namespace bf
{
namespace
{
/** The shadow under the power symbol of toggle buttons, made once per process. */
const juce::DropShadow& getToggleShadow()
{
    // Radius 1 with a zero offset, so the shadow hugs the shape. The function-local static is
    // built on the first call and shared by every toggle button after it.
    static const juce::DropShadow shadow (juce::Colour (palette::shadow), 1, {});
    return shadow;
}
} // namespace

juce::Font LookAndFeel_BF::getTextButtonFont (juce::TextButton&, int) { return getJuraFont(); }

juce::Path LookAndFeel_BF::getTickShape (float height)
{
    // The data is read on the first request only; every request scales a copy.
    if (tickData.isEmpty())
        tickData = createTickIconPath();

    auto tick = tickData;
    // Proportions are kept, so the tick data's 128-unit disc is scaled into the square 0..height;
    // a height of 1 gives a disc one unit across.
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
    // The half-pixel inset puts the 1-pixel outline on pixel centres, and jmax keeps empty buttons
    // from getting negative sizes; a 100 x 30 button gives (0.5, 0.5, 99, 29).
    const juce::Rectangle<float> bounds (0.5f,
                                         0.5f,
                                         static_cast<float> (juce::jmax (0, width - 1)),
                                         static_cast<float> (juce::jmax (0, height - 1)));
    // Half the height makes the ends round. Integer division means heights of 30 and 31 both give
    // corners of 15.
    const auto cornerSize = static_cast<float> (height / 2);

    const auto base = backgroundColour.withMultipliedBrightness (button.hasKeyboardFocus (true) ? 1.0f : 0.9f)
                          .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    // Only a toggled-on button darkens toward its bottom edge; otherwise the gradient runs from
    // base to base and is flat.
    const auto bottom = button.getToggleState() ? base.darker (0.4f) : base;

    // The gradient starts at mid-height, so the upper half is the flat base colour.
    g.setGradientFill (juce::ColourGradient::vertical (
        base, static_cast<float> (height) * 0.5f, bottom, static_cast<float> (height)));

    const auto outlineColour = button.findColour (juce::ComboBox::outlineColourId);

    // A button joined to neither neighbour is a full pill, and the return skips building the path
    // below.
    if (!button.isConnectedOnLeft() && !button.isConnectedOnRight())
    {
        g.fillRoundedRectangle (bounds, cornerSize);
        g.setColour (outlineColour);
        g.drawRoundedRectangle (bounds, cornerSize, 1.0f);
        return;
    }

    // Sides joined to a neighbour get square corners, so a row of connected buttons reads as one
    // pill.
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
    // The symbol is centred at (r, r) in the top-left square. For a 60 x 40 button, r is 20, the
    // thickness is 1 and the ring's radius is 9.
    const auto r = static_cast<float> (juce::jmin (button.getWidth(), button.getHeight())) * 0.5f;
    const auto thickness = r * 0.5f * 0.1f;
    const auto arcRadius = r - thickness - 10.0f;

    // The ring of the power symbol, open at the top.
    juce::Path arc;
    // The ellipse is turned by pi, so the sweep from -2.5 to 2.5 radians runs through the bottom
    // and leaves its gap of 2π − 5 (about 1.28 radians) at the top.
    arc.addCentredArc (r, r, arcRadius, arcRadius, juce::MathConstants<float>::pi, -2.5f, 2.5f, true);
    const juce::PathStrokeType stroke (
        thickness, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded);

    juce::Path strokedArc;
    stroke.createStrokedPath (strokedArc, arc);
    // The shadows go first so that the ring and the stem are painted over them.
    getToggleShadow().drawForPath (g, strokedArc);
    getToggleShadow().drawForRectangle (g,
                                        { static_cast<int> (r - 1.0f), 10, 2, static_cast<int> (r - 10.0f) });

    g.setColour (button.getToggleState() ? button.findColour (juce::Slider::rotarySliderFillColourId)
                                         : juce::Colour (palette::grey));
    g.strokePath (arc, stroke);
    // The stem is 2 wide, centred on x = r, and runs from y = 10 down to the centre; with r = 20
    // it crosses the ring's top at y = 11.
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
    // h is truncated to whole units: a box 17.6 high gives a gradient from 8.5 to 17.
    const auto boxHeight = static_cast<float> (static_cast<int> (h));
    g.setGradientFill (
        juce::ColourGradient::vertical (text, boxHeight * 0.5f, text.darker (0.4f), boxHeight));

    // The unit-sized tick is stretched over the same x, y, w, h as the disc beneath it.
    // Proportions are not kept (false).
    const auto tick = getTickShape (1.0f);
    g.fillPath (tick, tick.getTransformToScaleToFit ({ x, y, w, h }, false));
}
} // namespace bf
