#pragma once

#include "core/midi/MidiInfo.h"
#include "core/parameters/AudioParamBoolGroup.h"
#include "editor/views/TrackListChoice.h"
#include "editor/widgets/SectionLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
/** The track panel: the title "Tracks", the list of the loaded file's tracks with a tick disc each,
    and "Select All" and "Clear", which switch all track flags at once. */
class MidiTrackFilter : public juce::Component, private juce::Button::Listener
{
public:
    /** The flag array is held by the list by address: the flag group must outlive the panel. The
        list shows emptyListText while it has no tracks. */
    MidiTrackFilter (const AudioParamBoolGroup::FlagArray& trackFlags, const juce::String& emptyListText);
    ~MidiTrackFilter() override;

    /** The list shows the tracks of the info. */
    void setTracks (MidiInfo info);

    void resized() override;

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    TrackListChoice& getTrackList() noexcept { return *trackList; }
    juce::TextButton& getSelectAllButton() noexcept { return selectAllButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }

private:
    void buttonClicked (juce::Button*) override;

    SectionLabel titleLabel;
    std::unique_ptr<TrackListChoice> trackList;
    juce::TextButton selectAllButton;
    juce::TextButton clearButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrackFilter)
};
} // namespace bf
