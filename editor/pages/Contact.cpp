#include "editor/pages/Contact.h"

#include "core/processor/QuindleProcessor.h"
#include "editor/look/IconButton.h"
#include "editor/look/IconPaths.h"
#include "editor/pages/LinkButton.h"
#include "editor/pages/PageFrame.h"

namespace bf
{
namespace
{
constexpr int kLinkWidth = 75;
constexpr int kLinkHeight = 50;

juce::Rectangle<int> linkBounds (int pageWidth, int centreY)
{
    return { pageWidth / 2 - kLinkWidth / 2, centreY - kLinkHeight / 2, kLinkWidth, kLinkHeight };
}
} // namespace

Contact::Contact (QuindleProcessor& processorToReport, const WebLinks& links)
    : feedbackUrl (links.feedbackForm)
    , bugReportUrl (links.bugReportForm)
    , inquiryUrl (links.inquiryForm)
    , processor (&processorToReport)
{
    closeButton = createIconButton (createCloseIconPath());
    addAndMakeVisible (*closeButton);

    title.setText ("CONTACT", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);

    feedbackButton = createLinkButton ("Give feedback", createContactIconPath());
    bugReportButton = createLinkButton ("Report a bug", createBugIconPath());
    inquiryButton = createLinkButton ("Make an inquiry", createFeedbackIconPath());

    for (auto* child : std::initializer_list<juce::Component*>{
             &title, feedbackButton.get(), bugReportButton.get(), inquiryButton.get() })
        addAndMakeVisible (child);

    for (auto* button : std::initializer_list<juce::Button*>{
             feedbackButton.get(), bugReportButton.get(), inquiryButton.get(), closeButton.get() })
        button->addListener (this);

    closeButton->toFront (true);
}

Contact::~Contact()
{
    for (auto* button : std::initializer_list<juce::Button*>{
             feedbackButton.get(), bugReportButton.get(), inquiryButton.get(), closeButton.get() })
        button->removeListener (this);
}

void Contact::paint (juce::Graphics& g)
{
    PageFrame::paint (g, getLocalBounds(), { PageFrame::kFixedPanelHeight, true, false });
}

void Contact::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    closeButton->setBounds (PageFrame::closeButtonBounds (width, height));
    title.setBounds (PageFrame::titleBounds (width, height));

    feedbackButton->setBounds (linkBounds (width, 100));
    bugReportButton->setBounds (linkBounds (width, 200));
    inquiryButton->setBounds (linkBounds (width, 300));
}

void Contact::buttonClicked (juce::Button* button)
{
    if (button == feedbackButton.get())
    {
        openWebLink (feedbackUrl);
    }
    else if (button == bugReportButton.get())
    {
        // The state goes to the clipboard whether or not there is a form to paste it into.
        copyStateToClipboard();
        openWebLink (bugReportUrl);
    }
    else if (button == inquiryButton.get())
    {
        openWebLink (inquiryUrl);
    }
    else if (button == closeButton.get())
    {
        setVisible (false);
    }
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
