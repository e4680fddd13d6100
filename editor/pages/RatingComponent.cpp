/*
 * Builds a row of star buttons that show a rating. setRating keeps the chosen count and lights
 * that many stars from the left. Hovering over or pressing a star previews the count up to it, and
 * returning to normal restores the kept rating. The stars share two drawables, lit and unlit, and
 * isStarLit reads a star's state back from its image's fill.
 */
#include "editor/pages/RatingComponent.h"

#include "editor/look/Palette.h"

namespace
{
/** A five-pointed star in a 24-unit box. */
juce::Path makeStarPath()
{
    juce::Path star;
    star.addStar ({ 12.0f, 12.5f }, 5, 4.5f, 11.0f);
    return star;
}
} // namespace

RatingComponent::RatingComponent (int numStars)
{
    const auto star = makeStarPath();
    unlitStar.setPath (star);
    unlitStar.setFill (juce::Colour (bf::palette::widgetBackground));
    unlitStar.setStrokeFill (juce::Colour (bf::palette::dimForeground));
    unlitStar.setStrokeType (juce::PathStrokeType (1.0f));
    litStar.setPath (star);
    litStar.setFill (juce::Colour (bf::palette::foreground));

    for (int i = 0; i < numStars; ++i)
    {
        auto* button = starButtons.add (std::make_unique<juce::DrawableButton> (
            "Star " + juce::String (i + 1), juce::DrawableButton::ImageFitted));
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // Starts with every star lit.
    setRating (numStars);
}

RatingComponent::~RatingComponent()
{
    for (auto* button : starButtons)
        button->removeListener (this);
}

void RatingComponent::setRating (int newRating)
{
    // Out-of-range values, including 0 and the 0 that an unknown button gives, fall back to one
    // star.
    if (newRating < 1 || newRating > starButtons.size())
        newRating = 1;

    showLit (newRating);
    rating = newRating;
}

bool RatingComponent::isStarLit (int index) const
{
    const auto* image = dynamic_cast<const juce::DrawablePath*> (getStar (index).getNormalImage());
    return image != nullptr && image->getFill() == litStar.getFill();
}

void RatingComponent::paint (juce::Graphics&) {}

void RatingComponent::resized()
{
    if (starButtons.isEmpty())
        return;

    // Stars are square, each an equal share of the width: 200 pixels for five stars makes 40 × 40
    // squares.
    const auto side = getWidth() / starButtons.size();

    for (int i = 0; i < starButtons.size(); ++i)
        starButtons.getUnchecked (i)->setBounds (i * side, 0, side, side);
}

void RatingComponent::buttonClicked (juce::Button* button)
{
    setRating (starButtons.indexOf (dynamic_cast<juce::DrawableButton*> (button)) + 1);
}

void RatingComponent::buttonStateChanged (juce::Button* button)
{
    if (button->getState() == juce::Button::buttonNormal)
    {
        setRating (rating);
        return;
    }

    // Preview only: the kept rating is left unchanged.
    showLit (starButtons.indexOf (dynamic_cast<juce::DrawableButton*> (button)) + 1);
}

void RatingComponent::showLit (int numLit)
{
    for (int i = 0; i < starButtons.size(); ++i)
        starButtons.getUnchecked (i)->setImages (i < numLit ? &litStar : &unlitStar);
}
