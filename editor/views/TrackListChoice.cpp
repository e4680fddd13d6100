/*
 * A list box that is its own model: one row per track, with a tick box showing the track's flag
 * and the track name beside it. It holds the names and the address of the flag array. Clicks,
 * double-clicks and the return key switch one flag through toggleRow, while selectAll and clearAll
 * switch every flag. Rows are repainted after each change.
 */
#include "editor/views/TrackListChoice.h"

#include "editor/look/Palette.h"

namespace bf
{
namespace
{
constexpr float kEmptyTextHeight = 13.0f;
constexpr float kSelectedRowAlpha = 0.3f;
constexpr float kTickBoxProportion = 0.8f;
constexpr float kNameHeightProportion = 0.6f;
constexpr float kNameAlphaWhenOff = 0.6f;
constexpr int kNameGap = 5;
} // namespace

TrackListChoice::TrackListChoice (const AudioParamBoolGroup::FlagArray& trackFlags,
                                  const juce::String& emptyListTextToUse)
    : juce::ListBox (juce::String(), nullptr)
    , trackParameters (&trackFlags)
    , emptyListText (emptyListTextToUse)
{
    // Registering itself as the model is done only after the members are set, because the list may
    // ask the model for rows straight away.
    setModel (this);
    setOutlineThickness (1);
    setColour (juce::ListBox::backgroundColourId, juce::Colour (palette::transparent));
}

TrackListChoice::~TrackListChoice()
{
    // The list must let go of its model before the model part of this object goes.
    setModel (nullptr);
}

void TrackListChoice::setTrackNames (juce::Array<MidiTrackEntry> newTrackNames)
{
    trackNames = std::move (newTrackNames);
    updateContent();
    repaint();
}

void TrackListChoice::selectAll() { switchEveryFlag (true); }

void TrackListChoice::clearAll() { switchEveryFlag (false); }

void TrackListChoice::switchEveryFlag (bool on)
{
    for (const auto& flag : *trackParameters)
        flag->switchTo (on);

    repaint();
}

void TrackListChoice::toggleRow (int row)
{
    // Casting to unsigned turns a negative row, such as -1 when return is pressed with nothing
    // selected, into a huge value, so one comparison rejects both ends.
    if (static_cast<unsigned int> (row) >= static_cast<unsigned int> (trackParameters->size()))
        return;

    auto& flag = *(*trackParameters)[static_cast<size_t> (row)];
    // A flag counts as on from 0.5 up, so each call switches it to the opposite side.
    flag.switchTo (flag.getValue() < 0.5f);
    repaint();
}

//==============================================================================
void TrackListChoice::paint (juce::Graphics& g)
{
    juce::ListBox::paint (g);

    if (trackNames.isEmpty())
    {
        g.setColour (juce::Colour (kEmptyTextColour));
        g.setFont (kEmptyTextHeight);
        // The text for an empty list is centred in the top half of the list, not the whole height.
        g.drawText (emptyListText, 0, 0, getWidth(), getHeight() / 2, juce::Justification::centred, true);
    }
}

int TrackListChoice::getNumRows()
{
    // Only rows that have both a flag and a name are shown, capped at kMaximumRows, so both arrays
    // can be indexed for any row below this count.
    const auto rows = juce::jmin (static_cast<int> (trackParameters->size()), trackNames.size());
    return juce::jmin (rows, kMaximumRows);
}

void TrackListChoice::paintListBoxItem (int rowNumber,
                                        juce::Graphics& g,
                                        int width,
                                        int height,
                                        bool rowIsSelected)
{
    // The list can ask for rows outside the current count, for example after the names shrink, so
    // those rows are skipped before any indexing.
    if (rowNumber < 0 || rowNumber >= getNumRows())
        return;

    if (rowIsSelected)
        g.fillAll (findColour (juce::TextEditor::highlightColourId).withMultipliedAlpha (kSelectedRowAlpha));

    const auto on = (*trackParameters)[static_cast<size_t> (rowNumber)]->getValue() >= 0.5f;
    const auto tickColumn = getTickColumnWidth();

    // The box is 80 percent of the row height and right-aligned to the tick column, centred
    // vertically. Example: a 20-pixel row gives a 16-pixel box at y = 2 and a 12-point name.
    const auto boxSize = kTickBoxProportion * static_cast<float> (height);
    getLookAndFeel().drawTickBox (g,
                                  *this,
                                  static_cast<float> (tickColumn) - boxSize,
                                  (static_cast<float> (height) - boxSize) / 2.0f,
                                  boxSize,
                                  boxSize,
                                  on,
                                  true,
                                  true,
                                  false);

    g.setFont (kNameHeightProportion * static_cast<float> (height));
    // Names of tracks that are switched off are drawn at 60 percent of the text colour's alpha.
    g.setColour (
        findColour (juce::ListBox::textColourId, true).withMultipliedAlpha (on ? 1.0f : kNameAlphaWhenOff));
    g.drawText (trackNames[rowNumber].trackName,
                tickColumn + kNameGap,
                0,
                width - tickColumn - kNameGap,
                height,
                juce::Justification::centredLeft,
                true);
}

void TrackListChoice::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    // The clicked row is selected first, so the return key acts on it afterwards.
    selectRow (row);

    // Only a click on the tick disc's column switches the track; a click on the name selects it.
    if (e.x < getTickColumnWidth())
        toggleRow (row);
}

// A double-click switches the flag wherever it lands in the row, name included.
void TrackListChoice::listBoxItemDoubleClicked (int row, const juce::MouseEvent&) { toggleRow (row); }

void TrackListChoice::returnKeyPressed (int selectedRow) { toggleRow (selectedRow); }
} // namespace bf
