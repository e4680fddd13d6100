#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace bf::test
{

/** The fresh folder that the test main made for this run; HOME, XDG_CONFIG_HOME,
    XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR all point into it. */
juce::File getSandboxFolder();

/** A new empty folder below the sandbox's TMPDIR, for a test that needs its own clean place. */
juce::File makeFreshFolder (const juce::String& prefix);

/** Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR at new folders inside
    a fresh temporary folder. Called once per run, before anything else uses those folders: by
    runIsolated, or directly by a program that manages its run itself. */
void isolateFromRealHome();

/** Runs body with the home and temporary folders isolated (isolateFromRealHome) and the framework
    initialised, then removes the sandbox unless QUINDLE_KEEP_TEST_SANDBOX is set; gives body's result. */
int runIsolated (const std::function<int()>& body);

/** Runs the message loop for a while so that asynchronous change messages are delivered. */
void pumpMessages (int milliseconds = 20);

} // namespace bf::test
