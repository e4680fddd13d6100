/*
 * Shows a plug-in instance's editor in a frameless top-level Frame at a fixed screen point, and
 * checks from pixels read back from the screen whether that window is shown, veiled or bare. open
 * makes the editor, wraps it in the Frame and waits until the native peer sits at the requested
 * point. close tells the instance its editor is going, detaches the editor from the Frame and then
 * deletes both. The Frame's destructor asserts that this release came first.
 */
#include "tests/host/PluginWindow.h"

namespace bf::host
{

/** The top-level component: holds the editor at its origin and takes the editor's size. */
class PluginWindow::Frame final : public juce::Component, private juce::ComponentListener
{
public:
    explicit Frame (juce::AudioProcessorEditor& editorToHold)
        : editor (editorToHold)
    {
        setOpaque (true);
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
        setSize (editor.getWidth(), editor.getHeight());
    }

    // Fires when the Frame is destroyed without release, that is, while it still holds and listens
    // to the editor.
    ~Frame() override { jassert (released); }

    /** Lets go of the editor before the editor is deleted. */
    void release()
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
        released = true;
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

private:
    // Plain moves are ignored; only a size change is copied, so a plug-in that resizes itself also
    // resizes the top-level window.
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized)
            setSize (editor.getWidth(), editor.getHeight());
    }

    juce::AudioProcessorEditor& editor;
    bool released = false;
};

PluginWindow::PluginWindow (juce::AudioPluginInstance& instanceToShow, juce::Point<int> screenTopLeft)
    : instance (instanceToShow)
    , topLeft (screenTopLeft)
{
}

PluginWindow::~PluginWindow() { close(); }

bool PluginWindow::open()
{
    // Opening again first closes the earlier editor, so each PluginWindow holds at most one editor
    // and one Frame.
    close();
    editor.reset (instance.createEditorIfNeeded());

    if (editor == nullptr)
        return false;

    frame = std::make_unique<Frame> (*editor);
    frame->setTopLeftPosition (topLeft);
    frame->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    frame->setVisible (true);

    // Open means the peer exists, the Frame is showing and the native window has reached topLeft;
    // false comes back when waitUntil gives up.
    return waitUntil (
        [this]
        {
            auto* peer = frame->getPeer();
            return peer != nullptr && frame->isShowing() && peer->getBounds().getTopLeft() == topLeft;
        });
}

void PluginWindow::close()
{
    // JUCE's AudioProcessor::editorBeingDeleted makes the instance drop its record of the active
    // editor before the object goes.
    if (editor != nullptr)
        instance.editorBeingDeleted (editor.get());

    // The editor leaves the window before either goes, as in a host's plug-in window.
    if (frame != nullptr)
        frame->release();

    // The editor is deleted first; the Frame only held a reference, already given up by release.
    editor.reset();
    frame.reset();
}

void PluginWindow::resizeTo (int width, int height)
{
    if (editor != nullptr)
        editor->setSize (width, height);
}

juce::Rectangle<int> PluginWindow::getScreenBounds() const
{
    return editor != nullptr ? editor->getScreenBounds() : juce::Rectangle<int>();
}

juce::uint64 PluginWindow::getNativeWindow() const
{
    auto* peer = frame != nullptr ? frame->getPeer() : nullptr;
    return peer != nullptr ? (juce::uint64) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
}

bool PluginWindow::isShownOnScreen() const
{
    const auto area = getScreenBounds();
    // The grab reaches 3 pixels past the right and bottom edges, so the outside samples below fall
    // inside the image.
    const auto grabbed = grabScreen (area.withSize (area.getWidth() + 3, area.getHeight() + 3));

    if (area.isEmpty() || !grabbed.isValid())
        return false;

    const juce::Colour colour (kWindowColour);
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    // For a 600x400 editor, the inside samples are (1,1), (2,397) and (300,397), and the outside
    // ones are (601,200) and (300,401).
    const juce::Point<int> inside[] = { { 1, 1 }, { 2, h - 3 }, { w / 2, h - 3 } };
    const juce::Point<int> outside[] = { { w + 1, h / 2 }, { w / 2, h + 1 } };

    for (const auto& point : inside)
        if (grabbed.getPixelAt (point.x, point.y) != colour)
            return false;

    for (const auto& point : outside)
        if (grabbed.getPixelAt (point.x, point.y) == colour)
            return false;

    return true;
}

bool PluginWindow::showsVeil() const { return bandShows (getVeiledWindowColour()); }

bool PluginWindow::showsBareWindow() const { return bandShows (juce::Colour (kWindowColour)); }

bool PluginWindow::bandShows (juce::Colour colour) const
{
    const auto area = getScreenBounds();
    // One pixel, centred horizontally and 3 above the bottom edge: for bounds at (100,100) sized
    // 600x400, that is (400,497).
    return !area.isEmpty() && sameColour (screenPixel ({ area.getCentreX(), area.getBottom() - 3 }), colour);
}

juce::Colour PluginWindow::getVeiledWindowColour()
{
    // Paints the window colour and then half-alpha black onto one transparent pixel, so the result
    // carries the blend's own rounding.
    juce::Image image (juce::Image::ARGB, 1, 1, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (kWindowColour));
    g.fillAll (juce::Colour (0x7f000000));
    return image.getPixelAt (0, 0);
}

bool PluginWindow::waitUntilShown() const
{
    return waitUntil ([this] { return isShownOnScreen(); });
}

} // namespace bf::host
