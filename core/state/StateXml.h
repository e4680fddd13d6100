#pragma once

#include "core/state/DecimalText.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace bf
{

/** An integer attribute read the way the framework reads one (leading blanks skipped, an optional
    '-', then digits, the value wrapping modulo 2^32), without its overflow on the lowest value;
    fallback when the attribute is absent. */
int readIntAttribute (const juce::XmlElement& xml, const juce::String& name, int fallback);

} // namespace bf
