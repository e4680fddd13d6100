#pragma once

#include "engine/ProcessorRig.h"

#include "plugin/QuindleAudioProcessor.h"
#include "editor/QuindleAudioProcessorEditor.h"
#include "editor/views/DraggableFile.h"

#include <memory>

namespace bf::test
{

/** A real processor played block by block (ProcessorRig) with the window it creates. */
class EditorRig
{
public:
    explicit EditorRig (int blockSize = 512);
    ~EditorRig();

    QuindleAudioProcessor& getProcessor();
    QuindleAudioProcessorEditor& getEditor() { return *editor; }

    /** A new window, as a host opens one; the earlier one is closed first. */
    void reopenEditor();
    void closeEditor();

    /** The children of the window found by what they show. */
    DraggableFile& sourceTile();
    DraggableFile& sliceTile();
    juce::TextButton& notesOffButton();

    ProcessorRig rig;

private:
    std::unique_ptr<QuindleAudioProcessorEditor> editor;
};

/** The stored window size removed from the shared settings, as on a first start. */
void forgetStoredWindowSize (QuindleAudioProcessor& processor);

} // namespace bf::test
