#pragma once

#include "core/midi/MidiInfo.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "editor/widgets/ParameterButtonGroup.h"
#include "editor/widgets/SectionLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The channel panel: the title "Channels", sixteen toggle buttons "1" to "16" (button i is the
    flag of MIDI channel i + 1), of which only the channels the loaded file uses can be pressed,
    and "Select All" and "Clear", which switch the pressable ones. */
class MidiChannelFilter : public ParameterButtonGroup, private juce::Button::Listener
{
public:
    /** The group's buttons take copies of the flags' shared pointers. */
    explicit MidiChannelFilter (const AudioParamBoolGroup::FlagArray& channelFlags);
    ~MidiChannelFilter() override;

    /** Exactly the channels the info lists become pressable; toggle states and flags stay. */
    void setUsedChannels (MidiInfo info);

    void resized() override;

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getSelectAllButton() noexcept { return selectAllButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

private:
    void buttonClicked (juce::Button*) override;

    SectionLabel titleLabel;
    juce::TextButton selectAllButton;
    juce::TextButton clearButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiChannelFilter)
};
} // namespace bf
