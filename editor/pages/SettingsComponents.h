#pragma once

#include "editor/pages/InfoLabelComponent.h"
#include "editor/widgets/SectionLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
class QuindleProcessor;

/** The content of the settings page: five section titles and seven option rows, one 33-pixel
    band each, top to bottom. The rows change the state's parameters at once, with no apply step;
    "Open" shows the user MIDI folder in the desktop's file manager. Every 16 ms the BPM and sample
    rate rows are greyed (and take no clicks) while their custom switch is off. */
class SettingsComponents final : public juce::Component, private juce::Timer, private juce::Button::Listener
{
public:
    explicit SettingsComponents (QuindleProcessor& processor);
    ~SettingsComponents() override;

    void resized() override;

    int getRowHeight() const noexcept { return rowHeight; }

    InfoLabelComponent& getCustomTempoRow() noexcept { return *customTempoRow; }
    InfoLabelComponent& getTempoRow() noexcept { return *tempoRow; }
    InfoLabelComponent& getCustomSampleRateRow() noexcept { return *customSampleRateRow; }
    InfoLabelComponent& getSampleRateRow() noexcept { return *sampleRateRow; }
    InfoLabelComponent& getSumChannelsRow() noexcept { return *sumChannelsRow; }
    InfoLabelComponent& getInternalSoundRow() noexcept { return *internalSoundRow; }
    InfoLabelComponent& getUserMidiRow() noexcept { return *userMidiRow; }
    juce::TextButton& getOpenButton() noexcept { return *openButton; }

private:
    void timerCallback() override;
    void buttonClicked (juce::Button*) override;

    QuindleProcessor* processor;
    int rowHeight = 33;
    int inset = 3;

    SectionLabel tempoTitle;
    std::unique_ptr<InfoLabelComponent> customTempoRow;
    std::unique_ptr<InfoLabelComponent> tempoRow;
    SectionLabel sampleRateTitle;
    std::unique_ptr<InfoLabelComponent> customSampleRateRow;
    std::unique_ptr<InfoLabelComponent> sampleRateRow;
    SectionLabel channelsTitle;
    std::unique_ptr<InfoLabelComponent> sumChannelsRow;
    SectionLabel soundTitle;
    std::unique_ptr<InfoLabelComponent> internalSoundRow;
    SectionLabel userMidiTitle;
    std::unique_ptr<InfoLabelComponent> userMidiRow;
    std::shared_ptr<juce::TextButton> openButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponents)
};
} // namespace bf
