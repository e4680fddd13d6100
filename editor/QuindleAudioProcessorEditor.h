#pragma once

#include "editor/browser/MidiFileBrowser.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/Palette.h"
#include "editor/pages/About.h"
#include "editor/pages/Contact.h"
#include "editor/pages/Settings.h"
#include "editor/presets/PresetPanel.h"
#include "editor/views/DraggableFile.h"
#include "editor/views/MidiChannelFilter.h"
#include "editor/views/MidiPlayerView.h"
#include "editor/views/MidiTrackFilter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class QuindleAudioProcessor;

/** The plug-in window.

    It owns every visible part of the window and lays them out in horizontal strips whose heights
    are fixed fractions of the window height (see the constants below); remembers the window size
    in the shared settings file; answers "Notes off"; hands the drag-out tiles their files; and
    refreshes the track list and channel buttons whenever the processor, the state or the preset bar
    broadcasts a change. Everything here runs on the message thread. */
class QuindleAudioProcessorEditor : public juce::Button::Listener,
                                    public juce::AudioProcessorEditor,
                                    public juce::DragAndDropContainer,
                                    public juce::ChangeListener
{
public:
    explicit QuindleAudioProcessorEditor (QuindleAudioProcessor& processorToUse);
    ~QuindleAudioProcessorEditor() override;

    //==============================================================================
    void buttonClicked (juce::Button* button) override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** A drag that a tile started leaves the window: the tile's file goes into the list
        (toDropEntry) when it still exists, so the host only ever receives a file it can read. The
        files are never offered for moving. Always true; an empty list ends the drag without an
        external drop. */
    bool shouldDropFilesWhenDraggedExternally (const juce::DragAndDropTarget::SourceDetails& sourceDetails,
                                               juce::StringArray& files,
                                               bool& canMoveFiles) override;

    /** How a file goes into the list of an external drop: on X11 its "file://" URI with every
        character that a URI may not hold escaped, elsewhere its full path. */
    static juce::String toDropEntry (const juce::File& file);

    /** The processor, the state (or the preset panel) changed: the slice view redraws and the
        filters follow the loaded file. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    void createParameterControls();
    /** The browser's file-name line, the track list and the channel buttons follow the loaded file. */
    void refreshFromProcessor();
    /** The mouse crossed the edge of a tile: the Slice tile's file is written again from the
        current slice, the Source tile takes the path of the loaded file's copy. */
    void updateDragFile (const juce::MouseEvent& event);

    //==============================================================================
    /** Where each part of the window sits. */
    struct Strips
    {
        juce::Rectangle<int> page; // each of the three pages covers the window
        juce::Rectangle<int> settingsButton, contactButton, aboutButton, notesOffButton;
        juce::Rectangle<int> presetPanel;
        juce::Rectangle<int> sourceTile, fileBrowser, sliceTile;
        juce::Rectangle<int> playerView;
        juce::Rectangle<int> boxRow;
        std::vector<juce::Rectangle<int>> boxes;
        juce::Rectangle<int> trackFilter, channelFilter;
        juce::Rectangle<int> empty; // what is left at the bottom
    };

    /** The window cut into strips from the top, with numBoxes value boxes side by side. */
    static Strips layOut (juce::Rectangle<int> window, int numBoxes);

    //==============================================================================
    /** The window colour behind every strip. */
    static constexpr juce::uint32 kBackgroundColour = bf::palette::windowBackground;

    /** Window size limits; the size used when none is stored is the minimum. */
    static constexpr int kMinimumWidth = 500;
    static constexpr int kMinimumHeight = 600;
    static constexpr int kMaximumWidth = 700;
    static constexpr int kMaximumHeight = 800;

    /** Heights of the strips, top to bottom, as fractions of the window height. They add up to
        0.98; the rest stays empty at the bottom. */
    static constexpr float kTopBarFraction = 0.0375f;
    static constexpr float kPresetBarFraction = 0.0375f;
    static constexpr float kFileRowFraction = 0.25f;
    static constexpr float kPlayerViewFraction = 0.2f;
    static constexpr float kBoxRowFraction = 0.125f;
    static constexpr float kTrackFilterFraction = 0.185f;
    static constexpr float kChannelFilterFraction = 0.145f;

    /** Widths in the file row, as fractions of the window width. */
    static constexpr float kTileFraction = 0.16666667f;
    static constexpr float kBrowserFraction = 0.6666667f;

    /** Widths in the top bar, from the right edge. */
    static constexpr int kIconButtonWidth = 25;
    static constexpr int kNotesOffWidth = 60;
    /** The transpose box's second pair of buttons steps by an octave. */
    static constexpr float kTransposeSkipAmount = 12.0f;
    /** Left and right inset of the preset bar. */
    static constexpr int kPresetBarInset = 5;

private:
    // Members in the order they are declared, so that they are destroyed in the reverse order.
    QuindleAudioProcessor& processor;
    std::unique_ptr<bf::PresetPanel> presetPanel;
    std::unique_ptr<bf::MidiPlayerView> playerView;
    bf::LookAndFeel_BF lookAndFeel;
    std::unique_ptr<bf::MidiTrackFilter> trackFilter;
    std::unique_ptr<bf::MidiChannelFilter> channelFilter;
    std::vector<std::unique_ptr<juce::Component>> parameterBoxes;
    bf::DraggableFile sliceTile;
    bf::DraggableFile sourceTile;
    std::unique_ptr<juce::Button> settingsButton;
    std::unique_ptr<juce::Button> contactButton;
    std::unique_ptr<juce::Button> aboutButton;
    std::unique_ptr<bf::Settings> settingsPage;
    std::unique_ptr<bf::Contact> contactPage;
    std::unique_ptr<bf::About> aboutPage;
    juce::TextButton notesOffButton{ "Notes off" };
    /** Set once the constructor has laid the window out; only then does resized() store the size. */
    bool isConstructed = false;
    std::unique_ptr<bf::MidiFileBrowser> fileBrowser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuindleAudioProcessorEditor)
};
