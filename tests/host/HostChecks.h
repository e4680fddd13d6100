#pragma once

#include "tests/host/CheckReport.h"
#include "tests/host/HostSession.h"

#include <functional>
#include <vector>

namespace bf::host
{

/** What a check runs on: every loaded plug-in in turn, one format only, or both formats at once. */
enum class CheckScope
{
    eachPlugin,
    vst3Only,
    vst2Only,
    bothTogether
};

/** Everything a check may use. For per-plug-in checks `plugin` is the plug-in under test; the
    `vst3` and `vst2` members are set for whichever formats were loaded. */
struct CheckContext
{
    HostSession& session;
    const LoadedPlugin* plugin = nullptr;
    const LoadedPlugin* vst3 = nullptr;
    const LoadedPlugin* vst2 = nullptr;

    /** Creates an instance; a failure is recorded in the report and gives nullptr. */
    std::unique_ptr<juce::AudioPluginInstance>
        create (const LoadedPlugin& which, double sampleRate, int blockSize, CheckReport& report) const;
};

/** One named check of the table below. */
struct HostCheck
{
    const char* name;
    CheckScope scope;
    std::function<void (const CheckContext&, CheckReport&)> run;
};

/** The checks that `quindle_host check` runs, in order. New cases are new rows. */
const std::vector<HostCheck>& getHostChecks();

} // namespace bf::host
