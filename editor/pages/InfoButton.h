#pragma once

#include "editor/look/LookAndFeel_BF.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The small round "i" at the left of a settings row. A click opens a call-out bubble on the
    desktop, pointing at the button, with the row's explanation in it.

    The bubble's content is sized once, when the button is made: as wide as the text measured in a
    plain 14-pixel font but never wider than 300 pixels, and one 14-pixel line more than the text
    needs at that width, plus 10 pixels. */
class InfoButton final : public juce::Button
{
public:
    /** The bubble's content: the explanation in whitesmoke, centred, wrapped into at most ten
        lines and never squeezed. It paints no background: the call-out box draws the bubble.

        It carries the plug-in's look-and-feel for the call-out box that holds it: the bubble is
        a window of its own on the desktop, and the desktop's default look-and-feel is whatever
        the host's other windows (or other plug-ins) left there. The box is deleted before its
        content, so the look-and-feel outlives every use. */
    class InfoWindow final : public juce::Component
    {
    public:
        explicit InfoWindow (juce::String textToShow);

        void paint (juce::Graphics&) override;

        const juce::String& getText() const noexcept { return text; }
        LookAndFeel_BF& getBubbleLook() noexcept { return bubbleLook; }

    private:
        juce::String text;
        LookAndFeel_BF bubbleLook;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoWindow)
    };

    explicit InfoButton (juce::String infoTextToShow);

    /** The size of the content of every bubble this button opens. */
    int getTextBoxWidth() const noexcept { return textBoxWidth; }
    int getNumLines() const noexcept { return numLines; }
    juce::Rectangle<int> getInfoWindowBounds() const noexcept { return { textBoxWidth, numLines * 14 + 10 }; }

    const juce::String& getInfoText() const noexcept { return infoText; }

protected:
    using juce::Button::clicked;
    /** Opens a new bubble, drawn in the plug-in's look in every case; the framework owns it
        from then on and closes it on the next click elsewhere. */
    void clicked() override;
    void paintButton (juce::Graphics&,
                      bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    juce::String infoText;
    int textBoxWidth = 0;
    int numLines = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoButton)
};
} // namespace bf
