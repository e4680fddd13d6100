/*
 * Runs the test steps of a host command. Each step gets its own CheckReport and stderr capture,
 * and exceptions or printed JUCE assertions turn into failures. Result lines go to standard
 * output, and the Tally counts each step. loadPluginStep and runOnEachPlugin build on runStep, and
 * finishSteps turns the tally into an exit status.
 */
#include "tests/host/StepRunner.h"

#include "tests/host/StderrCapture.h"

#include <iostream>

namespace bf::host
{

void runStep (const juce::String& title, const std::function<void (CheckReport&)>& step, Tally& tally)
{
    std::cout << "[ RUN  ] " << title << std::endl;
    CheckReport report;
    // A fresh capture per step ties each assertion found to the step that printed it.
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
    // settle runs while stderr is still captured, so assertions from work that the step left
    // queued on the message loop still count against this step.
    const auto assertions = findJuceAssertions (errors.finish());

    if (!assertions.isEmpty())
        report.fail (juce::String (assertions.size()) + " JUCE assertions failed, first: " + assertions[0]);

    std::cout << (report.hasFailed() ? "[ FAIL ] " : "[  OK  ] ") << title << "\n";

    for (const auto& failure : report.getFailures())
        std::cout << "         - " << failure << "\n";

    for (const auto& note : report.getNotes())
        std::cout << "           " << note << "\n";

    std::cout.flush();
    // The conditional yields a reference to the counter to increment, so each step adds exactly
    // one to passed or failed.
    ++(report.hasFailed() ? tally.failed : tally.passed);
}

std::optional<LoadedPlugin>
    loadPluginStep (HostSession& session, const PluginArgument& argument, Tally& tally)
{
    const juce::String kindName (argument.kind == PluginKind::vst3 ? "VST3" : "VST2");
    std::optional<LoadedPlugin> plugin;

    runStep (
        kindName + " load " + argument.path,
        [&] (CheckReport& report)
        {
            juce::String error;
            plugin =
                session.load (juce::File::getCurrentWorkingDirectory().getChildFile (argument.path), error);

            // The && short-circuits, so plugin-> is read only when the first expect returned true.
            // A plug-in of the wrong kind is dropped, and the caller gets nothing.
            if (report.expect (plugin.has_value(), error)
                && !report.expect (plugin->kind == argument.kind, "not a " + kindName + " plug-in"))
                plugin.reset();
        },
        tally);

    return plugin;
}

int finishSteps (const Tally& tally)
{
    // A longer settle than runStep's lets the message loop finish what all the steps left before
    // the tally is printed.
    HostSession::settle (50);
    std::cout << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    return tally.failed == 0 ? 0 : 1;
}

int runOnEachPlugin (HostSession& session,
                     const std::vector<PluginArgument>& plugins,
                     const std::function<void (const LoadedPlugin&, Tally&)>& steps)
{
    Tally tally;

    for (const auto& argument : plugins)
        if (const auto plugin = loadPluginStep (session, argument, tally))
            steps (*plugin, tally);

    return finishSteps (tally);
}

} // namespace bf::host
