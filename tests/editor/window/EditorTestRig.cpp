/*
 * Keeps one processor rig and one editor window built for it, and lets tests close and rebuild
 * that window. Each close first tells the processor the window is going, then deletes it. The tile
 * and button lookups search only the window's direct children, by type and position or by caption,
 * and throw std::logic_error when nothing matches.
 */
#include "EditorTestRig.h"

#include "core/state/SettingsFile.h"

#include <stdexcept>

namespace bf::test
{

EditorRig::EditorRig (int blockSize)
    : rig (blockSize)
{
    reopenEditor();
}

EditorRig::~EditorRig() { closeEditor(); }

QuindleAudioProcessor& EditorRig::getProcessor()
{
    return dynamic_cast<QuindleAudioProcessor&> (rig.getProcessor());
}

// Closes first, so only one window from this rig exists at a time.
void EditorRig::reopenEditor()
{
    closeEditor();
    editor.reset (dynamic_cast<QuindleAudioProcessorEditor*> (getProcessor().createEditor()));
}

void EditorRig::closeEditor()
{
    // Only when a window exists, so a second close does nothing.
    if (editor != nullptr)
        getProcessor().editorBeingDeleted (editor.get());

    editor.reset();
}

DraggableFile& EditorRig::sourceTile()
{
    // The Source tile sits left of the Slice tile.
    DraggableFile* found = nullptr;

    // Of several tiles the leftmost wins; with just one tile, sourceTile and sliceTile return the
    // same one.
    for (auto* child : editor->getChildren())
        if (auto* tile = dynamic_cast<DraggableFile*> (child))
            if (found == nullptr || tile->getX() < found->getX())
                found = tile;

    if (found == nullptr)
        throw std::logic_error ("the window has no drag tile");

    return *found;
}

DraggableFile& EditorRig::sliceTile()
{
    DraggableFile* found = nullptr;

    // The rightmost tile wins here.
    for (auto* child : editor->getChildren())
        if (auto* tile = dynamic_cast<DraggableFile*> (child))
            if (found == nullptr || tile->getX() > found->getX())
                found = tile;

    if (found == nullptr)
        throw std::logic_error ("the window has no drag tile");

    return *found;
}

juce::TextButton& EditorRig::notesOffButton()
{
    // The caption must match exactly.
    for (auto* child : editor->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->getButtonText() == "Notes off")
                return *button;

    throw std::logic_error ("the window has no \"Notes off\" button");
}

void forgetStoredWindowSize (QuindleAudioProcessor& processor)
{
    auto* settings = processor.state.getAppProperties().getUserSettings();
    settings->removeValue (guiMainPanelWidthKey);
    settings->removeValue (guiMainPanelHeightKey);
}

} // namespace bf::test
