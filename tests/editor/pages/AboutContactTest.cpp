// The about and contact pages: their frames, titles, version line and buttons in place at several
// sizes, the logo and product name inside their boxes, the link buttons clicked by another X
// client opening their addresses through a recording stand-in for xdg-open (and an empty address
// opening nothing), and "Report a bug" leaving the state on the clipboard for another X client,
// byte for byte also past a megabyte, or, when the clipboard cannot be taken, saying so in the
// page's alert dialog.

#include "PagesTestSupport.h"

#include "TestEnvironment.h"
#include "editor/look/LookAndFeel_BF.h"
#include "editor/look/PluginColourScheme.h"
#include "editor/pages/About.h"
#include "editor/pages/Contact.h"
#include "editor/pages/PageFrame.h"
#include "editor/views/ViewTestSupport.h"
#include "engine/ProcessorRig.h"
#include "engine/TestMidiFiles.h"
#include "tests/desktop/ScreenGrab.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bf::test
{
namespace
{
// Each layout and painting test runs through these sizes. With the odd width 613, integer halving
// drops the half: the about buttons start at 613 / 2 - 75 = 231 and the contact buttons at 613 / 2
// - 37 = 269.
const juce::Point<int> sizes[] = { { 500, 600 }, { 613, 731 }, { 700, 800 } };

/** Addresses of our own making for the tests, so that a recorded call names its button. */
WebLinks testLinks()
{
    // Every field gets its own address, so each recorded call can be matched to the button that
    // made it. The manual's query with "&" has to reach the opener unchanged, because the calls
    // are compared as exact strings.
    WebLinks links;
    links.siteDomain = "site.test";
    links.site = "https://site.test/";
    links.videos = "https://site.test/videos";
    links.manual = "https://site.test/manual?page=1&lang=en";
    links.feedbackForm = "https://site.test/feedback";
    links.bugReportForm = "https://site.test/bug";
    links.inquiryForm = "https://site.test/inquiry";
    return links;
}

/** The page painted by itself (no children) into an image of its size. */
juce::Image paintPageOnly (juce::Component& page)
{
    // The image is created cleared, and only paint() of the page itself runs. The result holds
    // what the page draws on its own, such as the frame, logo and name, and none of its child
    // buttons or labels.
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    juce::Graphics g (image);
    page.paint (g);
    return image;
}

// Renders the bare PageFrame in the given style into a cleared w by h image. The painted pages are
// compared with this reference pixel by pixel.
juce::Image frameOnly (int w, int h, const PageFrame::Style& style)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    PageFrame::paint (g, image.getBounds(), style);
    return image;
}

/** A page shown as a real window on the virtual desktop, drawn in the plug-in's look. */
struct ShownPage
{
    // The order matters here. The scheme is set before the look-and-feel is attached, and the size
    // before the window is made, so the window first shows an already styled 500 by 600 page.
    ShownPage (juce::Component& pageToShow)
        : page (pageToShow)
    {
        lookAndFeel.setColourScheme (getPluginColourScheme());
        page.setLookAndFeel (&lookAndFeel);
        page.setSize (500, 600);
        window = std::make_unique<ScopedDesktopWindow> (page, juce::Point<int> (100, 100));
    }

    // The window goes first, and then the page's pointer to the member look-and-feel is cleared.
    // Both happen before that member is destroyed after this body.
    ~ShownPage()
    {
        window.reset();
        page.setLookAndFeel (nullptr);
    }

    // This is held by reference, so the page must outlive this object.
    juce::Component& page;
    LookAndFeel_BF lookAndFeel;
    // It is a pointer so that the window can be created last in the constructor body, after the
    // look-and-feel and size are set.
    std::unique_ptr<ScopedDesktopWindow> window;
};
} // namespace

