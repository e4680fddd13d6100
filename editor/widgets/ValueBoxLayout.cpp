/*
 * Layout helpers shared by the value boxes: reading a parameter's step, splitting a box into
 * caption, value and button strip, and filling that strip from the right.
 */
#include "editor/widgets/ValueBoxLayout.h"

#include "core/parameters/NonNormalisedParameterFloat.h"

namespace bf::ValueBoxLayout
{
namespace
{
constexpr int kCaptionHeight = 20;
constexpr int kButtonStripHeight = 20;
} // namespace

float stepSizeOf (const juce::AudioProcessorParameter* parameter)
{
    // Only the two float parameter kinds carry an interval. Any other parameter, or a null
    // pointer, gives 0, which means the box has no buttons.
    if (auto* floatParameter = dynamic_cast<const juce::AudioParameterFloat*> (parameter))
        return floatParameter->range.interval;

    if (auto* rawParameter = dynamic_cast<const NonNormalisedParameterFloat*> (parameter))
        return rawParameter->getInterval();

    return 0.0f;
}

juce::Rectangle<int>
    placeCaptionAndValue (juce::Component& caption, juce::Component& value, int width, int height, float step)
{
    if (step == 0.0f)
    {
        value.setBounds (0, 0, width, height);
        return {};
    }

    // Example: a height of 60 gives a 20-pixel caption, a 20-pixel value and the bottom 20 pixels
    // as strip. A height of 30 leaves the value 0 pixels high.
    const auto captionHeight = juce::jmin (kCaptionHeight, height);
    caption.setBounds (0, 0, width, captionHeight);
    value.setBounds (0, captionHeight, width, juce::jmax (0, height - captionHeight - kButtonStripHeight));

    // The strip is always the bottom 20 pixels, even when that puts it over the caption.
    return { 0, height - kButtonStripHeight, width, kButtonStripHeight };
}

void placeFromRight (juce::Rectangle<int>& strip, juce::Component& button, int cellWidth)
{
    // removeFromRight shrinks the strip, so successive calls fill it from right to left.
    // reduced(1) leaves a 1-pixel gap around each button.
    button.setBounds (strip.removeFromRight (cellWidth).reduced (1));
}
} // namespace bf::ValueBoxLayout
