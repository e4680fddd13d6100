#include "tests/host/StepRunner.h"

#include "tests/host/HostSession.h"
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

} // namespace bf::host
