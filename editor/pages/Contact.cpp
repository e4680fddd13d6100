/*
 * Builds the contact page on LinkPage: three form links, of which the bug-report one first copies
 * the processor's state, written as XML text, to the clipboard. LinkPage calls linkClicked before
 * it opens the address, so the copy comes before the form opens. A failed copy creates a full-page
 * alert dialog, and resized keeps that dialog covering the page.
 */
#include "editor/pages/Contact.h"

#include "core/processor/QuindleProcessor.h"
#include "editor/look/IconPaths.h"
#include "editor/pages/PageFrame.h"

namespace bf
{
namespace
{
constexpr int kLinkWidth = 75;
constexpr int kLinkHeight = 50;

/** The state as "Report a bug" copies it: indented XML, attributes wrapped at 60 characters, a
    new-line at the end, no XML header, UTF-8. */
std::string writeStateText (const juce::XmlElement& stateXml)
{
    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = false;
    format.lineWrapLength = 60;
    format.customEncoding = "UTF-8";
    format.newLineChars = "\n";

    juce::MemoryOutputStream stream (2048);
    stateXml.writeTo (stream, format);
    // The stream's bytes become the string directly, with the stream's size as the length, so no
    // terminating zero is needed.
    return { static_cast<const char*> (stream.getData()), stream.getDataSize() };
}
} // namespace

Contact::Contact (QuindleProcessor& processorToReport, const WebLinks& links)
    : LinkPage ("CONTACT", kLinkWidth, kLinkHeight)
    , processor (&processorToReport)
{
    feedbackButton = &addLink ("Give feedback", createContactIconPath(), links.feedbackForm, 100);
    bugReportButton = &addLink ("Report a bug", createBugIconPath(), links.bugReportForm, 200);
    inquiryButton = &addLink ("Make an inquiry", createFeedbackIconPath(), links.inquiryForm, 300);
}

Contact::~Contact() = default;

void Contact::paint (juce::Graphics& g)
{
    PageFrame::paint (g, getLocalBounds(), { PageFrame::kFixedPanelHeight, true, false });
}

void Contact::resized()
{
    LinkPage::resized();

    if (copyFailedDialog != nullptr)
        copyFailedDialog->setBounds (getLocalBounds());
}

void Contact::linkClicked (juce::Button& button)
{
    // Only the bug-report link copies; the other two only open their forms.
    if (&button == bugReportButton)
        copyStateToClipboard();
}

void Contact::copyStateToClipboard()
{
    const auto result = clipboard.copyText (writeStateText (processor->createStateXml()));

    if (result.failed())
    {
        // A dialog over the whole page, with the reason; OK closes it and the page stays.
        copyFailedDialog = std::make_unique<AlertComponent> (
            [] (AlertComponent*) {},
            "Report a bug",
            "The plug-in's state could not be copied to the clipboard. " + result.getErrorMessage(),
            false,
            juce::String(),
            "ok",
            juce::String());
        addChildComponent (*copyFailedDialog);
        copyFailedDialog->setBounds (getLocalBounds());
        copyFailedDialog->show();
    }
}
} // namespace bf
