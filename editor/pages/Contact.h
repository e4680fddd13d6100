#pragma once

#include "editor/pages/WebLinks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace bf
{
class QuindleProcessor;

/** The contact page, laid over the whole editor: three buttons that open the feedback, bug-report
    and inquiry forms. "Report a bug" first copies the plug-in's whole state to the clipboard as
    indented XML, so that the user can paste it into the report. Its close button hides it. */
class Contact final : public juce::Component, private juce::Button::Listener
{
public:
    explicit Contact (QuindleProcessor& processor, const WebLinks& links = WebLinks::configured());
    ~Contact() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getTitle() noexcept { return title; }
    juce::Button& getFeedbackButton() noexcept { return *feedbackButton; }
    juce::Button& getBugReportButton() noexcept { return *bugReportButton; }
    juce::Button& getInquiryButton() noexcept { return *inquiryButton; }
    juce::Button& getCloseButton() noexcept { return *closeButton; }

private:
    void buttonClicked (juce::Button*) override;
    void copyStateToClipboard();

    juce::Label title;
    juce::URL feedbackUrl;
    juce::URL bugReportUrl;
    juce::URL inquiryUrl;
    std::unique_ptr<juce::DrawableButton> feedbackButton;
    std::unique_ptr<juce::DrawableButton> bugReportButton;
    std::unique_ptr<juce::DrawableButton> inquiryButton;
    std::unique_ptr<juce::Button> closeButton;
    QuindleProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Contact)
};
} // namespace bf
