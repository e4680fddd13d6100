// Sliders: bar sliders, knobs and the text box of a slider.

#include "AlphaFactor.h"
#include "JuraTypeface.h"
#include "LookAndFeel_BF.h"
#include "Palette.h"

#include <cmath>

namespace bf
{
namespace
{
/** The shadow of the value marker of bar sliders, made once per process. */
const juce::DropShadow& getSliderShadow()
{
    // A static local, so the shadow is built on the first call and reused after that.
    static const juce::DropShadow shadow (juce::Colour (palette::shadow), 3, { -1, 0 });
    return shadow;
}
} // namespace

// Draws the span between a and b, in either order, as two strips of height (h − barGap) / 2 in the
// current colour, separated by a barGap gap. The full-height span is first filled with backing
// inside a saved state, which restores the current colour. E.g. with h 20 and a barGap of 2, the
// strips cover 0–9 and 11–20.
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

// The vertical counterpart of drawHorizontalBar: the strips lie side by side across w and run
// along the span between a and b.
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
    // Only these three styles are drawn; with any other style the slider area is left unpainted
    // here.
    const auto isBar = style == juce::Slider::LinearBar;
    const auto isBarVertical = style == juce::Slider::LinearBarVertical;
    const auto isVertical = style == juce::Slider::LinearVertical;

    if (!isBar && !isBarVertical && !isVertical)
        return;

    const auto width = static_cast<float> (slider.getWidth());
    const auto height = static_cast<float> (slider.getHeight());
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);
    // Moving back one pixel centres the 2-pixel marker on the slider position.
    const auto p = sliderPos - 1.0f;
    const juce::Colour shade (palette::sliderShade), track (palette::sliderTrack),
        valueBacking (palette::sliderValueBacking);

    // A translucent shade covers the whole slider before the track is drawn.
    g.setColour (shade);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, width, height));

    // A horizontal bar gets a full-width track, a value part from the left edge to the marker in
    // the fill colour over its backing, and then the shadow and white marker. The shadow's
    // rectangle rounds the marker position to whole pixels.
    if (isBar)
    {
        g.setColour (track);
        drawHorizontalBar (g, height, juce::Colour (palette::transparent), 0.0f, width);
        g.setColour (fill);
        drawHorizontalBar (g, height, valueBacking, 0.0f, p);
        getSliderShadow().drawForRectangle (g,
                                            { static_cast<int> (p + 0.5f), 0, 2, static_cast<int> (height) });
        g.setColour (juce::Colour (palette::white));
        g.fillRect (juce::Rectangle<float> (p, 0.0f, 2.0f, height));
        return;
    }

    // The vertical styles share the full-height track. Only LinearBarVertical also fills from the
    // top edge down to the marker; LinearVertical shows just the marker.
    g.setColour (track);
    drawVerticalBar (g, width, juce::Colour (palette::transparent), 0.0f, height);

    if (isBarVertical)
    {
        g.setColour (fill);
        drawVerticalBar (g, width, valueBacking, 0.0f, p);
    }

    getSliderShadow().drawForRectangle (g, { 0, static_cast<int> (p + 0.5f), static_cast<int> (width), 2 });
    g.setColour (juce::Colour (palette::white));
    g.fillRect (juce::Rectangle<float> (0.0f, p, width, 2.0f));
}

// Sizes scale from the radius, which is half the smaller side. E.g. a 100×100 knob has radius 50,
// a black disc of radius 31.5, and arcs 10 wide at radius 33.17, so the stroke spans 28.17 to
// 38.17.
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
    // The centre's x comes from integer division of the width. Its y is the radius, so a knob
    // taller than wide sits at the top.
    const auto cx = static_cast<float> (width / 2);

    // A whole-number knob shows its value in a box in the lower half.
    if (slider.getInterval() == 1.0)
    {
        // The value box spans 32.5% to 67.5% of the width and fills the lower half of the height.
        const juce::Rectangle<float> valueBox (0.65f * w / 2.0f, h / 2.0f, 0.35f * w, h / 2.0f);
        g.setColour (juce::Colour (palette::knobValueBox));
        g.fillRoundedRectangle (valueBox, 2.0f);

        g.setColour (juce::Colour (palette::knobText));
        g.setFont (juce::Font (getJuraTypeface()).withPointHeight (0.2f * h));
        g.drawFittedText (juce::String (slider.getValue()),
                          valueBox.getSmallestIntegerContainer(),
                          juce::Justification::centredBottom,
                          1);
    }

    // Mitered joins with square caps give the track and value arcs flat, squared ends.
    const juce::PathStrokeType arcStroke (ring, juce::PathStrokeType::mitered, juce::PathStrokeType::square);

    juce::Path track;
    track.addCentredArc (cx, radius, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (juce::Colour (palette::knobTrack));
    g.strokePath (track, arcStroke);

    juce::Path value;
    value.addCentredArc (cx, radius, arcRadius, arcRadius, 0.0f, rotaryStartAngle, angle, true);
    g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId));
    g.strokePath (value, arcStroke);

    // Truncating to whole pixels keeps the disc's corner on the pixel grid.
    const auto knobX = static_cast<float> (static_cast<int> (w / 2.0f - inner));
    const auto knobY = static_cast<float> (static_cast<int> (radius - inner));
    g.setColour (juce::Colour (palette::black));
    g.fillEllipse (knobX, knobY, 2.0f * inner, 2.0f * inner);

    // The rim is inset from the disc's edge by a quarter of the ring width plus half a pixel on
    // each side.
    const auto rimSize = 2.0f * inner - ring / 2.0f - 1.0f;
    g.setColour (juce::Colour (palette::knobRim));
    g.drawEllipse (knobX + ring / 4.0f + 0.5f, knobY + ring / 4.0f + 0.5f, rimSize, rimSize, 1.5f);

    g.setColour (juce::Colour (palette::knobText));
    // The pointer runs from the centre to 80% of the disc's radius, with the angle measured
    // clockwise from straight up: sin gives x and −cos gives y.
    g.drawLine (
        cx, radius, cx + 0.8f * inner * std::sin (angle), radius - 0.8f * inner * std::cos (angle), 1.0f);
}

juce::Label* LookAndFeel_BF::createSliderTextBox (juce::Slider& slider)
{
    // Builds on the LookAndFeel_V2 text box. The background colour comes from this look-and-feel's
    // progress-bar foreground passed through withAlphaFactor at 0.4, not from the slider's own
    // colours.
    auto* label = juce::LookAndFeel_V2::createSliderTextBox (slider);
    label->setColour (juce::Label::backgroundColourId,
                      withAlphaFactor (findColour (juce::ProgressBar::foregroundColourId), 0.4f));
    return label;
}
} // namespace bf
