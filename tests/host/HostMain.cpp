// quindle_host: a headless plug-in host for the Quindle deliverables. The main thread becomes
// JUCE's message thread, on which plug-ins are created, as in a host with a GUI. Only the window
// commands open editors and need an X display.

#include "tests/desktop/XInput.h"
#include "tests/host/BrowseCommand.h"
#include "tests/host/CheckCommand.h"
#include "tests/host/CommandLine.h"
#include "tests/host/DemoCommand.h"
#include "tests/host/DragCommand.h"
#include "tests/host/FactoryFiles.h"
#include "tests/host/InfoCommand.h"
#include "tests/host/PagesCommand.h"
#include "tests/host/PresetCommand.h"
#include "tests/host/WindowCommand.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
struct Command
{
    const char* name;
    const char* usage;
    int (*run) (const juce::StringArray& args);
};

const Command commands[] = {
    { "info", "info <plug-in file>...", bf::host::runInfoCommand },
    { "check", "check [--vst3 <bundle>] [--vst2 <library>]", bf::host::runCheckCommand },
    { "demo", "demo <vst3-bundle> <out-folder>", bf::host::runDemoCommand },
    { "factory-files", "factory-files [<folder>]", bf::host::runFactoryFilesCommand },
    { "window", "window [--vst3 <bundle>] [--vst2 <library>] [--cycles N]", bf::host::runWindowCommand },
    { "drag",
      "drag --target <drop-target program> [--vst3 <bundle>] [--vst2 <library>]",
      bf::host::runDragCommand },
    { "presets", "presets [--vst3 <bundle>] [--vst2 <library>]", bf::host::runPresetCommand },
    { "browse", "browse [--vst3 <bundle>] [--vst2 <library>]", bf::host::runBrowseCommand },
    { "pages", "pages [--vst3 <bundle>] [--vst2 <library>]", bf::host::runPagesCommand },
    { "pages-shot", "pages-shot <plug-in file> <settings png> <about png>", bf::host::runPagesShotCommand },
    { "window-shot", "window-shot <plug-in file> <png file>", bf::host::runWindowShotCommand },
};

int printUsage()
{
    std::cerr << "usage:\n";

    for (const auto& command : commands)
        std::cerr << "  quindle_host " << command.usage << "\n";

    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    if (args.isEmpty())
        return printUsage();

    const auto name = args[0];
    args.remove (0);

    for (const auto& command : commands)
    {
        if (name == command.name)
        {
            juce::ScopedJuceInitialiser_GUI juce;
            // The plug-ins' windows get their input the way they would on a desktop.
            const bf::test::ScopedDisplayWake wake;
            const auto status = command.run (args);

            if (status != bf::host::kUsageError)
                return status;

            std::cerr << "usage: quindle_host " << command.usage << "\n";
            return 1;
        }
    }

    return printUsage();
}
