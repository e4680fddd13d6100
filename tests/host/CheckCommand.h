#pragma once

#include <juce_core/juce_core.h>

namespace bf::host
{

/** `quindle_host check --vst3 <bundle> --vst2 <library>`: loads the deliverables and runs every
    row of the check table, printing a line per check and a final "N passed, N failed" line.
    Returns 0 when every check passed. */
int runCheckCommand (const juce::StringArray& args);

} // namespace bf::host
