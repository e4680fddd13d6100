// The three pages in the real plug-in window: each icon button of the top bar, clicked by another
// X client, shows its page over the whole window (read back from the X server), and the page's
// close button hides it again. With two windows open, closing one leaves the other drawing with a
// look-and-feel that still exists, and its info bubbles still open, in the plug-in's look.

#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/pages/About.h"
#include "editor/pages/Contact.h"
#include "editor/pages/Settings.h"
#include "editor/views/ViewTestSupport.h"
#include "editor/window/EditorTestRig.h"
#include "tests/desktop/ScreenGrab.h"

#include <gtest/gtest.h>

#include <memory>

namespace bf::test
{
namespace
{
template <typename PageType>
PageType* findPage (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* page = dynamic_cast<PageType*> (child))
            return page;

    return nullptr;
}

/** Runs the message loop until the window has painted what it should. */
bool screenShows (juce::Point<int> screenPosition, juce::Colour colour)
{
    return waitUntil ([&] { return screenPixel (screenPosition) == colour; });
}

/** What the page's dimming makes of the window's colour. */
juce::Colour dimmedBackground()
{
    return renderFills (1,
                        1,
                        { { { 0, 0, 1, 1 }, juce::Colour (QuindleAudioProcessorEditor::kBackgroundColour) },
                          { { 0, 0, 1, 1 }, juce::Colour (0x7f000000) } })
        .getPixelAt (0, 0);
}

/** The first call-out box on the desktop, or null. */
juce::CallOutBox* findCallOutBox()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)))
            return box;

    return nullptr;
}

struct IconCase
{
    const char* name;
    juce::Rectangle<int> QuindleAudioProcessorEditor::Strips::*button;
    std::function<juce::Component*(juce::Component&)> page;
    std::function<juce::Button&(juce::Component&)> closeButton;
};

std::vector<IconCase> iconCases()
{
    return {
        { "settings",
          &QuindleAudioProcessorEditor::Strips::settingsButton,
          [] (juce::Component& e) -> juce::Component* { return findPage<Settings> (e); },
          [] (juce::Component& page) -> juce::Button&
          { return dynamic_cast<Settings&> (page).getCloseButton(); } },
        { "contact",
          &QuindleAudioProcessorEditor::Strips::contactButton,
          [] (juce::Component& e) -> juce::Component* { return findPage<Contact> (e); },
          [] (juce::Component& page) -> juce::Button&
          { return dynamic_cast<Contact&> (page).getCloseButton(); } },
        { "about",
          &QuindleAudioProcessorEditor::Strips::aboutButton,
          [] (juce::Component& e) -> juce::Component* { return findPage<About> (e); },
          [] (juce::Component& page) -> juce::Button&
          { return dynamic_cast<About&> (page).getCloseButton(); } },
    };
}
} // namespace

TEST (PagesInWindow, EachIconButtonShowsItsPageOverTheWholeWindowAndCloseHidesIt)
{
    EditorRig window;
    auto& editor = window.getEditor();

    for (const auto size : { juce::Point<int> (500, 600), juce::Point<int> (700, 800) })
    {
        editor.setSize (size.x, size.y);
        ScopedDesktopWindow onScreen (editor, { 100, 100 });
        ASSERT_TRUE (onScreen.isReady());
        const auto strips = QuindleAudioProcessorEditor::layOut (editor.getLocalBounds(), 5);

        // The empty band at the bottom of the window shows the window colour until a page dims it.
        const auto probe = editor.localPointToGlobal (strips.empty.getCentre());
        ASSERT_TRUE (strips.empty.getHeight() > 0);
        ASSERT_TRUE (screenShows (probe, juce::Colour (QuindleAudioProcessorEditor::kBackgroundColour)))
            << screenPixel (probe).toDisplayString (true);

        for (const auto& c : iconCases())
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + size.toString());
            auto* page = c.page (editor);
            ASSERT_NE (page, nullptr);
            EXPECT_FALSE (page->isVisible());
            EXPECT_EQ (page->getBounds(), editor.getLocalBounds());

            ASSERT_TRUE (clickOnScreen (editor.localPointToGlobal ((strips.*c.button).getCentre())));
            ASSERT_TRUE (waitUntil ([page] { return page->isVisible(); }));

            // Over everything else: only the framework's always-on-top corner resizer lies above
            // the page, and every part of the window, the top bar included, now belongs to it.
            const auto& children = editor.getChildren();
            for (auto i = children.indexOf (page) + 1; i < children.size(); ++i)
                EXPECT_TRUE (children[i]->isAlwaysOnTop()) << children[i]->getName();

            for (const auto point : { strips.notesOffButton.getCentre(),
                                      strips.playerView.getCentre(),
                                      strips.channelFilter.getCentre(),
                                      strips.empty.getCentre() })
            {
                auto* hit = editor.getComponentAt (point);
                EXPECT_TRUE (hit == page || page->isParentOf (hit)) << point.toString().toRawUTF8();
            }

            EXPECT_TRUE (screenShows (probe, dimmedBackground()))
                << screenPixel (probe).toDisplayString (true);

            ASSERT_TRUE (clickOn (c.closeButton (*page)));
            ASSERT_TRUE (waitUntil ([page] { return !page->isVisible(); }));
            EXPECT_TRUE (screenShows (probe, juce::Colour (QuindleAudioProcessorEditor::kBackgroundColour)));
        }
    }
}

