#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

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

} // namespace bf::test
