/*
 * Lays out the track panel and wires its two action buttons to the track list, which owns the
 * flags and the row drawing. setTracks copies a MidiInfo's track entries into an array and hands
 * it to the list, which replaces its names.
 */
#include "editor/views/MidiTrackFilter.h"

namespace bf
{
namespace
{
constexpr int kTitleHeight = 20;
constexpr int kButtonStripHeight = 20;
constexpr int kButtonWidth = 80;
} // namespace

MidiTrackFilter::MidiTrackFilter (const AudioParamBoolGroup::FlagArray& trackFlags,
                                  const juce::String& emptyListText)
    : titleLabel ("Tracks", juce::Justification::centredLeft)
    , selectAllButton ("Select All")
    , clearButton ("Clear")
{
    addAndMakeVisible (titleLabel);
    setName ("Track Filter");

    // The list receives the flag array by reference and keeps its address, so the flag group must
    // outlive this panel.
    trackList = std::make_unique<TrackListChoice> (trackFlags, emptyListText);
    addAndMakeVisible (*trackList);

    selectAllButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    clearButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    // The panel listens to its own buttons and removes itself in the destructor before they are
    // destroyed.
    selectAllButton.addListener (this);
    clearButton.addListener (this);
    addAndMakeVisible (selectAllButton);
    addAndMakeVisible (clearButton);
}

MidiTrackFilter::~MidiTrackFilter()
{
    selectAllButton.removeListener (this);
    clearButton.removeListener (this);
}

void MidiTrackFilter::setTracks (MidiInfo info)
{
    juce::Array<MidiTrackEntry> names;

    for (const auto& entry : info.getTracks())
        names.add (entry);

    trackList->setTrackNames (std::move (names));
}

void MidiTrackFilter::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    titleLabel.setBounds (0, 0, width, juce::jmin (kTitleHeight, height));
    // The list sits under an unclamped 20-pixel title and above a 20-pixel strip. Example: a 200
    // by 150 panel gives the list y 20 and height 110; below 40 pixels its height drops to 0.
    trackList->setBounds (0, kTitleHeight, width, juce::jmax (0, height - kTitleHeight - kButtonStripHeight));

    const auto stripHeight = juce::jmin (kButtonStripHeight, height);
    juce::Rectangle<int> strip (0, height - stripHeight, width, stripHeight);
    // Each button takes up to 80 pixels from the left of the strip, inset by 1. With width 200,
    // "Select All" gets (1, 131, 78, 18) and "Clear" gets (81, 131, 78, 18); with width 100,
    // "Clear" is left a 20-pixel slot.
    selectAllButton.setBounds (
        strip.removeFromLeft (juce::jmin (kButtonWidth, strip.getWidth())).reduced (1));
    clearButton.setBounds (strip.removeFromLeft (juce::jmin (kButtonWidth, strip.getWidth())).reduced (1));
}

void MidiTrackFilter::buttonClicked (juce::Button* button)
{
    if (button == &selectAllButton)
        trackList->selectAll();
    else if (button == &clearButton)
        trackList->clearAll();
}
} // namespace bf
