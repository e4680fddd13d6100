#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A row of star buttons that sets a rating from 1 to the number of stars. Star i (from 0) is lit
    when i is below the rating; while the mouse is over a star, that star and every star left of it
    light up as a preview, and the stored rating shows again when the mouse leaves. The stars are
    squares side by side from the left; the component draws nothing itself. */
class RatingComponent final : public juce::Component, private juce::Button::Listener
{
public:
    /** numStars stars, the rating starting at the highest. */
    explicit RatingComponent (int numStars = 5);
    ~RatingComponent() override;

    int getRating() const noexcept { return rating; }
    /** A rating below 1 or above the number of stars is stored as 1. */
    void setRating (int newRating);

    int getNumStars() const noexcept { return starButtons.size(); }
    juce::DrawableButton& getStar (int index) const { return *starButtons.getUnchecked (index); }
    /** True when the star shows its lit image. */
    bool isStarLit (int index) const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void showLit (int numLit);

    juce::OwnedArray<juce::DrawableButton> starButtons;
    int rating = 1;
    juce::DrawablePath unlitStar;
    juce::DrawablePath litStar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RatingComponent)
};
