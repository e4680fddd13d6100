/*
 * Loads the plug-ins named on the line, each as a step of its own, then runs each row of the host
 * check table against what loaded and returns the tally's result. Rows scoped to both formats run
 * once with the two instances together. The other rows run once per loaded plug-in of a matching
 * kind, each on a copy of the shared context that names that plug-in.
 */
#include "tests/host/CheckCommand.h"

#include "tests/host/HostChecks.h"
#include "tests/host/StepRunner.h"

namespace bf::host
{

int runCheckCommand (const juce::StringArray& args)
{
    const auto line = parseCommandLine (args);

    if (!line.has_value())
        return kUsageError;

    HostSession session;
    Tally tally;
    std::optional<LoadedPlugin> vst3, vst2;

    // Assigning replaces an earlier result of the same kind, so when a format is named twice only
    // the last one named is kept and checked.
    for (const auto& argument : line->plugins)
        (argument.kind == PluginKind::vst3 ? vst3 : vst2) = loadPluginStep (session, argument, tally);

    CheckContext context{ session };
    // These pointers into the optionals stay valid because vst3 and vst2 outlive every check
    // below.
    context.vst3 = vst3.has_value() ? &*vst3 : nullptr;
    context.vst2 = vst2.has_value() ? &*vst2 : nullptr;

    for (const auto& check : getHostChecks())
    {
        if (check.scope == CheckScope::bothTogether)
        {
            // When either format is missing or failed to load, the row is skipped without being
            // counted as passed or failed.
            if (context.vst3 != nullptr && context.vst2 != nullptr)
                runStep (
                    juce::String ("VST3+VST2 ") + check.name,
                    [&] (CheckReport& report) { check.run (context, report); },
                    tally);

            continue;
        }

        for (const auto* plugin : { context.vst3, context.vst2 })
        {
            if (plugin == nullptr || (check.scope == CheckScope::vst3Only && plugin->kind != PluginKind::vst3)
                || (check.scope == CheckScope::vst2Only && plugin->kind != PluginKind::vst2))
                continue;

            // A copy per plug-in lets the check see its own plug-in while the shared context keeps
            // both.
            auto perPlugin = context;
            perPlugin.plugin = plugin;
            runStep (
                plugin->getKindName() + " " + check.name,
                [&] (CheckReport& report) { check.run (perPlugin, report); },
                tally);
        }
    }

    return finishSteps (tally);
}

} // namespace bf::host
