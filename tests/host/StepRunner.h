#pragma once

#include "tests/host/CheckReport.h"
#include "tests/host/CommandLine.h"
#include "tests/host/HostSession.h"

#include <functional>
#include <optional>

namespace bf::host
{

/** The count of passed and failed steps of a command. */
struct Tally
{
    int passed = 0;
    int failed = 0;
};

/** Runs one step of a command (loading a plug-in, or one check), prints its result line with its
    failures and notes, and counts it. An exception thrown by the step, or a JUCE assertion printed
    meanwhile (by the plug-in or by the hosting code on its behalf), fails the step. */
void runStep (const juce::String& title, const std::function<void (CheckReport&)>& step, Tally& tally);

/** Loads the plug-in file named on the command line (a relative path from the working folder) as
    one step; it fails when the file does not hold one plug-in of the kind named. */
std::optional<LoadedPlugin>
    loadPluginStep (HostSession& session, const PluginArgument& argument, Tally& tally);

/** Lets the message loop finish what the steps left queued, prints the tally and gives the
    command's exit status: 0 when every step passed. */
int finishSteps (const Tally& tally);

/** Loads each plug-in named on the command line in turn and runs a command's steps on it; a
    plug-in that does not load counts as a failed step. Gives the command's exit status
    (finishSteps). */
int runOnEachPlugin (HostSession& session,
                     const std::vector<PluginArgument>& plugins,
                     const std::function<void (const LoadedPlugin&, Tally&)>& steps);

} // namespace bf::host
