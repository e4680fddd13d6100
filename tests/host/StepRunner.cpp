#include "tests/host/StepRunner.h"

#include "tests/host/StderrCapture.h"

#include <iostream>

namespace bf::host
{

void runStep (const juce::String& title, const std::function<void (CheckReport&)>& step, Tally& tally)
{
    std::cout << "[ RUN  ] " << title << std::endl;
    CheckReport report;
    StderrCapture errors;
    step (report);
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

bool takePluginArgument (const juce::StringArray& args, int& index, juce::StringArray& files)
{
    if ((args[index] != "--vst3" && args[index] != "--vst2") || index + 1 >= args.size())
        return false;

    files.add (args[++index]);
    return true;
}

int runOnEachPlugin (HostSession& session,
                     const juce::StringArray& files,
                     const std::function<void (const LoadedPlugin&, Tally&)>& steps)
{
    Tally tally;

    for (const auto& path : files)
    {
        juce::String error;
        const auto plugin =
            session.load (juce::File::getCurrentWorkingDirectory().getChildFile (path), error);

        if (!plugin.has_value())
        {
            std::cout << "[ FAIL ] load " << path << "\n         - " << error << "\n";
            ++tally.failed;
            continue;
        }

        steps (*plugin, tally);
    }

    std::cout << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    return tally.failed == 0 ? 0 : 1;
}

} // namespace bf::host
