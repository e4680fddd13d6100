/*
 * Lays out one settings row: the info button at the top left, the label from a sixth of the width,
 * and the optional shared control right after the label. setControlEnabled switches the label and
 * the control together.
 */
#include "editor/pages/InfoLabelComponent.h"

namespace bf
{
namespace
{
constexpr int kInfoButtonSize = 20;
}

InfoLabelComponent::InfoLabelComponent (const juce::String& labelText,
                                        const juce::String& infoText,
                                        std::shared_ptr<juce::Component> controlToShow,
                                        float ratio)
    : controlWidthRatio (ratio)
{
    label.setText (labelText, juce::dontSendNotification);
    addAndMakeVisible (label);

    infoButton = std::make_unique<InfoButton> (infoText);
    addAndMakeVisible (*infoButton);

    control = std::move (controlToShow);

    if (control != nullptr)
        addAndMakeVisible (*control);
}

void InfoLabelComponent::setControlEnabled (bool enabled)
{
    label.setEnabled (enabled);

    if (control == nullptr)
        return;

    control->setEnabled (enabled);
    control->setInterceptsMouseClicks (enabled, enabled);
}

void InfoLabelComponent::paint (juce::Graphics&) {}

void InfoLabelComponent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    infoButton->setBounds (0, 0, kInfoButtonSize, kInfoButtonSize);

    // The label starts at one sixth of the width, whatever the info button's size.
    const auto labelX = width / 6;
    label.setBounds (labelX, 0, juce::jmin (width / 2, width - labelX), height);

    if (control == nullptr)
        return;

    const auto controlX = labelX + label.getWidth();
    // The width is divided by 3 in integers before the ratio is applied. A 600 × 30 row with ratio
    // 0.5 puts the label at x 100, 300 wide, and the control at x 400, 100 wide. With ratio 1.5
    // the control asks for 300 and is cut to the 200 left.
    const auto controlWidth = static_cast<int> (static_cast<float> (width / 3) * controlWidthRatio);
    control->setBounds (controlX, 0, juce::jmin (width - controlX, controlWidth), height);
}
} // namespace bf
