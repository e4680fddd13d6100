/*
 * Builds the channel panel on the parameter button group: it numbers the group's buttons, adds the
 * two action buttons, and lays out a title, one row of channel cells and a bottom strip. Clicks on
 * the action buttons reach buttonClicked, which calls the group's selectAll or clearAll.
 * setUsedChannels turns a MidiInfo's channel list into the array that setEnabledButtons takes.
 */
#include "editor/views/MidiChannelFilter.h"

namespace bf
{
namespace
{
constexpr int kTitleHeight = 20;
constexpr int kButtonStripHeight = 20;
constexpr int kButtonWidth = 80;
constexpr int kChannelButtonMargin = 2;
} // namespace

MidiChannelFilter::MidiChannelFilter (const AudioParamBoolGroup::FlagArray& channelFlags)
    : ParameterButtonGroup (channelFlags)
    , titleLabel ("Channels", juce::Justification::centredLeft)
{
    addAndMakeVisible (titleLabel);
    setName ("Channel Filter");

    for (int i = 0; i < buttons.size(); ++i)
    {
        // Labels start at 1, so button 0 reads "1" and button 15 reads "16".
        buttons[i]->setButtonText (juce::String (i + 1));
        addAndMakeVisible (buttons[i]);
    }

    // The two edges that touch are drawn as connected, so the pair reads as one split control.
    selectAllButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    clearButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    selectAllButton.setButtonText ("Select All");
    // These buttons start an action on each click and keep no on/off state of their own.
    selectAllButton.setClickingTogglesState (false);
    addAndMakeVisible (selectAllButton);
    selectAllButton.addListener (this);

    clearButton.setButtonText ("Clear");
    clearButton.setClickingTogglesState (false);
    addAndMakeVisible (clearButton);
    clearButton.addListener (this);
}

MidiChannelFilter::~MidiChannelFilter()
{
    // The panel removes itself as a listener before its buttons are destroyed.
    selectAllButton.removeListener (this);
    clearButton.removeListener (this);
}

void MidiChannelFilter::setUsedChannels (MidiInfo info)
{
    juce::Array<int> channels;

    for (const auto channel : info.getChannels())
        channels.add (channel);

    setEnabledButtons (channels);
}

void MidiChannelFilter::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    // jmax keeps the divisor at least 1, so an empty group gives no division by zero.
    const auto numButtons = juce::jmax (1, buttons.size());

    const auto titleHeight = juce::jmin (kTitleHeight, height);
    titleLabel.setBounds (0, 0, width, titleHeight);

    // Cells are as wide as the width allows and no taller than that width. Example: width 320 and
    // height 60 give cell 20 and rowHeight min(20, 40) = 20, so each button is 16 by 16 at y = 22.
    const auto cell = width / numButtons;
    const auto rowHeight = juce::jmin (cell, height - titleHeight);
    auto x = 0;

    for (auto* button : buttons)
    {
        const auto buttonWidth = juce::jmin (cell, width - x);
        button->setBounds (x + kChannelButtonMargin,
                           titleHeight + kChannelButtonMargin,
                           juce::jmax (0, buttonWidth - 2 * kChannelButtonMargin),
                           juce::jmax (0, rowHeight - 2 * kChannelButtonMargin));
        x += buttonWidth;
    }

    // The strip takes what is left under the row, up to 20 pixels; with height 60 that is min(20,
    // 20) = 20, starting at y = 40.
    const auto stripHeight = juce::jmin (kButtonStripHeight, height - titleHeight - rowHeight);
    const auto stripY = height - stripHeight;
    const auto firstWidth = juce::jmin (kButtonWidth, width);
    // The second button gets only the width the first one left, so a panel narrower than 160
    // pixels squeezes "Clear" first.
    const auto secondWidth = juce::jmin (kButtonWidth, width - firstWidth);
    selectAllButton.setBounds (
        1, stripY + 1, juce::jmax (0, firstWidth - 2), juce::jmax (0, stripHeight - 2));
    clearButton.setBounds (
        firstWidth + 1, stripY + 1, juce::jmax (0, secondWidth - 2), juce::jmax (0, stripHeight - 2));
}

void MidiChannelFilter::buttonClicked (juce::Button* button)
{
    if (button == &selectAllButton)
        selectAll();
    else if (button == &clearButton)
        clearAll();
}
} // namespace bf
