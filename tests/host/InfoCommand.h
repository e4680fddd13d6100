#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** `quindle_host info <plugin>...`: loads each plug-in file, prints what it presents (name,
    vendor, category, instrument flag, MIDI in and out, channels, IDs) and processes a few
    blocks with incoming notes. Returns 0 when every plug-in loaded and processed, 1 otherwise. */
int runInfoCommand (const juce::StringArray& args);

} // namespace bf::host
