#pragma once

#include "core/parameters/AudioParameterBoolChangeBroadcaster.h"
#include "editor/widgets/ParameterButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace bf
{
/** One ParameterButton per flag of a run of on/off flags: button i belongs to flag i. The group
    neither shows nor lays out its buttons; a derived component does that. */
class ParameterButtonGroup : public juce::Component
{
public:
    explicit ParameterButtonGroup (
        const juce::Array<std::shared_ptr<AudioParameterBoolChangeBroadcaster>>& parameters);
    /** The same from the flag array of a flag group. */
    explicit ParameterButtonGroup (
        const std::vector<std::shared_ptr<AudioParameterBoolChangeBroadcaster>>& parameters);
    ~ParameterButtonGroup() override;

    /** Enables exactly the buttons of the listed channels (1 to 16: button c - 1); other numbers are
        skipped. Toggle states and flags are left alone. */
    void setEnabledButtons (juce::Array<int> channels);

    /** Switch every enabled button on or off, without notification; each changed button then
        switches its own flag through its toggle listener. Disabled buttons keep their state. */
    void selectAll();
    void clearAll();

    int getNumButtons() const noexcept { return buttons.size(); }
    ParameterButton* getButton (int index) const noexcept { return buttons[index]; }

protected:
    juce::OwnedArray<ParameterButton> buttons;

private:
    void setEveryEnabledButton (bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterButtonGroup)
};
} // namespace bf
