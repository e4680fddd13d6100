#pragma once

#include "editor/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{

/** A tile with an icon and a caption from which the user drags one file out of the plug-in window.

    The tile never decides which file it carries: its owner sets the path (the editor does so
    whenever the mouse enters or leaves the tile). A drag starts only when the path names an
    existing file that is not a folder, and only inside a juce::DragAndDropContainer, which is
    asked for the files when the drag leaves the window. The drag's description is the path and its
    source component the tile; the tile never asks for the file to be moved.

    Dim (the foreground colour) while the mouse is elsewhere or the file is missing, whitesmoke while the
    mouse moves over a valid tile, whitesmoke at 0.4 from the start of a drag until the mouse moves
    over the tile again or leaves it. */
class DraggableFile : public juce::Component
{
public:
    DraggableFile();
    ~DraggableFile() override;

    /** None of the setters repaints. */
    void setFilePath (const juce::String& newFilePath);
    juce::String getFilePath() const;
    void setCaption (const juce::String& newCaption);
    void setIconPath (const juce::Path& newIconPath);

    /** True when the path names an existing file that is not a folder (never for an empty path). */
    bool hasValidFile() const;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 kDimColour = palette::foreground;
    static constexpr juce::uint32 kHighlightColour = palette::whitesmoke;
    static constexpr float kDraggingAlpha = 0.4f;

private:
    juce::String filePath;
    juce::Path iconPath;
    juce::String caption;
    /** Opacity of the highlight: 1, or kDraggingAlpha once a drag has started. */
    float alpha = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DraggableFile)
};

} // namespace bf
