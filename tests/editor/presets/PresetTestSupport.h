#pragma once

#include "editor/look/LookAndFeel_BF.h"
#include "editor/views/ViewTestSupport.h"
#include "tests/platform/ScopedEnvironmentVariable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace bf::test
{

/** The plug-in's look-and-feel with its colour scheme, made the desktop's default for the life of
    the object, as the editor window does. */
class ScopedPluginLookAndFeel
{
public:
    ScopedPluginLookAndFeel();
    ~ScopedPluginLookAndFeel();

    LookAndFeel_BF lookAndFeel;
};

/** A stand-in for the editor window: a plain component of the editor's size (not wanting the
    keyboard focus, as the editor does not) that records the keys and clicks reaching it, with a
    button of its own under where the dialogs' darkened area lies. */
class EditorStandIn : public juce::Component
{
public:
    EditorStandIn();

    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent&) override { ++clicks; }

    juce::TextButton buttonBelow;
    int buttonBelowClicks = 0;
    juce::Array<juce::KeyPress> keys;
    int clicks = 0;
};

/** The screen point at the position inside the component. */
juce::Point<int> screenPointOf (const juce::Component& component, juce::Point<int> local);

/** A real click (clickOnScreen) at the position inside the component. */
bool clickAt (const juce::Component& component, juce::Point<int> local);

/** Real key strokes (pressKeysAt, e.g. "Return", "shift+Escape") with the pointer over the middle of
    the component's window, which then has the X input focus. */
bool pressKeys (const juce::Component& component, const juce::StringArray& keys);

/** Real typing of the text (typeTextAt) with the pointer over the middle of the component's window. */
bool typeText (const juce::Component& component, const juce::String& text);

} // namespace bf::test

namespace bf::test
{

/** A stand-in for xdg-open: an executable script in a folder of its own that writes each of its
    arguments on a line of a record file, made the first folder on PATH for the life of the
    object. */
class RecordingXdgOpen
{
public:
    RecordingXdgOpen();

    /** True once the stand-in has run (it writes its record in one piece by renaming). */
    bool hasRun() const { return recordFile.existsAsFile(); }
    /** The arguments of the last run, one per line. */
    juce::StringArray recordedArguments() const;

    juce::File folder;
    juce::File recordFile;

private:
    std::unique_ptr<ScopedEnvironmentVariable> path;
};

/** The open popup menu of a combo box, as a window on the desktop; nullptr when none is open. */
juce::Component* findOpenPopupMenu();

/** A real click on the item of the open popup menu whose text is given; false when no menu is open
    or it has no such item. */
bool clickPopupMenuItem (const juce::String& text);

} // namespace bf::test
