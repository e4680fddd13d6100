/*
 * Sets up a caption label with an 8-pixel font, the given text and justification, and the caption
 * colour, setting the text without notification.
 */
#include "editor/widgets/SectionLabel.h"

namespace bf
{
SectionLabel::SectionLabel (const juce::String& text, juce::Justification justificationToUse)
    : juce::Label (juce::String(), juce::String())
{
    juce::Font captionFont;
    captionFont.setHeight (8.0f);
    setFont (captionFont);
    setText (text, juce::dontSendNotification);
    setJustificationType (justificationToUse);
    setColour (juce::Label::textColourId, juce::Colour (kTextColour));
}
} // namespace bf
