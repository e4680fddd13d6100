/*
 * Drives a MIDI file browser in tests without a real mouse. findParts picks the browser's children
 * by their dynamic type. waitForListing polls until a folder scan has reached the list box.
 * clickRow and doubleClickRow scroll a row into view and hand its component synthetic events built
 * by mouseEventOn. writeMidiFile makes small one-track files to browse. BrowserRig owns a
 * processor and, once makeBrowser is called, a browser built on it: tests set the processor's
 * state first, and the destructor removes the browser before the processor it refers to.
 */
#include "BrowserTestSupport.h"

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"

namespace bf::test
{

// Children are tested by kind in the order below, so a child is taken as the first kind it
// matches; if two children share a kind, the later one in child order wins.
BrowserParts findParts (CustomFileBrowserComponent& browser)
{
    BrowserParts parts;

    for (auto* child : browser.getChildren())
    {
        if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            parts.pathBox = box;
        else if (auto* button = dynamic_cast<juce::Button*> (child))
            parts.upButton = button;
        else if (auto* list = dynamic_cast<CustomFileListComponent*> (child))
            parts.list = list;
        else if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            parts.nameBox = editor;
        else if (auto* label = dynamic_cast<juce::Label*> (child))
            parts.label = label;
    }

    return parts;
}

std::vector<std::string> describePathBox (juce::ComboBox& pathBox)
{
    std::vector<std::string> items;

    // Only the root menu's own items are visited, one string each; an item "Music" with ID 3
    // becomes "Music=3".
    for (juce::PopupMenu::MenuItemIterator it (*pathBox.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            items.push_back ("---");
        else
            items.push_back ((item.text + "=" + juce::String (item.itemID)).toStdString());
    }

    return items;
}

bool waitForListing (CustomFileListComponent& list, const juce::File& folder, int timeoutMs)
{
    // Complete when the scan is over and the list box has taken its last result: its scrolled
    // content is then one row high per listed entry. The scan's messages are all posted by then;
    // running the loop once more delivers any still queued (a folder as long as the one before).
    const bool complete = waitUntil (
        [&]() -> bool
        {
            auto& contents = list.getContents();
            auto* content = list.getViewport()->getViewedComponent();
            return contents.getDirectory() == folder && !contents.isStillLoading() && content != nullptr
                   && content->getHeight() == contents.getNumFiles() * list.getRowHeight();
        },
        timeoutMs);

    // The && short-circuits: when the wait times out, no further messages are delivered and false
    // is returned.
    return complete && deliverPostedMessages();
}

// A linear search over the contents; a file the scan has not listed yet also gives -1.
int rowOf (CustomFileListComponent& list, const juce::File& file)
{
    for (int row = 0; row < list.getContents().getNumFiles(); ++row)
        if (list.getContents().getFile (row) == file)
            return row;

    return -1;
}

// The position is the component's centre in its own coordinates, e.g. (50, 10) for a 100×20
// component, with the left button down and the component as both target and originator;
// numberOfClicks reaches the handler as the event's click count.
juce::MouseEvent mouseEventOn (juce::Component& component, int numberOfClicks)
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             centre,
             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &component,
             &component,
             now,
             centre,
             now,
             numberOfClicks,
             false };
}

namespace
{
juce::Component* rowComponent (CustomFileListComponent& list, int row)
{
    // A row with no component gives nullptr, so the row is scrolled into view and the content
    // updated before its component is asked for.
    list.scrollToEnsureRowIsOnscreen (row);
    list.updateContent();
    return list.getComponentForRowNumber (row);
}
} // namespace

bool clickRow (CustomFileListComponent& list, int row)
{
    auto* component = rowComponent (list, row);

    if (component == nullptr)
        return false;

    // Only the press is delivered, with no matching mouseUp.
    component->mouseDown (mouseEventOn (*component));
    return true;
}

bool doubleClickRow (CustomFileListComponent& list, int row)
{
    auto* component = rowComponent (list, row);

    if (component == nullptr)
        return false;

    // A double click arrives as the framework sends it: first a press, then the double click with
    // a click count of 2.
    component->mouseDown (mouseEventOn (*component));
    component->mouseDoubleClick (mouseEventOn (*component, 2));
    return true;
}

void writeMidiFile (const juce::File& file, const std::vector<int>& noteNumbers)
{
    // At 96 ticks per quarter, each note on channel 3 with velocity 90 lasts 90 ticks and the next
    // one starts 96 ticks later. For {60, 62}, the note-ons fall at 0 and 96 and the note-offs at
    // 90 and 186.
    juce::MidiMessageSequence track;
    double tick = 0.0;

    for (const int note : noteNumbers)
    {
        track.addEvent (juce::MidiMessage::noteOn (3, note, static_cast<juce::uint8> (90)), tick);
        track.addEvent (juce::MidiMessage::noteOff (3, note), tick + 90.0);
        tick += 96.0;
    }

    // Links each note-on with its note-off before the track is copied into the file.
    track.updateMatchedPairs();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (96);
    midi.addTrack (track);

    // The parent is created so that nested paths such as "real/song.mid" work. The old file is
    // deleted because a FileOutputStream on an existing file appends to it.
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    midi.writeTo (out, 1);
}

//==============================================================================
BrowserRig::BrowserRig()
    : audioProcessor (std::make_unique<QuindleAudioProcessor>())
{
}

BrowserRig::~BrowserRig()
{
    // The browser goes first, and its posted messages are delivered while the processor it was
    // built on still exists.
    midiBrowser.reset();
    deliverPostedMessages (2);
    audioProcessor.reset();
}

MidiFileBrowser& BrowserRig::makeBrowser (int width, int height)
{
    // The filter pointer stays owned by the processor; the browser only uses it.
    midiBrowser = std::make_unique<MidiFileBrowser> (*audioProcessor, audioProcessor->midiFileFilter.get());
    midiBrowser->setSize (width, height);
    midiBrowser->setVisible (true);
    // Messages posted while the browser was built and shown are delivered, so a test sees it
    // settled.
    deliverPostedMessages (2);
    return *midiBrowser;
}

void BrowserRig::loadFile (const juce::File& file)
{
    // The processor takes the full path; its posted messages are then delivered so the state reads
    // as loaded.
    audioProcessor->loadMidiFile (file.getFullPathName());
    deliverPostedMessages (2);
}

} // namespace bf::test
