#pragma once

#include "editor/pages/LinkPage.h"
#include "editor/pages/WebLinks.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
class QuindleProcessor;

/** The contact page, laid over the whole editor: three buttons that open the feedback, bug-report
    and inquiry forms. "Report a bug" first copies the plug-in's whole state to the clipboard as
    indented XML, so that the user can paste it into the report. Its close button hides it. */
class Contact final : public LinkPage
{
public:
    explicit Contact (QuindleProcessor& processor, const WebLinks& links = WebLinks::configured());

    void paint (juce::Graphics&) override;

    juce::Button& getFeedbackButton() noexcept { return *feedbackButton; }
    juce::Button& getBugReportButton() noexcept { return *bugReportButton; }
    juce::Button& getInquiryButton() noexcept { return *inquiryButton; }

private:
    /** "Report a bug" copies the state to the clipboard before its form opens, whether or not
        there is a form to paste it into. */
    void linkClicked (juce::Button&) override;
    void copyStateToClipboard();

    QuindleProcessor* processor;
    juce::Button* feedbackButton = nullptr;
    juce::Button* bugReportButton = nullptr;
    juce::Button* inquiryButton = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Contact)
};
} // namespace bf