TEST (PagesInWindow, IconButtonsSitAtTheRightOfTheTopBar)
{
    EditorRig window;
    auto& editor = window.getEditor();
    editor.setVisible (true);

    for (const auto size : { juce::Point<int> (500, 600), juce::Point<int> (700, 800) })
    {
        editor.setSize (size.x, size.y);
        const auto strips = QuindleAudioProcessorEditor::layOut (editor.getLocalBounds(), 5);
        const auto barHeight = static_cast<int> (static_cast<float> (size.y) * 0.0375f);

        EXPECT_EQ (strips.settingsButton, juce::Rectangle<int> (size.x - 25, 0, 25, barHeight));
        EXPECT_EQ (strips.contactButton, juce::Rectangle<int> (size.x - 50, 0, 25, barHeight));
        EXPECT_EQ (strips.aboutButton, juce::Rectangle<int> (size.x - 75, 0, 25, barHeight));

        for (const auto& c : iconCases())
        {
            auto* button =
                dynamic_cast<juce::Button*> (editor.getComponentAt ((strips.*c.button).getCentre()));
            ASSERT_NE (button, nullptr) << c.name;
            EXPECT_EQ (button->getBounds(), strips.*c.button) << c.name;
        }
    }
}

TEST (PagesInWindow, ClosingOneOfTwoWindowsLeavesTheOtherWithALiveLookAndFeel)
{
    EditorRig first;
    EditorRig second;
    auto& kept = first.getEditor();
    auto* closedLook = &second.getEditor().getLookAndFeel();

    // The window opened last provides the desktop's default.
    EXPECT_EQ (&juce::Desktop::getInstance().getDefaultLookAndFeel(), closedLook);
    EXPECT_NE (&kept.getLookAndFeel(), closedLook);

    ScopedDesktopWindow onScreen (kept, { 100, 100 });
    ASSERT_TRUE (onScreen.isReady());
    const auto before = renderComponent (kept);

    second.closeEditor();

    // The desktop's default falls back to the framework's own; the kept window still draws in
    // its own look, unchanged.
    auto& defaultLook = juce::Desktop::getInstance().getDefaultLookAndFeel();
    EXPECT_NE (&defaultLook, closedLook);
    EXPECT_EQ (dynamic_cast<LookAndFeel_BF*> (&defaultLook), nullptr);
    EXPECT_EQ (describeDifferences (renderComponent (kept), before), "");

    // The kept window's pages and their bubbles, floating on the desktop, still open and draw.
    auto* settings = findPage<Settings> (kept);
    ASSERT_NE (settings, nullptr);
    const auto strips = QuindleAudioProcessorEditor::layOut (kept.getLocalBounds(), 5);
    ASSERT_TRUE (clickOnScreen (kept.localPointToGlobal (strips.settingsButton.getCentre())));
    ASSERT_TRUE (waitUntil ([settings] { return settings->isVisible(); }));
    EXPECT_EQ (&settings->getLookAndFeel(), &kept.getLookAndFeel());

    ASSERT_TRUE (clickOn (settings->getContent().getInternalSoundRow().getInfoButton()));
    juce::CallOutBox* box = nullptr;
    ASSERT_TRUE (waitUntil (
        [&box]
        {
            auto& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if ((box = dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i))) != nullptr)
                    return true;
            return false;
        }));
    // The bubble still draws in the plug-in's look, not in the desktop's default.
    EXPECT_NE (&box->getLookAndFeel(), &defaultLook);
    auto* bubbleLook = dynamic_cast<LookAndFeel_BF*> (&box->getLookAndFeel());
    ASSERT_NE (bubbleLook, nullptr);
    EXPECT_TRUE (bubbleLook->getColourScheme() == getPluginColourScheme());
    EXPECT_TRUE (box->createComponentSnapshot (box->getLocalBounds()).isValid());
    box->dismiss();
    EXPECT_TRUE (deliverPostedMessages (2));
}

// A bubble still open when its window closes stays on the desktop in the plug-in's look until it
// is dismissed, although the look-and-feel of the window is gone.
TEST (PagesInWindow, ABubbleLeftOpenOutlivesItsWindowInThePluginsLook)
{
    EditorRig window;
    auto& editor = window.getEditor();
    auto onScreen = std::make_unique<ScopedDesktopWindow> (editor, juce::Point<int> (100, 100));
    ASSERT_TRUE (onScreen->isReady());

    auto* settings = findPage<Settings> (editor);
    ASSERT_NE (settings, nullptr);
    const auto strips = QuindleAudioProcessorEditor::layOut (editor.getLocalBounds(), 5);
    ASSERT_TRUE (clickOnScreen (editor.localPointToGlobal (strips.settingsButton.getCentre())));
    ASSERT_TRUE (waitUntil ([settings] { return settings->isVisible(); }));
    ASSERT_TRUE (clickOn (settings->getContent().getInternalSoundRow().getInfoButton()));
    ASSERT_TRUE (waitUntil ([] { return findCallOutBox() != nullptr; }));
    auto* box = findCallOutBox();
    const juce::Component::SafePointer<juce::CallOutBox> stillThere (box);
    const auto whileOpen = box->createComponentSnapshot (box->getLocalBounds());

    // As a host closes a plug-in window: off the screen, then deleted.
    onScreen.reset();
    window.closeEditor();
    ASSERT_TRUE (deliverPostedMessages (2));

    ASSERT_NE (stillThere.getComponent(), nullptr);
    auto* bubbleLook = dynamic_cast<LookAndFeel_BF*> (&box->getLookAndFeel());
    ASSERT_NE (bubbleLook, nullptr);
    EXPECT_TRUE (bubbleLook->getColourScheme() == getPluginColourScheme());
    EXPECT_EQ (describeDifferences (box->createComponentSnapshot (box->getLocalBounds()), whileOpen), "");

    box->dismiss();
    ASSERT_TRUE (waitUntil ([&stillThere] { return stillThere.getComponent() == nullptr; }));
}
} // namespace bf::test
