#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace bf::ValueBoxLayout
{
/** The step of a value box on the parameter: the interval of a float parameter's range (either
    kind of float parameter), 0 for anything else (an on/off parameter, no parameter). */
float stepSizeOf (const juce::AudioProcessorParameter* parameter);

/** Places the caption and the value of a box of the given size and returns the strip of the step
    buttons. With a step: the caption on the top 20 pixels, the value below down to 20 pixels above
    the bottom (no height when the box is lower than 40), and the bottom 20 pixels for the
    buttons. Without a step the value takes the whole box, and the caption and the buttons stay
    without bounds (the returned strip is empty). */
juce::Rectangle<int> placeCaptionAndValue (juce::Component& caption,
                                           juce::Component& value,
                                           int width,
                                           int height,
                                           float step);

/** Cuts a cell of the given width from the right of the strip and places the button in it,
    1 pixel in from every edge. */
void placeFromRight (juce::Rectangle<int>& strip, juce::Component& button, int cellWidth);
} // namespace bf::ValueBoxLayout
