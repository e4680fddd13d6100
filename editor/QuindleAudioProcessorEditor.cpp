#include "editor/QuindleAudioProcessorEditor.h"

#include "plugin/QuindleAudioProcessor.h"
#include "core/state/SettingsFile.h"
#include "editor/look/IconButton.h"
#include "editor/look/IconPaths.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/widgets/ParameterIncDecBox.h"
#include "editor/widgets/ParameterIncDecSkipBox.h"

namespace
{
/** A strip of a dimension: the single-precision product truncated toward zero. */
int fractionOf (int dimension, float fraction) noexcept
{
    return static_cast<int> (static_cast<float> (dimension) * fraction);
}
} // namespace

//==============================================================================
QuindleAudioProcessorEditor::QuindleAudioProcessorEditor (QuindleAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse)
    , processor (processorToUse)
{
    // The window's look-and-feel, also the desktop's default so that windows floating on the
    // desktop (call-out boxes, tooltips) are drawn by it too. The desktop holds it by weak
    // reference: once this editor is gone, the framework's own default applies again.
    setLookAndFeel (&lookAndFeel);
    lookAndFeel.setColourScheme (bf::getPluginColourScheme());
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);

    addAndMakeVisible (notesOffButton);
    notesOffButton.addListener (this);

    // The icon buttons of the top bar, then the pages they open, hidden until then.
    contactButton = bf::createIconButton (bf::createContactIconPath());
    settingsButton = bf::createIconButton (bf::createSettingsIconPath());
    aboutButton = bf::createIconButton (bf::createAboutIconPath());

    for (auto* button : { contactButton.get(), settingsButton.get(), aboutButton.get() })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    settingsPage = std::make_unique<bf::Settings> (processor);
    contactPage = std::make_unique<bf::Contact> (processor);
    aboutPage = std::make_unique<bf::About> (processor);

    for (auto* page :
         std::initializer_list<juce::Component*>{ settingsPage.get(), contactPage.get(), aboutPage.get() })
        addChildComponent (*page);

    fileBrowser = std::make_unique<bf::MidiFileBrowser> (processor, processor.midiFileFilter.get());
    addAndMakeVisible (*fileBrowser);

    sliceTile.setIconPath (bf::createDragIconPath());
    sliceTile.setCaption ("Slice");
    sliceTile.addMouseListener (this, true);
    addAndMakeVisible (sliceTile);
    sourceTile.setIconPath (bf::createDragIconPath());
    sourceTile.setCaption ("Source");
    sourceTile.addMouseListener (this, true);
    sliceTile.setFilePath (processor.createSlicedMidiFile());
    addAndMakeVisible (sourceTile);

    createParameterControls();

    // The editor also hears the mouse events of every child.
    addMouseListener (this, true);

    processor.addChangeListener (this);
    processor.state.addChangeListener (this);

    presetPanel = std::make_unique<bf::PresetPanel> (processor);
    presetPanel->addChangeListener (this);
    addAndMakeVisible (*presetPanel);

    playerView = std::make_unique<bf::MidiPlayerView> (processor);
    addAndMakeVisible (*playerView);

    refreshFromProcessor();

    // Setting the limits lays the window out at the minimum size; nothing is stored before
    // isConstructed is set.
    setResizable (true, true);
    setResizeLimits (kMinimumWidth, kMinimumHeight, kMaximumWidth, kMaximumHeight);

    isConstructed = true;

    // The remembered size; a settings file edited by hand may hold anything, so it is kept within
    // the limits.
    setSize (juce::jlimit (kMinimumWidth, kMaximumWidth, processor.state.getGUIMainPanelWidth()),
             juce::jlimit (kMinimumHeight, kMaximumHeight, processor.state.getGUIMainPanelHeight()));
}

QuindleAudioProcessorEditor::~QuindleAudioProcessorEditor()
{
    setLookAndFeel (nullptr);
    processor.removeChangeListener (this);
    processor.state.removeChangeListener (this);
    presetPanel->removeChangeListener (this);
    removeMouseListener (this);
    sliceTile.removeMouseListener (this);
    sourceTile.removeMouseListener (this);
    fileBrowser.reset();
}

//==============================================================================
void QuindleAudioProcessorEditor::createParameterControls()
{
    auto& state = processor.state;

    for (const auto& parameter : { state.sliceBank, state.sliceSize, state.sliceShift, state.sliceTempo })
        parameterBoxes.push_back (std::make_unique<bf::ParameterIncDecBox> (parameter));

    parameterBoxes.push_back (
        std::make_unique<bf::ParameterIncDecSkipBox> (state.transposeSemitones, kTransposeSkipAmount));

    for (auto& box : parameterBoxes)
        addAndMakeVisible (*box);

    trackFilter = std::make_unique<bf::MidiTrackFilter> (state.trackFlags.getFlags(), "no tracks");
    addAndMakeVisible (*trackFilter);

    channelFilter = std::make_unique<bf::MidiChannelFilter> (state.channelFlags.getFlags());

    const auto info = processor.getMidiInfo();
    channelFilter->setUsedChannels (info);
    trackFilter->setTracks (info);
    addAndMakeVisible (*channelFilter);
}

void QuindleAudioProcessorEditor::refreshFromProcessor()
{
    fileBrowser->setFilenameText (processor.getMidiFileName());

    const auto info = processor.getMidiInfo();
    channelFilter->setUsedChannels (info);
    trackFilter->setTracks (info);
}