//==============================================================================
TEST (AboutPage, TitleVersionLineAndButtonsFromTopManualVideosSite)
{
    ProcessorRig rig (512);
    About about (rig.getProcessor(), testLinks());

    EXPECT_EQ (about.getTitle().getText(), "ABOUT");
    EXPECT_EQ (about.getTitle().getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (about.getVersionLine().getText(), "Quindle version - 1.0.0");
    EXPECT_EQ (about.getVersionLine().findColour (juce::Label::textColourId), juce::Colour (0xb3d2dae2));
    EXPECT_EQ (about.getSiteButton().getName(), "Visit site.test");
    EXPECT_EQ (about.getVideosButton().getName(), "Watch Quick YouTube Tutorials");
    EXPECT_EQ (about.getManualButton().getName(), "User Manual");
    // An About built without links takes WebLinks::configured(), so its site button follows the
    // configured domain rather than the test one.
    EXPECT_EQ (About (rig.getProcessor()).getSiteButton().getName(),
               "Visit " + WebLinks::configured().siteDomain);

    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        about.setSize (size.x, size.y);
        // The buttons are 150 wide and centred: at width 500, left = 250 - 75 = 175.
        const auto left = size.x / 2 - 75;

        EXPECT_EQ (about.getCloseButton().getBounds(), PageFrame::closeButtonBounds (size.x, size.y));
        EXPECT_EQ (about.getTitle().getBounds(), PageFrame::titleBounds (size.x, size.y));
        // The version line spans the full width and the top 150 rows, so it lies under the manual
        // button's top 50 rows (100 to 150).
        EXPECT_EQ (about.getVersionLine().getBounds(), juce::Rectangle<int> (0, 0, size.x, 150));
        // The three buttons sit 75 rows apart, each 50 tall, leaving 25-row gaps.
        EXPECT_EQ (about.getManualButton().getBounds(), juce::Rectangle<int> (left, 100, 150, 50));
        EXPECT_EQ (about.getVideosButton().getBounds(), juce::Rectangle<int> (left, 175, 150, 50));
        EXPECT_EQ (about.getSiteButton().getBounds(), juce::Rectangle<int> (left, 250, 150, 50));
    }
}

TEST (AboutPage, FrameWithoutOutlineAndLogoAndNameInTheirBoxes)
{
    ProcessorRig rig (512);
    About about (rig.getProcessor(), testLinks());

    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        about.setSize (size.x, size.y);
        const auto painted = paintPageOnly (about);
        const auto frame = frameOnly (size.x, size.y, { 400, false, false });

        // Everything but the logo and the name is the frame alone, with no outline.
        const auto logoBox = About::logoBounds (size.x);
        const auto nameBox = About::productNameBounds (size.x);
        // The logo box is 40 by 40, centred horizontally from row 350. At width 500 it starts at x
        // = 230.
        EXPECT_EQ (logoBox, juce::Rectangle<int> (size.x / 2 - 20, 350, 40, 40));
        // The name box starts at row 380, inside the logo box's last 10 rows (380 to 390). That is
        // why the name's own ink is sought below withTrimmedTop (10).
        EXPECT_EQ (nameBox, juce::Rectangle<int> (size.x / 2 - 50, 380, 100, 40));

        // differingArea bounds every pixel where the page and the bare frame differ. All of it
        // must fall inside the logo and name boxes together.
        const auto extra = differingArea (painted, frame);
        EXPECT_TRUE (logoBox.getUnion (nameBox).contains (extra)) << extra.toString();
        EXPECT_FALSE (
            differingArea (painted.getClippedImage (logoBox), frame.getClippedImage (logoBox)).isEmpty());
        // Trimming the top 10 rows keeps the logo's ink in the overlap from satisfying the check
        // for the name.
        EXPECT_FALSE (differingArea (painted.getClippedImage (nameBox.withTrimmedTop (10)),
                                     frame.getClippedImage (nameBox.withTrimmedTop (10)))
                          .isEmpty());
        EXPECT_EQ (painted.getPixelAt (0, 0), frame.getPixelAt (0, 0));
        // The page's corner must match the given colour filled alone on a cleared pixel. So
        // outside the panel the page shows only that fill.
        EXPECT_EQ (painted.getPixelAt (0, 0),
                   renderFills (1, 1, { { { 0, 0, 1, 1 }, juce::Colour (0x7f000000) } }).getPixelAt (0, 0));

        // The logo is stroked in white at alpha 0x4c: no pixel of it is brighter than that over the panel.
        const auto brightest = renderFills (1,
                                            1,
                                            { { { 0, 0, 1, 1 }, juce::Colour (0xff2c3a47) },
                                              { { 0, 0, 1, 1 }, juce::Colour (0x4cffffff) } })
                                   .getPixelAt (0, 0);
        // This counts logo pixels within 1 of the brightest value. A count above zero shows the
        // stroke reaches full strength somewhere and is not only faint edge blending.
        int pixelsAtFullStrength = 0;

        for (int y = logoBox.getY(); y < logoBox.getBottom(); ++y)
            for (int x = logoBox.getX(); x < logoBox.getRight(); ++x)
            {
                const auto pixel = painted.getPixelAt (x, y);
                // The + 1 allows for rounding in the blending.
                EXPECT_LE (pixel.getRed(), brightest.getRed() + 1);
                pixelsAtFullStrength += std::abs (pixel.getRed() - brightest.getRed()) <= 1 ? 1 : 0;
            }

        EXPECT_GT (pixelsAtFullStrength, 0);
    }
}

