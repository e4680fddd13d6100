#pragma once

#include "editor/look/LookAndFeel_BF.h"
#include "editor/pages/RatingComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** A feedback form with a star rating: "Name/Email" and an editable line under it, "Rating" and the
    stars, "Comment" and an editable field under it, and "Cancel" and "Submit" at the bottom right.
    Either button only hides the form; it sends nothing. The form draws in a look-and-feel of its
    own, given the plug-in's colours on every paint. */
class FeedbackComponent final : public juce::Component, private juce::Button::Listener
{
public:
    FeedbackComponent();
    ~FeedbackComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getTitle() noexcept { return title; }
    juce::Label& getFormLabel (int index) noexcept;
    juce::TextButton& getRightButton() noexcept { return rightButton; }
    juce::TextButton& getLeftButton() noexcept { return leftButton; }
    RatingComponent& getRating() noexcept { return rating; }

private:
    void buttonClicked (juce::Button*) override;

    LookAndFeel_BF lookAndFeel;
    juce::Label title;
    juce::Label nameCaption;
    juce::Label nameField;
    juce::Label ratingCaption;
    juce::Label commentCaption;
    juce::Label commentField;
    juce::TextButton rightButton;
    juce::TextButton leftButton;
    RatingComponent rating;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeedbackComponent)
};
} // namespace bf
