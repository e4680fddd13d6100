#include "editor/views/MidiPlayerView.h"

#include "core/midi/NoteSequence.h"
#include "core/processor/QuindleProcessor.h"
#include "editor/look/AlphaFactor.h"

#include <cmath>

namespace bf
{
namespace
{
/** A pixel coordinate truncated toward zero and kept within [0, limit]; huge or undefined values
    land on the nearest end instead of overflowing the int. */
int toPixelWithin (double value, int limit) noexcept
{
    if (!(value > 0.0))
        return 0;

    if (value >= static_cast<double> (limit))
        return limit;

    return static_cast<int> (value);
}

/** A tick time in beats: the tick truncated to a whole number, divided by the ticks per quarter. */
double beatsOf (double ticks, double ticksPerQuarterNote) noexcept
{
    return std::trunc (ticks) / ticksPerQuarterNote;
}
} // namespace

MidiPlayerView::MidiPlayerView (QuindleProcessor& processorToUse)
    : processor (processorToUse)
    , position (&processorToUse.playbackProgress)
    , displayedPosition (juce::jlimit (0.0, 1.0, processorToUse.playbackProgress))
{
    startTimer (kTimerIntervalMs);
}

MidiPlayerView::~MidiPlayerView() { stopTimer(); }

void MidiPlayerView::timerCallback()
{
    const auto value = *position;

    if (value == displayedPosition && value >= 0.0 && value < 1.0)
        return;

    displayedPosition = value;
    repaint();
}

void MidiPlayerView::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    g.setColour (juce::Colour (kBackgroundColour));
    g.fillRect (0, 0, width, height);

    const auto progress = *position;

    // Outside [0, 1] (or undefined) only the background shows.
    if (!(progress >= 0.0 && progress <= 1.0))
        return;

    g.reduceClipRegion (0, 0, width, height);

    // In hold mode the held chord fills the whole slice while it plays.
    const auto shadeFraction = processor.isHoldModePlaying() ? 1.0 : progress;
    g.setColour (juce::Colour (kNoteColour).withAlpha (kShadeAlpha));
    g.fillRect (juce::Rectangle<float> (0.0f,
                                        0.0f,
                                        static_cast<float> (width) * static_cast<float> (shadeFraction),
                                        static_cast<float> (height)));

    auto& state = processor.state;
    const auto notes =
        NoteSequence::getFilteredCopy (state.trackFlags,
                                       processor.getCurrentSlice(),
                                       state.channelFlags,
                                       static_cast<int> (state.transposeSemitones->getValue()));

    const auto loopLength = processor.engine.getPlayer().getLoopLength();

    if (loopLength == 0.0)
        return;

    // One pixel per note number counted from the top for a view at least 100 pixels high. That
    // puts the notes below 29 at or under the bottom edge: they are drawn on the lowest row, so
    // that a bass line's lowest notes still show.
    const auto barHeight = juce::jmin (height / 100, 1);
    const auto lowestRow = juce::jmax (0, height - barHeight);
    const auto pixelsPerNote = height / 100.0;
    const auto pixelsPerBeat = width / loopLength;
    const juce::Colour noteColour (kNoteColour);

    for (const auto& note : notes.getNotes())
    {
        const auto ticksPerQuarterNote = static_cast<double> (note.info.ticksPerQuarterNote);

        if (ticksPerQuarterNote <= 0.0)
            continue;

        const auto& noteOn = note.noteOn.message;
        const auto onBeat = beatsOf (noteOn.getTimeStamp(), ticksPerQuarterNote);
        const auto offBeat = beatsOf (note.noteOff.message.getTimeStamp(), ticksPerQuarterNote);

        const auto y =
            juce::jmin (static_cast<int> ((128 - noteOn.getNoteNumber()) * pixelsPerNote), lowestRow);
        const auto x = toPixelWithin (pixelsPerBeat * onBeat, width);
        // A note shorter than a pixel still gets one.
        const auto w = juce::jmax (1, toPixelWithin (pixelsPerBeat * (offBeat - onBeat), width));

        g.setColour (withAlphaFactor (noteColour, noteOn.getFloatVelocity()));
        g.fillRect (x, y, w, barHeight);
    }
}

} // namespace bf