TEST (ContactPage, TitleFrameAndButtonsFromTopFeedbackBugInquiry)
{
    ProcessorRig rig (512);
    Contact contact (rig.getProcessor(), testLinks());

    EXPECT_EQ (contact.getTitle().getText(), "CONTACT");
    EXPECT_EQ (contact.getFeedbackButton().getName(), "Give feedback");
    EXPECT_EQ (contact.getBugReportButton().getName(), "Report a bug");
    EXPECT_EQ (contact.getInquiryButton().getName(), "Make an inquiry");

    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        contact.setSize (size.x, size.y);
        // The contact buttons are 75 wide, and half of that rounds to 37: at width 500, left =
        // 213.
        const auto left = size.x / 2 - 37;

        EXPECT_EQ (contact.getCloseButton().getBounds(), PageFrame::closeButtonBounds (size.x, size.y));
        EXPECT_EQ (contact.getTitle().getBounds(), PageFrame::titleBounds (size.x, size.y));
        // These buttons are 100 rows apart, at 75, 175 and 275.
        EXPECT_EQ (contact.getFeedbackButton().getBounds(), juce::Rectangle<int> (left, 75, 75, 50));
        EXPECT_EQ (contact.getBugReportButton().getBounds(), juce::Rectangle<int> (left, 175, 75, 50));
        EXPECT_EQ (contact.getInquiryButton().getBounds(), juce::Rectangle<int> (left, 275, 75, 50));
        // describeDifferences returns an empty string only when the two images match. So the
        // contact page paints exactly its frame, in the style with the second flag true.
        EXPECT_EQ (
            describeDifferences (paintPageOnly (contact), frameOnly (size.x, size.y, { 400, true, false })),
            "");
    }
}

