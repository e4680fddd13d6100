/*
 * Lays out the settings content as one column of section titles and option rows, each row pairing
 * a label and description with a control bound to a parameter of the processor's state. The
 * constructor builds every row, adds all twelve children in display order and starts a timer.
 * resized stacks the children in that order, and each timer tick enables or disables the BPM and
 * sample rate rows from their custom switches.
 */
#include "editor/pages/SettingsComponents.h"

#include "core/processor/QuindleProcessor.h"
#include "core/state/DataFolders.h"
#include "editor/widgets/ParameterButton.h"
#include "editor/widgets/ParameterIncDecBox.h"

namespace bf
{
namespace
{
// Width ratios handed to each row for its control: the switch rows and the Open row use the
// smaller one.
constexpr float kSwitchWidthRatio = 0.35f;
constexpr float kValueWidthRatio = 1.0f;
// About sixty ticks a second for polling the custom switches.
constexpr int kTimerIntervalMs = 16;

std::unique_ptr<InfoLabelComponent>
    makeSwitchRow (const juce::String& name,
                   const juce::String& info,
                   const std::shared_ptr<AudioParameterBoolChangeBroadcaster>& parameter)
{
    // The On/Off button is held through a shared pointer, so the row keeps it alive.
    return std::make_unique<InfoLabelComponent> (
        name, info, std::make_shared<ParameterButton> (parameter, "On", "Off"), kSwitchWidthRatio);
}

std::unique_ptr<InfoLabelComponent> makeValueRow (const juce::String& name,
                                                  const juce::String& info,
                                                  std::shared_ptr<juce::AudioProcessorParameter> parameter)
{
    return std::make_unique<InfoLabelComponent> (
        name, info, std::make_shared<ParameterIncDecBox> (std::move (parameter)), kValueWidthRatio);
}
} // namespace

SettingsComponents::SettingsComponents (QuindleProcessor& processorToUse)
    : processor (&processorToUse)
    , tempoTitle ("Tempo", juce::Justification::centredLeft)
    , sampleRateTitle ("Sample Rate", juce::Justification::centredLeft)
    , channelsTitle ("Channels", juce::Justification::centredLeft)
    , soundTitle ("Sound", juce::Justification::centredLeft)
    , userMidiTitle ("User MIDI", juce::Justification::centredLeft)
    , openButton (std::make_shared<juce::TextButton> ("Open"))
{
    auto& state = processor->state;

    customTempoRow =
        makeSwitchRow ("Custom Tempo", "This will override the tempo of the host", state.useCustomBaseTempo);
    tempoRow = makeValueRow ("BPM", "The tempo to sync the playback to", state.customBaseTempo);
    customSampleRateRow = makeSwitchRow (
        "Custom Sample rate", "This will override the sample rate of the host", state.useCustomSampleRate);
    sampleRateRow = makeValueRow ("Sample rate", "The sample rate in Hz", state.customSampleRate);
    sumChannelsRow = makeSwitchRow ("Sum Channels", "Sums all channels to channel 1", state.useChannelSum);
    internalSoundRow = makeSwitchRow ("Internal Sound", "Built-in synth sound", state.useInternalSound);

    openButton->addListener (this);
    userMidiRow = std::make_unique<InfoLabelComponent> (
        "User MIDI", "User MIDI folder location", openButton, kSwitchWidthRatio);

    // This order is the on-screen order, because resized walks the children in the order they were
    // added.
    for (auto* child : std::initializer_list<juce::Component*>{ &tempoTitle,
                                                                customTempoRow.get(),
                                                                tempoRow.get(),
                                                                &sampleRateTitle,
                                                                customSampleRateRow.get(),
                                                                sampleRateRow.get(),
                                                                &channelsTitle,
                                                                sumChannelsRow.get(),
                                                                &soundTitle,
                                                                internalSoundRow.get(),
                                                                &userMidiTitle,
                                                                userMidiRow.get() })
        addAndMakeVisible (child);

    // Until the first tick, both dependent rows keep the enabled state they were created with.
    startTimer (kTimerIntervalMs);
}

SettingsComponents::~SettingsComponents()
{
    // The timer is stopped first so that no tick reads the rows while members are being destroyed.
    stopTimer();
    openButton->removeListener (this);
}

void SettingsComponents::resized()
{
    // Each child fills one band less the inset on every side; children past the bottom get no height.
    const auto width = getWidth();
    int y = 0;
    int rest = getHeight();

    for (auto* child : getChildren())
    {
        // With rowHeight 33 and inset 3, child 0 sits at y 3 with height 27 and child 1 at y 36.
        // If only 50 pixels are left after the first band, the second child gets 17 minus 6, which
        // is 11, and every later child gets 0.
        const auto height = juce::jmin (rest, rowHeight);
        child->setBounds (
            inset, y + inset, juce::jmax (0, width - 2 * inset), juce::jmax (0, height - 2 * inset));
        y += height;
        rest -= height;
    }
}

void SettingsComponents::timerCallback()
{
    auto& state = processor->state;
    // A switch counts as on when its normalised value is at least 0.5, so the row follows the
    // switch within one tick.
    tempoRow->setControlEnabled (state.useCustomBaseTempo->getValue() >= 0.5f);
    sampleRateRow->setControlEnabled (state.useCustomSampleRate->getValue() >= 0.5f);
}

void SettingsComponents::buttonClicked (juce::Button* button)
{
    if (button == openButton.get())
        getUserMidiFolder().revealToUser();
}
} // namespace bf
