#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** A title-bar button (close, minimise, maximise) of a document window drawn by LookAndFeel_BF:
    its shape in its colour on the widget background of the window's look-and-feel. */
class LookAndFeel_BF_DocumentWindowButton final : public juce::Button
{
public:
    LookAndFeel_BF_DocumentWindowButton (const juce::String& name,
                                         juce::Colour colour,
                                         const juce::Path& normalShape,
                                         const juce::Path& toggledShape);

    void paintButton (juce::Graphics&,
                      bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    /** The widget background of the LookAndFeel_BF of the enclosing window; grey when there is no
        such window or it is drawn by another kind of look-and-feel. */
    juce::Colour getBackgroundColour() const;

    juce::Colour colour;
    juce::Path normalShape, toggledShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_BF_DocumentWindowButton)
};
} // namespace bf