TEST (LinkButtons, IconHalfTransparentUntilTheMouseIsOver)
{
    ProcessorRig rig (512);
    Contact contact (rig.getProcessor(), testLinks());

    for (auto* button :
         { &contact.getFeedbackButton(), &contact.getBugReportButton(), &contact.getInquiryButton() })
    {
        // The pages hand out plain buttons, and the cast checks that they are DrawableButtons.
        auto* drawable = dynamic_cast<juce::DrawableButton*> (button);
        ASSERT_NE (drawable, nullptr);
        EXPECT_EQ (drawable->getStyle(), juce::DrawableButton::ImageAboveTextLabel);

        auto* normal = dynamic_cast<juce::DrawablePath*> (drawable->getNormalImage());
        auto* over = dynamic_cast<juce::DrawablePath*> (drawable->getOverImage());
        ASSERT_NE (normal, nullptr);
        ASSERT_NE (over, nullptr);
        // The normal and mouse-over images share one colour and differ only in the alpha byte
        // (0x7f against 0xff).
        EXPECT_EQ (normal->getFill().colour, juce::Colour (0x7fd2dae2));
        EXPECT_EQ (over->getFill().colour, juce::Colour (0xffd2dae2));
    }
}

//==============================================================================
TEST (PageLinks, EachButtonOpensItsAddressThroughTheDesktop)
{
    // The recorder is created before the pages, so it is in place for every click in this test.
    RecordingOpener opener;
    ProcessorRig rig (512);
    const auto links = testLinks();

    About about (rig.getProcessor(), links);
    {
        ShownPage shown (about);
        // clickOn acts through the real window, so clicking has to wait until the window is ready.
        ASSERT_TRUE (shown.window->isReady());

        for (auto* button : { &about.getManualButton(), &about.getVideosButton(), &about.getSiteButton() })
            ASSERT_TRUE (clickOn (*button));

        // The count adds up across both pages, which is why it is 3 here and 6 after the contact
        // page.
        ASSERT_TRUE (opener.waitForCalls (3));
    }

    Contact contact (rig.getProcessor(), links);
    {
        ShownPage shown (contact);
        ASSERT_TRUE (shown.window->isReady());

        for (auto* button :
             { &contact.getFeedbackButton(), &contact.getBugReportButton(), &contact.getInquiryButton() })
            ASSERT_TRUE (clickOn (*button));

        ASSERT_TRUE (opener.waitForCalls (6));
    }

    // The openers run as processes of their own, so they may finish in any order.
    auto calls = opener.getCalls();
    // Both lists are sorted the same way, so the order in which the opener processes finished
    // makes no difference.
    calls.sort (false);
    juce::StringArray expected{ links.manual,       links.videos,        links.site,
                                links.feedbackForm, links.bugReportForm, links.inquiryForm };
    expected.sort (false);
    EXPECT_EQ (calls, expected);
}

