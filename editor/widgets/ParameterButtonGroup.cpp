/*
 * Builds one ParameterButton with empty captions for each given parameter, and enables or switches
 * those buttons by channel or all at once.
 */
#include "editor/widgets/ParameterButtonGroup.h"

namespace bf
{
namespace
{
constexpr int kLowestChannel = 1;
constexpr int kHighestChannel = 16;
} // namespace

ParameterButtonGroup::ParameterButtonGroup (
    const juce::Array<std::shared_ptr<AudioParameterBoolChangeBroadcaster>>& parameters)
{
    for (const auto& parameter : parameters)
        buttons.add (new ParameterButton (parameter, {}, {}));
}

ParameterButtonGroup::ParameterButtonGroup (
    const std::vector<std::shared_ptr<AudioParameterBoolChangeBroadcaster>>& parameters)
{
    for (const auto& parameter : parameters)
        buttons.add (new ParameterButton (parameter, {}, {}));
}

ParameterButtonGroup::~ParameterButtonGroup() = default;

void ParameterButtonGroup::setEnabledButtons (juce::Array<int> channels)
{
    // Every button is disabled first, so any channel left out of the list ends up disabled.
    for (auto* button : buttons)
        button->setEnabled (false);

    for (const auto channel : channels)
        if (channel >= kLowestChannel && channel <= kHighestChannel)
            if (auto* button = buttons[channel - kLowestChannel])
                button->setEnabled (true);
}

void ParameterButtonGroup::selectAll() { setEveryEnabledButton (true); }

void ParameterButtonGroup::clearAll() { setEveryEnabledButton (false); }

void ParameterButtonGroup::setEveryEnabledButton (bool on)
{
    for (auto* button : buttons)
        if (button->isEnabled())
            button->setToggleState (on, juce::dontSendNotification);
}
} // namespace bf
