#pragma once

#include "tests/host/CheckReport.h"
#include "tests/host/HostSession.h"

#include <functional>

namespace bf::host
{

/** The count of passed and failed steps of a command. */
struct Tally
{
    int passed = 0;
    int failed = 0;
};

/** Runs one step of a command, prints its result line with its failures and notes, and counts
    it. A JUCE assertion printed meanwhile (by the plug-in or the hosting code) fails the step. */
void runStep (const juce::String& title, const std::function<void (CheckReport&)>& step, Tally& tally);

/** Takes "--vst3 <bundle>" or "--vst2 <library>" at args[index] into `files`, moving `index` onto
    the path. False when args[index] is not one of them or has no path after it. */
bool takePluginArgument (const juce::StringArray& args, int& index, juce::StringArray& files);

/** Loads each plug-in file in turn (a relative path from the working folder) and runs a command's
    steps on it; a plug-in that does not load counts as a failed step. Prints the tally and
    returns the command's exit status: 0 when every step passed. */
int runOnEachPlugin (HostSession& session,
                     const juce::StringArray& files,
                     const std::function<void (const LoadedPlugin&, Tally&)>& steps);

} // namespace bf::host