TEST (PageLinks, EmptyAddressOpensNothing)
{
    RecordingOpener opener;
    ProcessorRig rig (512);

    auto links = testLinks();
    // The site and inquiry addresses are emptied, so one button on each page has nothing to open.
    links.site = {};
    links.inquiryForm = {};
    About about (rig.getProcessor(), links);
    Contact contact (rig.getProcessor(), links);

    {
        ShownPage shown (about);
        ASSERT_TRUE (shown.window->isReady());
        ASSERT_TRUE (clickOn (about.getSiteButton()));
        // Running the message loop for 500 ms gives any asynchronous opening time to be recorded
        // before the count is checked.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        EXPECT_EQ (opener.getCalls().size(), 0);

        // The stand-in is in place: the next button with an address is recorded.
        ASSERT_TRUE (clickOn (about.getVideosButton()));
        ASSERT_TRUE (opener.waitForCalls (1));
    }
    {
        ShownPage shown (contact);
        ASSERT_TRUE (shown.window->isReady());
        ASSERT_TRUE (clickOn (contact.getInquiryButton()));
        // The loop runs while the window is still shown, so a late call from the inquiry button
        // would show up in the final check.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    }

    // Across both pages only the videos address was opened.
    EXPECT_EQ (opener.getCalls(), juce::StringArray (links.videos));
}

TEST (PageLinks, CloseButtonHidesThePage)
{
    ProcessorRig rig (512);
    About about (rig.getProcessor(), testLinks());
    Contact contact (rig.getProcessor(), testLinks());

    // A list of Component pointers is needed because About and Contact are different types.
    for (auto* page : std::initializer_list<juce::Component*>{ &about, &contact })
    {
        SCOPED_TRACE (page == &about ? "about" : "contact");
        // The page lives inside a parent, which the window shows, so hiding the page leaves a
        // window in place.
        juce::Component parent;
        parent.setSize (500, 600);
        parent.addAndMakeVisible (*page);
        ShownPage shown (parent);
        // The page is sized only after ShownPage has given the parent its 500 by 600 size.
        page->setBounds (parent.getLocalBounds());
        ASSERT_TRUE (shown.window->isReady());

        auto& close = page == &about ? about.getCloseButton() : contact.getCloseButton();
        ASSERT_TRUE (clickOn (close));
        // The test waits instead of checking at once, because the page may hide after the click
        // returns.
        EXPECT_TRUE (waitUntil ([page] { return !page->isVisible(); }));
        // The page is detached before the parent, declared in this loop, is destroyed.
        parent.removeChildComponent (page);
    }
}

//==============================================================================
TEST (BugReport, CopiesTheWholeStateAsIndentedXmlForOtherApplications)
{
    RecordingOpener opener;
    ProcessorRig rig (512);
    auto& processor = rig.getProcessor();
    // A loaded file and non-default parameters give the state content, so the round trip below
    // compares more than defaults.
    rig.load (makeScenarioFile());
    ProcessorRig::setParameter (*processor.state.sliceBank, 0.0f);
    ProcessorRig::setParameter (*processor.state.sliceSize, 2.0f);
    ProcessorRig::setSwitch (*processor.state.useChannelSum, true);

    // Both rounds share one recorder, so the form opened in the first round is still counted in
    // the second.
    for (const auto withForm : { true, false })
    {
        SCOPED_TRACE (withForm ? "with a form address" : "without a form address");
        auto links = testLinks();

        if (!withForm)
            links.bugReportForm = {};

        // Unrelated text goes on the clipboard before the click, so the read cannot pass on an
        // earlier round's contents.
        juce::SystemClipboard::copyTextToClipboard ("something else");
        Contact contact (processor, links);
        ShownPage shown (contact);
        ASSERT_TRUE (shown.window->isReady());
        ASSERT_TRUE (clickOn (contact.getBugReportButton()));

        // The text is read by another X client, not through this process's clipboard.
        const auto text = readClipboardFromOtherClient();
        ASSERT_TRUE (text.startsWith ("<Quindle ")) << text;
        EXPECT_TRUE (text.endsWith ("\n"));
        // Together with the check above, this requires exactly one final new-line.
        EXPECT_FALSE (text.endsWith ("\n\n"));
        EXPECT_FALSE (text.contains ("<?xml"));
        EXPECT_FALSE (text.contains ("\r"));

        // Indented: the attributes wrap onto lines of their own that start with spaces.
        juce::StringArray lines;
        lines.addLines (text.trimEnd());
        ASSERT_GT (lines.size(), 2);
        EXPECT_TRUE (lines[1].startsWith ("  "));
        EXPECT_TRUE (lines[1].trimStart().startsWith ("version=") || lines[1].trimStart().contains ("="));

        // It parses back to the very state, and a fresh processor restored from it saves the same.
        const auto parsed = juce::parseXML (text);
        ASSERT_NE (parsed, nullptr);
        // Passing false to isEquivalentTo makes the attribute order count as well.
        EXPECT_TRUE (parsed->isEquivalentTo (
            std::make_unique<juce::XmlElement> (processor.state.createStateXml()).get(), false));

        // A fresh rig restores the parsed XML, and its saved state must equal the original's.
        ProcessorRig other (512);
        other.getProcessor().state.loadStateXml (parsed.get());
        const auto restored = other.getProcessor().state.createStateXml();
        const auto original = processor.state.createStateXml();
        EXPECT_TRUE (restored.isEquivalentTo (&original, false));
        // The MIDI data attribute is not empty, so the loaded file survived the copy.
        EXPECT_TRUE (restored.getStringAttribute ("midiBinaryDataString").isNotEmpty());

        // Running the loop for 300 ms lets any opener started in this round be recorded before the
        // calls are counted.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        // The form opens once, in the first round; without an address nothing more is opened.
        EXPECT_EQ (opener.getCalls().joinIntoString ("|"), testLinks().bugReportForm);
    }
}

/** The state as the bug report must copy it: indented XML, attributes wrapped at 60 characters, a
    final new-line, no XML header, UTF-8. */
std::string indentedStateText (QuindleProcessor& processor)
{
    // No XML header, wrapping at 60, UTF-8 and "\n" new-lines: the bug report's text must be
    // written in exactly this format.
    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = false;
    format.lineWrapLength = 60;
    format.customEncoding = "UTF-8";
    format.newLineChars = "\n";
    juce::MemoryOutputStream stream;
    processor.state.createStateXml().writeTo (stream, format);
    // The string is built from the raw bytes with their length, so the comparison is byte for byte
    // with no re-encoding.
    return { static_cast<const char*> (stream.getData()), stream.getDataSize() };
}

TEST (BugReport, AStateOverAMegabyteReachesOtherClientsWholeAndASecondCopyReplacesIt)
{
    RecordingOpener opener;
    ProcessorRig rig (512);
    auto& processor = rig.getProcessor();
    Contact contact (processor, testLinks());
    ShownPage shown (contact);
    ASSERT_TRUE (shown.window->isReady());

    // atLeast is the smallest size in bytes the expected text must reach for the case to test what
    // it claims.
    struct Case
    {
        const char* name;
        juce::MidiFile file;
        std::size_t atLeast;
    };

    // The framework's own clipboard gave other programs nothing from 1,000,000 bytes on.
    const Case cases[] = { { "a large file", makeDenseFile (800), 1000000 },
                           { "a small file", makeScenarioFile(), 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.load (c.file);
        // The expected text is made after loading, from the state the click will copy.
        const auto expected = indentedStateText (processor);
        // This makes sure the large case really passes a megabyte before the clipboard is tested
        // with it.
        ASSERT_GE (expected.size(), c.atLeast);

        ASSERT_TRUE (clickOn (contact.getBugReportButton()));
        // xclip in another process reads the clipboard selection. The result is empty if nothing
        // could be pasted.
        const auto pasted = pasteWithXclip ({ "-selection", "clipboard" });
        ASSERT_TRUE (pasted.has_value());
        EXPECT_EQ (pasted->size(), expected.size());
        // The sizes are checked first, so a length mismatch gives a clearer failure than the
        // comparison of contents.
        EXPECT_TRUE (*pasted == expected);
        // A successful copy shows no failure dialog.
        EXPECT_EQ (contact.getCopyFailedDialog(), nullptr);
    }

    // Each of the two clicks opens the bug report form once.
    EXPECT_TRUE (opener.waitForCalls (2));
}

TEST (BugReport, WhenTheClipboardCannotBeTakenThePageSaysSoAndTheClipboardKeepsItsText)
{
    RecordingOpener opener;
    ProcessorRig rig (512);
    Contact contact (rig.getProcessor(), testLinks());
    ShownPage shown (contact);
    ASSERT_TRUE (shown.window->isReady());

    juce::SystemClipboard::copyTextToClipboard ("something else");
    // DISPLAY is saved before it is unset below, so it can be handed on to xdotool.
    const juce::String display (std::getenv ("DISPLAY"));
    // A point of the page's panel below the dialog's panel and away from the buttons.
    const auto below = contact.getScreenBounds().getTopLeft() + juce::Point<int> (30, 380);
    // A one-pixel screen grab at that point shows what is really on the display.
    const auto screenAtPoint = [below] { return grabScreen ({ below.x, below.y, 1, 1 }).getPixelAt (0, 0); };
    const juce::Colour panel (0xff2c3a47);
    // This is the panel as it should look under the dialog's darkening: the fill composited over
    // the panel colour.
    const auto panelUnderDialog =
        renderFills (1, 1, { { { 0, 0, 1, 1 }, panel }, { { 0, 0, 1, 1 }, juce::Colour (0x7f000000) } })
            .getPixelAt (0, 0);
    // The test waits until the panel really shows at the point, so a darker pixel later cannot be
    // a window that has not yet drawn.
    ASSERT_TRUE (waitUntil ([&] { return sameColour (screenAtPoint(), panel); }))
        << screenAtPoint().toDisplayString (false);

    {
        // The page's clipboard finds no display; the click comes from a client that has one.
        ScopedEnvironmentVariable noDisplay ("DISPLAY", nullptr);
        // The screen position is taken from the component, which needs no display.
        const auto button = contact.getBugReportButton().getScreenBounds().getCentre();
        juce::ChildProcess xdotool;
        // Through env, xdotool gets the saved display although this process no longer has one.
        // Moving first to 0, 0 makes the pointer arrive at the button from elsewhere, even if it
        // already rested there.
        ASSERT_TRUE (xdotool.start (juce::StringArray{ "env",
                                                       "DISPLAY=" + display,
                                                       "xdotool",
                                                       "mousemove",
                                                       "0",
                                                       "0",
                                                       "mousemove",
                                                       juce::String (button.x),
                                                       juce::String (button.y),
                                                       "click",
                                                       "1" },
                                    0));
        // The test waits up to 10 seconds for the failed copy to make the page's dialog.
        ASSERT_TRUE (waitUntil ([&] { return contact.getCopyFailedDialog() != nullptr; }, 10000));
        // The xdotool process is reaped before DISPLAY comes back at the end of this scope.
        xdotool.waitForProcessToFinish (10000);
    }

    auto* dialog = contact.getCopyFailedDialog();
    ASSERT_TRUE (waitUntil ([dialog] { return dialog->isShowing(); }));
    // The dialog covers the whole page.
    EXPECT_EQ (dialog->getBounds(), contact.getLocalBounds());

    const auto labels = childrenOfType<juce::Label> (*dialog);
    // There must be exactly two labels, the title and the message, in that order.
    ASSERT_EQ (labels.size(), 2u);
    EXPECT_EQ (labels[0]->getText(), "Report a bug");
    EXPECT_EQ (
        labels[1]->getText(),
        "The plug-in's state could not be copied to the clipboard. No X display is set (DISPLAY is empty).");

    // The dialog's darkening lies over the page on the screen.
    EXPECT_TRUE (waitUntil ([&] { return sameColour (screenAtPoint(), panelUnderDialog); }))
        << screenAtPoint().toDisplayString (false);

    // The clipboard keeps what it held, and the form still opens for a report by hand.
    EXPECT_EQ (readClipboardFromOtherClient(), "something else");
    EXPECT_TRUE (opener.waitForCalls (1));
    EXPECT_EQ (opener.getCalls(), juce::StringArray (testLinks().bugReportForm));

    // "ok" closes the dialog; the page stays.
    const auto buttons = childrenOfType<juce::TextButton> (*dialog);
    // The dialog may hold hidden buttons, so the first visible one is taken as "ok".
    const auto ok = std::find_if (buttons.begin(), buttons.end(), [] (auto* b) { return b->isVisible(); });
    ASSERT_NE (ok, buttons.end());
    EXPECT_EQ ((*ok)->getButtonText(), "ok");
    ASSERT_TRUE (clickOn (**ok));
    EXPECT_TRUE (waitUntil ([dialog] { return !dialog->isVisible(); }));
    // Closing the dialog leaves the contact page shown.
    EXPECT_TRUE (contact.isShowing());
}
} // namespace bf::test
