#pragma once

#include "editor/pages/InfoButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** One row of the settings page: an info button at the top left, the setting's name from one sixth
    of the width over half of it, and the control that changes the setting in the last third,
    scaled by the control's width ratio. The row paints nothing itself. */
class InfoLabelComponent final : public juce::Component
{
public:
    /** The control is shared with the page that made it; every row has one. An empty info text
        gives a button whose bubble is empty. */
    InfoLabelComponent (const juce::String& labelText,
                        const juce::String& infoText,
                        std::shared_ptr<juce::Component> control,
                        float controlWidthRatio);

    /** Enables or disables the label and the control together; a disabled control also takes no
        clicks, neither itself nor its children. The info button stays enabled. */
    void setControlEnabled (bool enabled);

    void paint (juce::Graphics&) override;
    void resized() override;

    InfoButton& getInfoButton() noexcept { return *infoButton; }
    juce::Label& getLabel() noexcept { return label; }
    juce::Component* getControl() const noexcept { return control.get(); }

private:
    float controlWidthRatio;
    std::unique_ptr<InfoButton> infoButton;
    juce::Label label;
    std::shared_ptr<juce::Component> control;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoLabelComponent)
};
} // namespace bf
