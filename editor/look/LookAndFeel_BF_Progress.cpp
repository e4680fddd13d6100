// Progress bars: a linear bar (striped while the progress is unknown) and a spinning ring.

#include "LookAndFeel_BF.h"
#include "platform/Platform.h"

namespace bf
{
// A square bar is drawn as a spinning ring and any other bar as a linear one. The ring shows no
// amount of progress, only motion.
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
    // A corner radius of half the height gives the bar fully rounded ends.
    const auto corner = static_cast<float> (bar.getHeight()) * 0.5f;

    g.setColour (background);
    g.fillRoundedRectangle (area, corner);

    // Progress from 0 to 1 fills that fraction of the width from the left. The fill is clipped to
    // the rounded outline so that even a short fill keeps the bar's rounded end. Any value outside
    // that range is treated as unknown progress.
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
        // The offset advances one pixel every 15 ms and wraps at the period of twice the height;
        // e.g. with height 10 the pattern repeats every 20 pixels, which is every 300 ms.
        const auto offset = static_cast<int> (platform::getMillisecondCounter() / 15u) % period;
        const auto halfPeriod = static_cast<float> (period) * 0.5f;
        const auto fheight = static_cast<float> (height);

        juce::Path stripes;
        // Each stripe is a parallelogram half a period wide, leaning back by half a period over
        // the height. Starting at -offset and running past width + period covers both ends however
        // far the pattern has moved.
        for (auto x = static_cast<float> (-offset); x < static_cast<float> (width + period);
             x += static_cast<float> (period))
            stripes.addQuadrilateral (x, 0.0f, x + halfPeriod, 0.0f, x, fheight, x - halfPeriod, fheight);

        // The foreground is painted as a rounded bar into an image that is transparent outside the
        // outline. Used as a tiled fill at opacity 0.85, it lets the stripes show only inside the
        // bar's rounded shape.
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
        // The text takes a colour contrasting with both bar colours, so it stays readable over the
        // filled and the empty parts.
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
    // The phase runs from 0 to 1 over one turn.
    const auto phase = turn / 360.0f;
    constexpr float minimumSweep = 22.5f, extraSweep = 315.0f;

    auto startDegrees = turn;
    auto endDegrees = turn + minimumSweep;

    // Worked numbers: at turn 90 the arc spans 22.5°; at 135, the end is 135 + 22.5 + 157.5 = 315,
    // giving 180°; at 180 it spans 337.5°. From the half turn on, the end stays 337.5° ahead of
    // the turn and the start catches up: at 270 the end is 607.5 and the start is 607.5 − 22.5 −
    // 157.5 = 427.5.
    if (phase >= 0.25f && phase < 0.5f)
    {
        endDegrees += extraSweep * (phase * 4.0f - 1.0f);
    }
    else if (phase >= 0.5f)
    {
        endDegrees += extraSweep;
        startDegrees = endDegrees - minimumSweep - extraSweep * (2.0f - phase * 2.0f);
    }

    // A 4-pixel stroke centred on a ring inset by 2 pixels just reaches the component's edges.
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
    // The extra rotation of 2.25π per turn makes the end of a turn meet the next one: near phase 1
    // the start is about 675°, and adding 405° gives 1080°, a whole number of turns, which matches
    // the 0° start at phase 0.
    arc.applyTransform (
        juce::AffineTransform::rotation (phase * juce::MathConstants<float>::pi * 2.25f, cx, cy));
    g.setColour (foreground);
    g.strokePath (arc, stroke);

    if (textToShow.isNotEmpty())
    {
        // The caption's colour is looked up through the bar as the TextButton off-text colour.
        g.setColour (bar.findColour (juce::TextButton::textColourOffId));
        g.setFont (juce::Font (12.0f, juce::Font::italic));
        g.drawText (textToShow, area, juce::Justification::centred, false);
    }
}
} // namespace bf
