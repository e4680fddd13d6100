#pragma once

#include "editor/browser/CustomFileListComponent.h"
#include "editor/browser/MidiFileBrowser.h"
#include "plugin/QuindleAudioProcessor.h"
#include "tests/ConditionWait.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace bf::test
{

/** The children a browser is made of, found by their kind. */
struct BrowserParts
{
    juce::ComboBox* pathBox = nullptr;
    juce::Button* upButton = nullptr;
    CustomFileListComponent* list = nullptr;
    juce::TextEditor* nameBox = nullptr;
    juce::Label* label = nullptr;
};

BrowserParts findParts (CustomFileBrowserComponent& browser);

/** The drop-down's menu as text: "name=id" per item, "---" per separator, in menu order. */
std::vector<std::string> describePathBox (juce::ComboBox& pathBox);

/** Runs the message loop until the list shows the folder completely scanned. */
bool waitForListing (CustomFileListComponent& list, const juce::File& folder, int timeoutMs = kWaitCeilingMs);

/** The row of the file in the list, or -1. */
int rowOf (CustomFileListComponent& list, const juce::File& file);

/** A mouse event on the component at its centre, as the framework would deliver it. */
juce::MouseEvent mouseEventOn (juce::Component& component, int numberOfClicks = 1);

/** A click or a double click delivered to the row's component, as the list box's row receives it. */
bool clickRow (CustomFileListComponent& list, int row);
bool doubleClickRow (CustomFileListComponent& list, int row);

/** A small valid MIDI file of one track on channel 3 with the note numbers given. */
void writeMidiFile (const juce::File& file, const std::vector<int>& noteNumbers = { 60 });

/** A processor as the plug-in makes it, with a MIDI file browser built on it when asked: the test
    prepares the state first (loaded file, last browsed folder), then builds the browser. */
class BrowserRig
{
public:
    BrowserRig();
    ~BrowserRig();

    MidiFileBrowser& makeBrowser (int width = 333, int height = 150);
    MidiFileBrowser& browser() { return *midiBrowser; }
    BrowserParts parts() { return findParts (*midiBrowser); }

    QuindleAudioProcessor& processor() { return *audioProcessor; }
    QuindleState& state() { return audioProcessor->state; }

    /** Loads the file into the processor as the editor would have found it at start. */
    void loadFile (const juce::File& file);

private:
    std::unique_ptr<QuindleAudioProcessor> audioProcessor;
    std::unique_ptr<MidiFileBrowser> midiBrowser;
};

} // namespace bf::test
