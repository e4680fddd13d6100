// quindle_drop_target: a window of its own process that accepts files dropped on it from other
// applications (the X drag-and-drop protocol, through JUCE's file drop target), standing in for a
// host's track that receives a file dragged out of the plug-in.
//
//   quindle_drop_target <x> <y> <width> <height> <record file> [seconds]
//
// The window shows at the given place on the screen. The record file gets the line "ready" once
// the window is on the screen, the line "enter" when a drag of files comes over it and "move" for
// each position of the drag over it after that, and for each drop a line "drop <number of files>"
// followed by one line "file <path>" per file. The program ends after the given seconds (default 120) or when
// it is terminated.

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
class DropWindow final : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    explicit DropWindow (const juce::File& recordFile)
        : record (recordFile)
    {
        setOpaque (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (hovering ? juce::Colours::darkgreen : juce::Colours::darkgrey);
    }

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }

    void fileDragEnter (const juce::StringArray&, int, int) override
    {
        hovering = true;
        repaint();
        append ("enter\n");
    }

    void fileDragMove (const juce::StringArray&, int, int) override { append ("move\n"); }

    void fileDragExit (const juce::StringArray&) override
    {
        hovering = false;
        repaint();
    }

    void filesDropped (const juce::StringArray& files, int, int) override
    {
        hovering = false;
        repaint();
        juce::String text = "drop " + juce::String (files.size()) + "\n";

        for (const auto& file : files)
            text << "file " << file << "\n";

        append (text);
    }

    void append (const juce::String& text) { record.appendText (text, false, false, "\n"); }

private:
    juce::File record;
    bool hovering = false;
};

int run (const juce::StringArray& args)
{
    if (args.size() < 5)
    {
        std::cerr << "usage: quindle_drop_target <x> <y> <width> <height> <record file> [seconds]\n";
        return 1;
    }

    const juce::Rectangle<int> area (
        args[0].getIntValue(), args[1].getIntValue(), args[2].getIntValue(), args[3].getIntValue());
    const auto record = juce::File::getCurrentWorkingDirectory().getChildFile (args[4]);
    const auto seconds = args.size() > 5 ? args[5].getIntValue() : 120;

    DropWindow window (record);
    window.setBounds (area);
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);

    auto* messages = juce::MessageManager::getInstance();
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) seconds * 1000;
    bool ready = false;

    while (juce::Time::getMillisecondCounter() < end)
    {
        messages->runDispatchLoopUntil (20);

        if (!ready && window.isShowing() && window.getPeer() != nullptr
            && window.getPeer()->getBounds().getTopLeft() == area.getTopLeft())
        {
            // Let the first exposure pass before the window counts as ready.
            messages->runDispatchLoopUntil (100);
            window.append ("ready\n");
            ready = true;
        }
    }

    window.removeFromDesktop();
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    juce::ScopedJuceInitialiser_GUI juce;
    return run (args);
}
