#pragma once

#include "editor/widgets/ParameterValueBox.h"

#include <memory>

namespace bf
{
/** A value box bound to a float parameter (ParameterValueBox) with just the "-" and "+" buttons,
    side by side below the value, each half the box wide. */
class ParameterIncDecBox : public ParameterValueBox
{
public:
    explicit ParameterIncDecBox (std::shared_ptr<juce::AudioProcessorParameter> parameterToUse);

private:
    void placeButtons (juce::Rectangle<int> strip) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterIncDecBox)
};
} // namespace bf
