/*
 * Adds a pair of skip buttons to a value box. The skip buttons are labelled, registered as step
 * buttons and laid out between the standard pair. getAmountOf answers for them before falling back
 * to the base box for "+" and "-".
 */
#include "editor/widgets/ParameterIncDecSkipBox.h"

#include "editor/widgets/ValueBoxLayout.h"

namespace bf
{
ParameterIncDecSkipBox::ParameterIncDecSkipBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse,
                                                float skipAmountToUse)
    : ParameterValueBox (std::move (parameterToUse))
    , skipAmount (skipAmountToUse)
{
    // The texts show the amounts: +1, -1, +12 and -12 for a step of 1 and a skip of 12.
    const juce::String step (getStepSize());
    const juce::String skip (skipAmount);
    getIncrementButton().setButtonText ("+" + step);
    getDecrementButton().setButtonText ("-" + step);
    skipIncrementButton.setButtonText ("+" + skip);
    skipDecrementButton.setButtonText ("-" + skip);

    // Without a parameter the base box shows nothing, and addStepButton asserts a parameter, so
    // the skip buttons stay unregistered. Their texts are still set.
    if (!hasParameter())
        return;

    // Both edges are connected because the skip buttons sit between the step buttons.
    skipIncrementButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    skipDecrementButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    addStepButton (skipIncrementButton);
    addStepButton (skipDecrementButton);
}

ParameterIncDecSkipBox::~ParameterIncDecSkipBox()
{
    // The skip buttons are members of this derived box and go before the base box, so they are
    // unregistered here. For a box without a parameter the list holds no match and nothing is
    // removed.
    removeStepButton (skipIncrementButton);
    removeStepButton (skipDecrementButton);
}

void ParameterIncDecSkipBox::placeButtons (juce::Rectangle<int> strip)
{
    // From the right: +step, +skip, -skip, -step.
    const auto cellWidth = getWidth() / 4;
    // Example: with a width of 200, each cell is 50 pixels wide, less a 1-pixel margin on each
    // side.
    ValueBoxLayout::placeFromRight (strip, getIncrementButton(), cellWidth);
    ValueBoxLayout::placeFromRight (strip, skipIncrementButton, cellWidth);
    ValueBoxLayout::placeFromRight (strip, skipDecrementButton, cellWidth);
    ValueBoxLayout::placeFromRight (strip, getDecrementButton(), cellWidth);
}

float ParameterIncDecSkipBox::getAmountOf (const juce::Button& button) const
{
    if (&button == &skipIncrementButton)
        return skipAmount;

    if (&button == &skipDecrementButton)
        return -skipAmount;

    return ParameterValueBox::getAmountOf (button);
}
} // namespace bf
