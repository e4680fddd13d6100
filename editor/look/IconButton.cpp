#include "IconButton.h"

#include "Palette.h"

namespace bf
{
std::unique_ptr<juce::DrawableButton> createIconButton (const juce::Path& path)
{
    auto button = std::make_unique<juce::DrawableButton> ("text", juce::DrawableButton::ImageFitted);

    juce::DrawablePath picture;
    picture.setFill (juce::ColourGradient::vertical (
        juce::Colour (palette::foreground), 25.0f, juce::Colour (palette::iconShade), 50.0f));
    picture.setPath (path);

    // The button copies both; with no pressed, disabled or toggled pictures it falls back to these.
    button->setImages (&picture, &picture);
    return button;
}
} // namespace bf
