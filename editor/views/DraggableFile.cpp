#include "editor/views/DraggableFile.h"

#include "editor/look/JuraTypeface.h"

namespace bf
{

DraggableFile::DraggableFile() = default;

DraggableFile::~DraggableFile() = default;

void DraggableFile::setFilePath (const juce::String& newFilePath) { filePath = newFilePath; }

juce::String DraggableFile::getFilePath() const { return filePath; }

void DraggableFile::setCaption (const juce::String& newCaption) { caption = newCaption; }

void DraggableFile::setIconPath (const juce::Path& newIconPath) { iconPath = newIconPath; }

bool DraggableFile::hasValidFile() const
{
    // juce::File takes only absolute paths; anything else names no file the tile could hand out.
    return juce::File::isAbsolutePath (filePath) && juce::File (filePath).existsAsFile();
}

void DraggableFile::mouseMove (const juce::MouseEvent&)
{
    if (!hasValidFile())
        return;

    alpha = 1.0f;
    repaint();
}

void DraggableFile::mouseExit (const juce::MouseEvent&)
{
    alpha = 1.0f;
    repaint();
}

void DraggableFile::mouseDrag (const juce::MouseEvent& event)
{
    if (!hasValidFile())
        return;

    if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
    {
        // The image is the tile as it looks now, held at the point where the mouse took it. The
        // framework ignores the call while a drag from this tile is already running.
        const auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
        const auto offset = -event.getPosition();

        container->startDragging (
            juce::var (filePath), this, juce::ScaledImage (image), false, &offset, nullptr);
        alpha = kDraggingAlpha;
    }

    repaint();
}

void DraggableFile::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    const auto highlighted = isMouseOverOrDragging() && hasValidFile();
    g.setColour (highlighted ? juce::Colour (kHighlightColour).withAlpha (alpha) : juce::Colour (kDimColour));

    // A font made from a typeface has the framework's default height, 14.
    g.setFont (juce::Font (getJuraTypeface()));
    g.drawFittedText (caption, 0, 0, width, height, juce::Justification::centredBottom, 1);

    if (iconPath.isEmpty())
        return;

    const auto side = height / 4;
    const auto iconArea = juce::Rectangle<int> (width, height).withSizeKeepingCentre (side, side).toFloat();
    g.fillPath (iconPath, iconPath.getTransformToScaleToFit (iconArea, true));
}

} // namespace bf
