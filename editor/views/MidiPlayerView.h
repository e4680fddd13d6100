#pragma once

#include "editor/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{

class QuindleProcessor;

/** The current slice as a small piano roll: one thin bar per note (opacity from the note's
    velocity, height from its note number, position and length over the slice's length in beats),
    and a shade over the part of the slice that has already played. Every note of the slice shows:
    a bar is at least one pixel wide, and the notes that fall below the view's lowest row are drawn
    on that row.

    The view checks the processor's play position every 10 ms and repaints when it moved; the
    editor also repaints it on every change message. It reads the engine only through calls that
    never wait for the audio thread. */
class MidiPlayerView : public juce::Component, public juce::SettableTooltipClient, public juce::Timer
{
public:
    explicit MidiPlayerView (QuindleProcessor& processorToUse);
    ~MidiPlayerView() override;

    void paint (juce::Graphics& g) override;

    /** Repaints when the position changed since the last tick, and on every tick while it sits at
        1 or outside [0, 1). */
    void timerCallback() override;

    /** The background, the shade and the bars' colour before the velocity sets its opacity. */
    static constexpr juce::uint32 kBackgroundColour = palette::sliceViewBackground;
    static constexpr juce::uint32 kNoteColour = palette::foreground;
    static constexpr juce::uint8 kShadeAlpha = 76;
    static constexpr int kTimerIntervalMs = 10;

private:
    QuindleProcessor& processor;
    /** The processor's playback progress (0 to 1), written by its own timer on this thread. */
    const double* position;
    double displayedPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiPlayerView)
};

} // namespace bf
