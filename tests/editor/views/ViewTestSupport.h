#pragma once

#include "tests/desktop/XInput.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>
#include <vector>

#include <ostream>

namespace juce
{
/** Colours in test messages as text, not bytes. */
inline void PrintTo (const Colour& colour, std::ostream* out) { *out << colour.toDisplayString (true); }
} // namespace juce

namespace bf::test
{

/** A note of a view fixture: the track it sits on (tracks are written in order, 0 first), its
    channel, number, velocity and its beats. */
struct FixtureNote
{
    int track;
    int channel;
    int noteNumber;
    int velocity;
    double startBeat;
    double endBeat;
};

/** A format-1 file holding the notes, one MIDI track per track number up to the highest used. */
juce::MidiFile makeFixtureFile (const std::vector<FixtureNote>& notes, short ticksPerQuarterNote = 96);

//==============================================================================
/** A rectangle expected in a render, filled with one colour over what lies beneath. */
struct ExpectedFill
{
    juce::Rectangle<int> area;
    juce::Colour colour;
};

/** An image of the size given, cleared to transparent, with the fills drawn in order. */
juce::Image renderFills (int width, int height, const std::vector<ExpectedFill>& fills);

/** Empty when the two images have the same size and the same pixels (columns listed in
    ignoredColumns are skipped); otherwise a description of the first differences. */
std::string describeDifferences (const juce::Image& actual,
                                 const juce::Image& expected,
                                 const std::vector<int>& ignoredColumns = {});

/** The component painted, with its children, into an image of its own size at scale 1. */
juce::Image renderComponent (juce::Component& component);

/** The bounding box of the pixels whose colour (alpha included) equals the one given. */
juce::Rectangle<int> boundsOfColour (const juce::Image& image, juce::Colour colour);

/** The direct children of a component that are of the type T, in child order. */
template <typename T>
std::vector<T*> childrenOfType (juce::Component& parent)
{
    std::vector<T*> found;

    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<T*> (child))
            found.push_back (typed);

    return found;
}

/** The highest alpha of any pixel of the image. */
int highestAlpha (const juce::Image& image);

/** A mouse event as the framework hands it to a listener of the component: at the position in
    the component, with the modifier keys and the number of clicks. */
juce::MouseEvent makeMouseEvent (juce::Component& component,
                                 juce::Point<float> position,
                                 juce::ModifierKeys modifiers = {},
                                 int numberOfClicks = 1);

//==============================================================================
/** Counts the repaint requests a component makes (every call of repaint() that reaches the
    component while it is visible), with or without a window. Owned by the component once
    attached; paints the component as usual when a window asks for it. */
class RepaintCounter : public juce::CachedComponentImage
{
public:
    /** Attaches a new counter to the component (which must stay visible) and returns it. */
    static RepaintCounter& attachTo (juce::Component& component);

    int getCount() const noexcept { return count; }
    void reset() noexcept { count = 0; }

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

private:
    explicit RepaintCounter (juce::Component& componentToWatch)
        : component (componentToWatch)
    {
    }

    juce::Component& component;
    int count = 0;
};

//==============================================================================
/** What building or changing widgets set in motion has arrived: the messages posted (and what those
    post in turn), and then two polls of the widgets' 33 ms timers, and what those posted. */
bool widgetsSettled();

/** Puts the component on the desktop as a real top-level window at the position (screen
    coordinates), shows it and waits until it is on screen; takes it off again when destroyed. */
class ScopedDesktopWindow
{
public:
    ScopedDesktopWindow (juce::Component& componentToShow, juce::Point<int> topLeft);
    ~ScopedDesktopWindow();

    bool isReady() const noexcept { return ready; }

private:
    juce::Component& component;
    bool ready = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedDesktopWindow)
};

} // namespace bf::test
