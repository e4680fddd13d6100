/*
 * Makes a fresh sandbox folder per run under the outer TMPDIR, or under /tmp, and points HOME, the
 * XDG folders and TMPDIR into it. runIsolated wraps this with framework initialisation and deletes
 * the sandbox afterwards. The sandbox path lives in one file-wide File, so isolateFromRealHome
 * must run before getSandboxFolder or makeSubfolder give anything useful.
 */
#include "TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace bf::test
{
namespace
{
juce::File sandbox;

juce::File makeSubfolder (const char* name)
{
    auto folder = sandbox.getChildFile (name);
    if (!folder.createDirectory())
        throw std::runtime_error ("cannot create test folder");
    return folder;
}
} // namespace

juce::File getSandboxFolder() { return sandbox; }

juce::File makeFreshFolder (const juce::String& prefix)
{
    // After isolation, TMPDIR is the sandbox's tmp folder.
    auto base = juce::File (juce::String (std::getenv ("TMPDIR")));
    auto folder = base.getNonexistentChildFile (prefix, {}, false);
    folder.createDirectory();
    return folder;
}

void isolateFromRealHome()
{
    const char* outer = std::getenv ("TMPDIR");
    // An unset or relative TMPDIR falls back to /tmp.
    juce::String base = (outer != nullptr && outer[0] == '/') ? juce::String (outer) : juce::String ("/tmp");
    juce::String pattern = base + "/quindle-tests-XXXXXX";
    // The buffer is one byte longer than the pattern, for the terminating null, and mkdtemp
    // replaces the six X characters in place.
    juce::HeapBlock<char> buffer ((size_t) pattern.getNumBytesAsUTF8() + 1, true);
    pattern.copyToUTF8 (buffer.get(), pattern.getNumBytesAsUTF8() + 1);

    if (mkdtemp (buffer.get()) == nullptr)
        throw std::runtime_error ("cannot create the test sandbox");

    sandbox = juce::File (juce::String::fromUTF8 (buffer.get()));

    const auto setVar = [] (const char* name, const juce::File& value)
    { setenv (name, value.getFullPathName().toRawUTF8(), 1); };

    // These run only after sandbox is set, since makeSubfolder builds on it. A throw part way
    // through leaves the variables that were already set changed.
    setVar ("HOME", makeSubfolder ("home"));
    setVar ("XDG_CONFIG_HOME", makeSubfolder ("config"));
    setVar ("XDG_DATA_HOME", makeSubfolder ("data"));
    setVar ("XDG_CACHE_HOME", makeSubfolder ("cache"));
    setVar ("TMPDIR", makeSubfolder ("tmp"));
}

int runIsolated (const std::function<int()>& body)
{
    isolateFromRealHome();

    int result = 1;
    {
        // The initialiser's scope closes before the sandbox is deleted, so the framework is shut
        // down first.
        juce::ScopedJuceInitialiser_GUI juce;
        result = body();
    }

    if (std::getenv ("QUINDLE_KEEP_TEST_SANDBOX") == nullptr)
        sandbox.deleteRecursively();

    return result;
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace bf::test
