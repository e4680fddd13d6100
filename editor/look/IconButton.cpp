#include "IconButton.h"

namespace bf
{
std::unique_ptr<juce::DrawableButton> createIconButton (const juce::Path& path)
{
    auto button = std::make_unique<juce::DrawableButton> ("text", juce::DrawableButton::ImageFitted);

    juce::DrawablePath picture;
    picture.setFill (
        juce::ColourGradient::vertical (juce::Colour (0xffd2dae2), 25.0f, juce::Colour (0xff969ba1), 50.0f));
    picture.setPath (path);

    // The button copies both; with no pressed, disabled or toggled pictures it falls back to these.
    button->setImages (&picture, &picture);
    return button;
}
} // namespace bf
