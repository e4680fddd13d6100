#pragma once

#include "tests/host/HostSession.h"

#include <optional>
#include <vector>

namespace bf::host
{

/** The exit status of a command called with arguments it does not take; the program then prints
    the command's usage line. */
constexpr int kUsageError = 64;

/** A plug-in file named on a command's line: "--vst3 <bundle>" or "--vst2 <library>". */
struct PluginArgument
{
    PluginKind kind = PluginKind::vst3;
    juce::String path;
};

/** What a window or check command was given: the plug-in files in the order named, and the values
    of the command's own options (e.g. "--cycles" -> "20"). */
struct CommandLine
{
    std::vector<PluginArgument> plugins;
    juce::StringPairArray options;

    /** The option's value, or the fallback when it was not given. */
    juce::String option (const juce::String& name, const juce::String& fallback = {}) const;
};

/** Reads a command's arguments: any number of "--vst3 <bundle>" and "--vst2 <library>", and the
    named options, each followed by its value. Empty when anything else appears, a value is missing
    or no plug-in is named. */
std::optional<CommandLine> parseCommandLine (const juce::StringArray& args,
                                             const juce::StringArray& optionNames = {});

} // namespace bf::host
