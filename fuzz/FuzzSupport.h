#pragma once

#include "tests/TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// What every fuzz target sets up once: a sandbox for the home, data and temporary folders (so that
// runs never touch the real ones), and the framework's message thread objects.
namespace bf::fuzz
{

/** Points HOME, XDG_* and TMPDIR into a fresh folder (the tests' isolateFromRealHome), removed when
    the run ends. */
inline void prepareSandbox()
{
    bf::test::isolateFromRealHome();

    // Removed with plain file system calls, as the framework may be gone by then.
    static const std::string sandboxPath = bf::test::getSandboxFolder().getFullPathName().toStdString();
    std::atexit (
        []
        {
            std::error_code ignored;
            std::filesystem::remove_all (sandboxPath, ignored);
        });
}

/** Starts the framework's message thread objects for the whole run. They are never shut down: the
    fuzzer ends the process with exit(), after the framework's own static objects may be gone. */
inline void initialiseFramework()
{
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
}

} // namespace bf::fuzz
