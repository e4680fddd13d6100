#pragma once

#include "core/midi/MidiInfo.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "editor/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The list of the loaded file's tracks, each row with a tick disc that shows and switches the
    row's track flag. The list is its own model. Row i stands for flag i and shows the name of
    track entry i; a list without names shows the empty-list text in its upper half.

    The flag array is held by address, neither owned nor copied: the flag group must outlive the
    list. Flags are switched at once, announcing each change; outside changes show at the next
    repaint. */
class TrackListChoice : public juce::ListBox, public juce::ListBoxModel
{
public:
    TrackListChoice (const AudioParamBoolGroup::FlagArray& trackFlags,
                     const juce::String& emptyListTextToUse);
    ~TrackListChoice() override;

    /** Replaces the names, then refreshes the rows and repaints. */
    void setTrackNames (juce::Array<MidiTrackEntry> newTrackNames);
    const juce::Array<MidiTrackEntry>& getTrackNames() const noexcept { return trackNames; }

    /** Switch every flag of the run (not only those shown) on or off, then repaint. */
    void selectAll();
    void clearAll();

    /** Inverts the flag of the row and repaints; rows outside the flags are ignored. */
    void toggleRow (int row);

    /** The x below which a click on a row lands on its tick disc: the row height. */
    int getTickColumnWidth() const { return getRowHeight(); }

    //==============================================================================
    void paint (juce::Graphics&) override;

    int getNumRows() override;
    void
        paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int selectedRow) override;

    static constexpr int kMaximumRows = 100;
    /** The grey of the empty-list text. */
    static constexpr juce::uint32 kEmptyTextColour = palette::grey;

private:
    void switchEveryFlag (bool on);

    const AudioParamBoolGroup::FlagArray* trackParameters;
    juce::Array<MidiTrackEntry> trackNames;
    juce::String emptyListText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrackListChoice)
};
} // namespace bf
