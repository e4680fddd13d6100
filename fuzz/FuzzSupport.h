#pragma once

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// What every fuzz target sets up once: a sandbox for the home, data and temporary folders (so that
// runs never touch the real ones), and the framework's message thread objects.
namespace bf::fuzz
{

inline void prepareSandbox()
{
    const char* outer = std::getenv ("TMPDIR");
    static std::string sandboxPath =
        std::string (outer != nullptr && outer[0] == '/' ? outer : "/tmp") + "/quindle-fuzz-XXXXXX";

    if (::mkdtemp (sandboxPath.data()) == nullptr)
        std::abort();

    // Removed when the run ends; plain file system calls, as the framework may be gone by then.
    std::atexit (
        []
        {
            std::error_code ignored;
            std::filesystem::remove_all (sandboxPath, ignored);
        });

    const juce::File sandbox (juce::String::fromUTF8 (sandboxPath.c_str()));

    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR" })
    {
        const auto folder = sandbox.getChildFile (juce::String (name).toLowerCase());
        folder.createDirectory();
        ::setenv (name, folder.getFullPathName().toRawUTF8(), 1);
    }
}

/** Starts the framework's message thread objects for the whole run. They are never shut down: the
    fuzzer ends the process with exit(), after the framework's own static objects may be gone. */
inline void initialiseFramework()
{
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
}

} // namespace bf::fuzz