//==============================================================================
QuindleAudioProcessorEditor::Strips QuindleAudioProcessorEditor::layOut (juce::Rectangle<int> window,
                                                                         int numBoxes)
{
    const auto width = window.getWidth();
    const auto height = window.getHeight();
    Strips strips;
    auto area = window;

    strips.page = window;

    auto topBar = area.removeFromTop (fractionOf (height, kTopBarFraction));
    strips.settingsButton = topBar.removeFromRight (kIconButtonWidth);
    strips.contactButton = topBar.removeFromRight (kIconButtonWidth);
    strips.aboutButton = topBar.removeFromRight (kIconButtonWidth);
    strips.notesOffButton = topBar.removeFromRight (kNotesOffWidth);

    const auto presetBar = area.removeFromTop (fractionOf (height, kPresetBarFraction));
    strips.presetPanel = {
        kPresetBarInset, presetBar.getY(), juce::jmax (0, width - 2 * kPresetBarInset), presetBar.getHeight()
    };

    auto fileRow = area.removeFromTop (fractionOf (height, kFileRowFraction));
    strips.sourceTile = fileRow.removeFromLeft (fractionOf (width, kTileFraction));
    strips.fileBrowser = fileRow.removeFromLeft (fractionOf (width, kBrowserFraction));
    strips.sliceTile = fileRow.removeFromLeft (fractionOf (width, kTileFraction));

    strips.playerView = area.removeFromTop (fractionOf (height, kPlayerViewFraction));

    auto boxRow = area.removeFromTop (fractionOf (height, kBoxRowFraction));
    strips.boxRow = boxRow;

    for (int i = 0; i < numBoxes; ++i)
        strips.boxes.push_back (boxRow.removeFromLeft (width / numBoxes));

    strips.trackFilter = area.removeFromTop (fractionOf (height, kTrackFilterFraction));
    strips.channelFilter = area.removeFromTop (fractionOf (height, kChannelFilterFraction));
    strips.empty = area;
    return strips;
}

void QuindleAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colour (kBackgroundColour)); }

void QuindleAudioProcessorEditor::resized()
{
    if (isConstructed)
    {
        if (auto* settings = processor.state.getAppProperties().getUserSettings())
        {
            settings->setValue (bf::guiMainPanelWidthKey, getWidth());
            settings->setValue (bf::guiMainPanelHeightKey, getHeight());
        }
    }

    const auto strips = layOut (getLocalBounds(), static_cast<int> (parameterBoxes.size()));

    settingsPage->setBounds (strips.page);
    contactPage->setBounds (strips.page);
    aboutPage->setBounds (strips.page);
    settingsButton->setBounds (strips.settingsButton);
    contactButton->setBounds (strips.contactButton);
    aboutButton->setBounds (strips.aboutButton);

    notesOffButton.setBounds (strips.notesOffButton);

    // The bar puts its two dialogs over the whole window the first time it is laid out.
    presetPanel->setBounds (strips.presetPanel);

    sourceTile.setBounds (strips.sourceTile);
    fileBrowser->setBounds (strips.fileBrowser);
    sliceTile.setBounds (strips.sliceTile);

    playerView->setBounds (strips.playerView);

    for (size_t i = 0; i < parameterBoxes.size(); ++i)
        parameterBoxes[i]->setBounds (strips.boxes[i]);

    trackFilter->setBounds (strips.trackFilter);
    channelFilter->setBounds (strips.channelFilter);
}

//==============================================================================
void QuindleAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // An icon button brings its page over everything else in the window.
    const auto show = [] (juce::Component& page)
    {
        page.toFront (true);
        page.setVisible (true);
    };

    if (button == settingsButton.get())
        show (*settingsPage);
    else if (button == contactButton.get())
        show (*contactPage);
    else if (button == aboutButton.get())
        show (*aboutPage);
    else if (button == &notesOffButton)
        processor.requestReset();
}

void QuindleAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    playerView->repaint();

    refreshFromProcessor();
}

//==============================================================================
void QuindleAudioProcessorEditor::mouseEnter (const juce::MouseEvent& event) { updateDragFile (event); }

void QuindleAudioProcessorEditor::mouseExit (const juce::MouseEvent& event) { updateDragFile (event); }

void QuindleAudioProcessorEditor::mouseDrag (const juce::MouseEvent&) {}

void QuindleAudioProcessorEditor::updateDragFile (const juce::MouseEvent& event)
{
    // While a drag runs, the file it carries stays as it is: the host may be reading it.
    if (isDragAndDropActive())
        return;

    if (event.eventComponent == &sliceTile)
        sliceTile.setFilePath (processor.createSlicedMidiFile());
    else if (event.eventComponent == &sourceTile)
        sourceTile.setFilePath (processor.getSourceFilePath());
}

juce::String QuindleAudioProcessorEditor::toDropEntry (const juce::File& file)
{
#if JUCE_LINUX || JUCE_BSD
    // The X drag-and-drop hands other applications a list of file URIs. The framework makes a URI
    // of a plain path by putting "file://" in front of it as it stands, so a space, '%' or '#'
    // in a folder or file name gives an address that receivers refuse or decode to another name.
    // A URI it passes on unchanged, so the path goes out escaped.
    return juce::URL (file).toString (false);
#else
    return file.getFullPathName();
#endif
}

bool QuindleAudioProcessorEditor::shouldDropFilesWhenDraggedExternally (
    const juce::DragAndDropTarget::SourceDetails& sourceDetails,
    juce::StringArray& files,
    bool&)
{
    const auto* source = sourceDetails.sourceComponent.get();
    const bf::DraggableFile* tile = source == &sliceTile    ? &sliceTile
                                    : source == &sourceTile ? &sourceTile
                                                            : nullptr;

    if (tile != nullptr && tile->hasValidFile())
        files.add (toDropEntry (juce::File (tile->getFilePath())));

    return true;
}
