#pragma once

#include "editor/look/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace bf
{
/** The label of every section title and caption of the window: small whitesmoke text at 70 %
    opacity, not editable. The look-and-feel draws it at its own text size. */
class SectionLabel : public juce::Label
{
public:
    /** Titles pass Justification::centredLeft, the captions of the value boxes centred. */
    SectionLabel (const juce::String& text, juce::Justification justificationToUse);

    /** Whitesmoke with alpha 0xb3. */
    static constexpr juce::uint32 kTextColour = palette::captionText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SectionLabel)
};
} // namespace bf
