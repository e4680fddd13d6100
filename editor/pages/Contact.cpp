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
} // namespace

Contact::Contact (QuindleProcessor& processorToReport, const WebLinks& links)
    : LinkPage ("CONTACT", kLinkWidth, kLinkHeight)
    , processor (&processorToReport)
{
    feedbackButton = &addLink ("Give feedback", createContactIconPath(), links.feedbackForm, 100);
    bugReportButton = &addLink ("Report a bug", createBugIconPath(), links.bugReportForm, 200);
    inquiryButton = &addLink ("Make an inquiry", createFeedbackIconPath(), links.inquiryForm, 300);
}

void Contact::paint (juce::Graphics& g)
{
    PageFrame::paint (g, getLocalBounds(), { PageFrame::kFixedPanelHeight, true, false });
}

void Contact::linkClicked (juce::Button& button)
{
    if (&button == bugReportButton)
        copyStateToClipboard();
}

void Contact::copyStateToClipboard()
{
    const auto stateXml = processor->createStateXml();

    juce::XmlElement::TextFormat format;
    format.addDefaultHeader = false;
    format.lineWrapLength = 60;
    format.customEncoding = "UTF-8";
    format.newLineChars = "\n";

    juce::MemoryOutputStream stream (2048);
    stateXml.writeTo (stream, format);
    juce::SystemClipboard::copyTextToClipboard (stream.toUTF8());
}
} // namespace bf
