/*
 * Lays out the two step buttons of a value box, each half the box wide, from the right edge of the
 * strip.
 */
#include "editor/widgets/ParameterIncDecBox.h"

#include "editor/widgets/ValueBoxLayout.h"

namespace bf
{
ParameterIncDecBox::ParameterIncDecBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse)
    : ParameterValueBox (std::move (parameterToUse))
{
}

void ParameterIncDecBox::placeButtons (juce::Rectangle<int> strip)
{
    const auto cellWidth = getWidth() / 2;
    // Placed first, "+" takes the right half and leaves the left half to "-".
    ValueBoxLayout::placeFromRight (strip, getIncrementButton(), cellWidth);
    ValueBoxLayout::placeFromRight (strip, getDecrementButton(), cellWidth);
}
} // namespace bf
