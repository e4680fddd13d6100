#include "PresetTestSupport.h"

#include "TestEnvironment.h"
#include "editor/views/ViewTestSupport.h"

#include "editor/look/PluginColourScheme.h"

namespace bf::test
{

ScopedPluginLookAndFeel::ScopedPluginLookAndFeel()
{
    lookAndFeel.setColourScheme (getPluginColourScheme());
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
}

ScopedPluginLookAndFeel::~ScopedPluginLookAndFeel()
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

//==============================================================================
EditorStandIn::EditorStandIn()
{
    buttonBelow.setButtonText ("below");
    buttonBelow.onClick = [this] { ++buttonBelowClicks; };
    addAndMakeVisible (buttonBelow);
    buttonBelow.setBounds (200, 380, 100, 40);
    setSize (500, 600);
}

bool EditorStandIn::keyPressed (const juce::KeyPress& key)
{
    keys.add (key);
    return true;
}

juce::Point<int> screenPointOf (const juce::Component& component, juce::Point<int> local)
{
    return component.localPointToGlobal (local);
}

bool clickAt (const juce::Component& component, juce::Point<int> local)
{
    return clickOnScreen (screenPointOf (component, local));
}

namespace
{
/** The middle of the component's window on the screen. */
juce::Point<int> windowCentreOf (const juce::Component& component)
{
    return component.getTopLevelComponent()->getScreenBounds().getCentre();
}
} // namespace

bool pressKeys (const juce::Component& component, const juce::StringArray& keys)
{
    return pressKeysAt (windowCentreOf (component), keys);
}

bool typeText (const juce::Component& component, const juce::String& text)
{
    return typeTextAt (windowCentreOf (component), text);
}

} // namespace bf::test

namespace bf::test
{

//==============================================================================
RecordingXdgOpen::RecordingXdgOpen()
    : folder (makeFreshFolder ("xdg-open-stand-in"))
    , recordFile (folder.getChildFile ("record.txt"))
{
    const auto script = folder.getChildFile ("xdg-open");
    const auto partial = folder.getChildFile ("record.partial");
    // Written with plain line feeds: a carriage return would become part of the interpreter's name.
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + partial.getFullPathName() + "'\nmv '"
                                + partial.getFullPathName() + "' '" + recordFile.getFullPathName() + "'\n",
                            false,
                            false,
                            "\n");
    script.setExecutePermission (true);

    const char* oldPath = std::getenv ("PATH");
    path = std::make_unique<ScopedEnvironmentVariable> (
        "PATH",
        (folder.getFullPathName() + ":" + juce::String (oldPath != nullptr ? oldPath : "")).toRawUTF8());
}

juce::StringArray RecordingXdgOpen::recordedArguments() const
{
    juce::StringArray lines;
    lines.addLines (recordFile.loadFileAsString());
    lines.removeEmptyStrings (false);
    return lines;
}

//==============================================================================
juce::Component* findOpenPopupMenu()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);

        // The menu's window is the one that is currently modal and holds the item components.
        if (window != nullptr && window->isShowing() && window->isCurrentlyModal (false))
            return window;
    }

    return nullptr;
}

bool clickPopupMenuItem (const juce::String& text)
{
    // A menu takes no click in the first quarter second after it opened (a user's hand needs
    // longer anyway), so the pointer comes after a pause.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    auto* menu = findOpenPopupMenu();

    if (menu == nullptr)
        return false;

    for (auto* item : menu->getChildren())
    {
        // The menu's items carry their text only for accessibility clients, as a screen reader
        // would read it.
        auto* handler = item->getAccessibilityHandler();

        if (handler == nullptr || handler->getTitle() != text)
            continue;

        // The pointer rests on the item until the menu highlights it, as a user waits to see the
        // highlight before clicking: the item must know the pointer is over it (so the X server
        // and the menu agree on where the menu lies) and be the highlighted one (the menu gives
        // it the accessibility focus). A menu still settling on the screen may need the pointer
        // placed again.
        const juce::Component::SafePointer<juce::Component> target (item);
        const auto deadline =
            juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (kWaitCeilingMs);

        // A loaded machine may take long to highlight the item: the pointer is placed again every
        // half second until it is, under one generous ceiling.
        while (juce::Time::getMillisecondCounter() < deadline)
        {
            if (target == nullptr)
                return false;

            const auto centre = target->getScreenBounds().getCentre();

            if (!runXdotool ({ "mousemove", juce::String (centre.x), juce::String (centre.y) }))
                return false;

            if (waitUntil (
                    [target, handler]
                    { return target != nullptr && target->isMouseOver (true) && handler->hasFocus (false); },
                    500))
                return runXdotool ({ "click", "1" });
        }

        return false;
    }

    return false;
}

} // namespace bf::test
