/*
 * Reads a command's arguments strictly as name and value pairs, collecting plug-in paths in order
 * and the command's own options by name.
 */
#include "tests/host/CommandLine.h"

namespace bf::host
{

juce::String CommandLine::option (const juce::String& name, const juce::String& fallback) const
{
    return options.containsKey (name) ? options[name] : fallback;
}

std::optional<CommandLine> parseCommandLine (const juce::StringArray& args,
                                             const juce::StringArray& optionNames)
{
    CommandLine line;

    // Stepping by two means that an odd count fails at the check below; for example, {"--vst3",
    // "a", "--cycles"} stops at i = 2 with no value.
    for (int i = 0; i < args.size(); i += 2)
    {
        const auto& name = args[i];

        if (i + 1 >= args.size())
            return std::nullopt;

        const auto& value = args[i + 1];

        // Plug-in flags may repeat and keep their order, while setting a repeated option
        // overwrites its earlier value.
        if (name == "--vst3" || name == "--vst2")
            line.plugins.push_back ({ name == "--vst3" ? PluginKind::vst3 : PluginKind::vst2, value });
        else if (optionNames.contains (name))
            line.options.set (name, value);
        else
            return std::nullopt;
    }

    if (line.plugins.empty())
        return std::nullopt;

    return line;
}

} // namespace bf::host
