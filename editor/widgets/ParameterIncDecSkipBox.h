#pragma once

#include "editor/widgets/ParameterValueBox.h"

#include <memory>

namespace bf
{
/** A value box like ParameterIncDecBox with a second pair of buttons that step by a larger amount
    chosen by the owner. The buttons are labelled with their amounts; on screen, left to right:
    -step, -skip, +skip, +step (for transpose: -1, -12, +12, +1). */
class ParameterIncDecSkipBox : public ParameterValueBox
{
public:
    ParameterIncDecSkipBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse,
                            float skipAmountToUse);
    ~ParameterIncDecSkipBox() override;

    float getSkipAmount() const noexcept { return skipAmount; }

    juce::TextButton& getSkipIncrementButton() noexcept { return skipIncrementButton; }
    juce::TextButton& getSkipDecrementButton() noexcept { return skipDecrementButton; }

private:
    void placeButtons (juce::Rectangle<int> strip) override;
    /** The skip buttons move by the skip amount; the others as in every value box. */
    float getAmountOf (const juce::Button& button) const override;

    juce::TextButton skipIncrementButton;
    juce::TextButton skipDecrementButton;
    float skipAmount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterIncDecSkipBox)
};
} // namespace bf
