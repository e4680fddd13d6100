#include "tests/host/CheckCommand.h"

#include "tests/host/HostChecks.h"
#include "tests/host/StderrCapture.h"

#include <iostream>

namespace bf::host
{

namespace
{
struct Tally
{
    int passed = 0;
    int failed = 0;
};

/** Runs one step (loading a plug-in or one check), prints its result line with its failures
    and notes, and counts it. */
void runStep (const juce::String& title, const std::function<void (CheckReport&)>& step, Tally& tally)
{
    std::cout << "[ RUN  ] " << title << std::endl;

    CheckReport report;
    StderrCapture errors;

    try
    {
        step (report);
    }
    catch (const std::exception& e)
    {
        report.fail (juce::String ("exception: ") + e.what());
    }
    catch (...)
    {
        report.fail ("unknown exception");
    }

    // A failed assertion in the plug-in (or in JUCE's hosting code on the plug-in's behalf) is a
    // fault even when every result looked right. Release builds compile assertions out.
    HostSession::settle (5);
    const auto assertions = findJuceAssertions (errors.finish());

    if (!assertions.isEmpty())
        report.fail (juce::String (assertions.size()) + " JUCE assertions failed, first: " + assertions[0]);

    std::cout << (report.hasFailed() ? "[ FAIL ] " : "[  OK  ] ") << title << "\n";

    for (const auto& failure : report.getFailures())
        std::cout << "         - " << failure << "\n";

    for (const auto& note : report.getNotes())
        std::cout << "           " << note << "\n";

    std::cout.flush();
    ++(report.hasFailed() ? tally.failed : tally.passed);
}

/** Loads a plug-in file named on the command line; a failure counts as a failed check. */
std::optional<LoadedPlugin> loadFromArgument (HostSession& session,
                                              const juce::String& path,
                                              PluginKind expectedKind,
                                              const juce::String& label,
                                              Tally& tally)
{
    std::optional<LoadedPlugin> plugin;

    runStep (
        label + " load " + path,
        [&] (CheckReport& report)
        {
            juce::String error;
            plugin = session.load (juce::File::getCurrentWorkingDirectory().getChildFile (path), error);

            if (!report.expect (plugin.has_value(), error))
                return;

            if (!report.expect (plugin->kind == expectedKind, "not a " + label + " plug-in"))
                plugin.reset();
        },
        tally);

    return plugin;
}
} // namespace

int runCheckCommand (const juce::StringArray& args)
{
    juce::String vst3Path, vst2Path;

    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--vst3" && i + 1 < args.size())
            vst3Path = args[++i];
        else if (args[i] == "--vst2" && i + 1 < args.size())
            vst2Path = args[++i];
        else
        {
            std::cerr << "unknown argument: " << args[i] << "\n";
            vst3Path = vst2Path = {};
            break;
        }
    }

    if (vst3Path.isEmpty() && vst2Path.isEmpty())
    {
        std::cerr << "usage: quindle_host check [--vst3 <bundle>] [--vst2 <library>]\n";
        return 1;
    }

    HostSession session;
    Tally tally;

    std::optional<LoadedPlugin> vst3, vst2;

    if (vst3Path.isNotEmpty())
        vst3 = loadFromArgument (session, vst3Path, PluginKind::vst3, "VST3", tally);

    if (vst2Path.isNotEmpty())
        vst2 = loadFromArgument (session, vst2Path, PluginKind::vst2, "VST2", tally);

    CheckContext context{ session };
    context.vst3 = vst3.has_value() ? &*vst3 : nullptr;
    context.vst2 = vst2.has_value() ? &*vst2 : nullptr;

    for (const auto& check : getHostChecks())
    {
        if (check.scope == CheckScope::bothTogether)
        {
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

            auto perPlugin = context;
            perPlugin.plugin = plugin;
            runStep (
                plugin->getKindName() + " " + check.name,
                [&] (CheckReport& report) { check.run (perPlugin, report); },
                tally);
        }
    }

    HostSession::settle (50);
    std::cout << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    return tally.failed == 0 ? 0 : 1;
}

} // namespace bf::host
