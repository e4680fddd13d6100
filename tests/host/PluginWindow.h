#pragma once

#include "tests/desktop/ScreenGrab.h"
#include "tests/desktop/XInput.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace bf::host
{

// The window commands wait, give real input and read the screen with the helpers the window tests
// use.
using test::clickOnScreen;
using test::differingArea;
using test::differingPixels;
using test::grabScreen;
using test::movePointerTo;
using test::pressKeysAt;
using test::runXdotool;
using test::sameColour;
using test::screenPixel;
using test::typeTextAt;
using test::waitUntil;
using test::writePng;

/** The plug-in's editor in a top-level window of the host, at a fixed place on the screen, the
    way a DAW shows a plug-in window (without a frame of its own: the virtual desktop has no
    window manager). The window follows the editor's size when the plug-in resizes itself. */
class PluginWindow final
{
public:
    PluginWindow (juce::AudioPluginInstance& instance, juce::Point<int> screenTopLeft);
    ~PluginWindow();

    /** Asks the instance for its editor and shows it; true once the window is on the screen. */
    bool open();
    /** Deletes the editor, as a host does when the user closes the window. */
    void close();
    bool isOpen() const noexcept { return editor != nullptr; }

    /** The host resizes the editor (the plug-in may constrain the size). */
    void resizeTo (int width, int height);

    /** The editor's area on the screen (empty when closed). */
    juce::Rectangle<int> getScreenBounds() const;

    /** The X window of the host that holds the editor (0 when closed). */
    juce::uint64 getNativeWindow() const;

    /** True when the screen, read back from the X server, shows the plug-in's window exactly over
        its area: the window colour just inside the top-left corner and along the empty strip at
        the bottom, and something else just outside the right and bottom edges. */
    bool isShownOnScreen() const;
    /** Waits until isShownOnScreen. */
    bool waitUntilShown() const;

    /** True when the screen shows the veil that a page or a dialog lays over the whole window (black
        at alpha 0x7f), read in the empty band at the window's bottom; false when it shows the bare
        window colour there, or anything else. */
    bool showsVeil() const;
    /** True when the screen shows the bare window colour in the empty band at the window's bottom:
        no page or dialog lies over the window. */
    bool showsBareWindow() const;

    /** The plug-in window's background where no child draws. */
    static constexpr juce::uint32 kWindowColour = 0xff2c3a47;

    /** The window colour under a page's or a dialog's veil. */
    static juce::Colour getVeiledWindowColour();

private:
    class Frame;

    /** True when the screen shows the colour (within one step per channel) in the empty band at
        the window's bottom. */
    bool bandShows (juce::Colour colour) const;

    juce::AudioPluginInstance& instance;
    juce::Point<int> topLeft;
    std::unique_ptr<Frame> frame;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

} // namespace bf::host
