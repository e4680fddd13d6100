/*
 * Builds a feedback form: captions and editable fields stacked at fixed heights down the centre, a
 * star rating among them, and two buttons in the bottom-right band. The constructor makes the
 * parts and resized places them. paint draws the background and frame, installs the form's own
 * look-and-feel, and reapplies the plug-in colour scheme on each paint. Both buttons report to
 * buttonClicked, which only hides the form.
 */
#include "editor/pages/FeedbackComponent.h"

#include "editor/look/Palette.h"
#include "editor/look/PluginColourScheme.h"

namespace bf
{
namespace
{
constexpr int kLabelWidth = 300;
constexpr int kButtonCell = 120;
} // namespace

FeedbackComponent::FeedbackComponent()
    : rightButton ("Submit")
    , leftButton ("Cancel")
    , rating (5)
{
    nameCaption.setText ("Name/Email", juce::dontSendNotification);
    ratingCaption.setText ("Rating", juce::dontSendNotification);
    commentCaption.setText ("Comment", juce::dontSendNotification);

    for (auto* field : { &nameField, &commentField })
    {
        // Editable on a single click and on a double click; losing focus keeps what was typed.
        field->setEditable (true, true, false);
        field->setColour (juce::Label::backgroundColourId, juce::Colour (palette::widgetBackground));
    }

    commentField.setJustificationType (juce::Justification::topLeft);

    for (auto* label : { &nameCaption, &nameField, &ratingCaption, &commentCaption, &commentField })
    {
        // The comment field keeps the top-left justification set above.
        if (label != &commentField)
            label->setJustificationType (juce::Justification::centred);

        addAndMakeVisible (label);
    }

    // The title stays hidden until resized sets its text and shows it.
    addChildComponent (title);
    addAndMakeVisible (rating);

    for (auto* button : { &rightButton, &leftButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

FeedbackComponent::~FeedbackComponent()
{
    rightButton.removeListener (this);
    leftButton.removeListener (this);
    // The look-and-feel member is destroyed with this component, so the component must stop
    // referring to it first.
    setLookAndFeel (nullptr);
}

juce::Label& FeedbackComponent::getFormLabel (int index) noexcept
{
    juce::Label* const labels[] = {
        &nameCaption, &nameField, &ratingCaption, &commentCaption, &commentField
    };
    // Indices are clamped to 0..4: -1 gives the name caption, 7 the comment field.
    return *labels[juce::jlimit (0, 4, index)];
}

void FeedbackComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::feedbackBackground));
    g.setColour (juce::Colour (palette::frameLine));
    g.drawRect (getLocalBounds(), 1);

    // Installed on the first paint rather than in the constructor; later paints only refresh the
    // colour scheme.
    if (&getLookAndFeel() != &lookAndFeel)
        setLookAndFeel (&lookAndFeel);

    lookAndFeel.setColourScheme (getPluginColourScheme());
}

void FeedbackComponent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto centreX = width / 2;

    title.setBounds (5, 5, juce::jmax (0, width - 10), juce::jmax (0, juce::jmin (height, 40) - 10));
    title.setText ("FEEDBACK", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    title.setVisible (true);

    const auto centred = [centreX] (int w, int h, int centreY) {
        return juce::Rectangle<int> (w, h).withCentre ({ centreX, centreY });
    };

    nameCaption.setBounds (centred (kLabelWidth, 30, 100));
    nameField.setBounds (centred (kLabelWidth, 30, 150));
    ratingCaption.setBounds (centred (kLabelWidth, 30, 200));
    rating.setBounds (centred (200, 40, 250));
    commentCaption.setBounds (centred (kLabelWidth, 30, 300));
    commentField.setBounds (centred (kLabelWidth, 80, 375));

    // The buttons share the bottom band, in cells of at most 120 pixels taken from the right.
    const auto bandHeight = juce::jmin (height, 40);
    const auto bandWidth = juce::jmax (0, width - 20);
    const auto rightCell = juce::jmin (bandWidth, kButtonCell);
    const auto leftCell = juce::jmin (bandWidth - rightCell, kButtonCell);
    const auto y = height - bandHeight + 10;
    const auto buttonHeight = juce::jmax (0, bandHeight - 20);

    // For a 400 × 500 form: the band is 380 wide, both cells are 120, y is 470 and the height is
    // 20, so Submit is at x 272 and Cancel at x 152, each 116 wide with 2 pixels kept on each
    // side.
    rightButton.setBounds (10 + bandWidth - rightCell + 2, y, juce::jmax (0, rightCell - 4), buttonHeight);
    leftButton.setBounds (
        10 + bandWidth - rightCell - leftCell + 2, y, juce::jmax (0, leftCell - 4), buttonHeight);
}

void FeedbackComponent::buttonClicked (juce::Button* button)
{
    if (button == &rightButton || button == &leftButton)
        setVisible (false);
}
} // namespace bf
