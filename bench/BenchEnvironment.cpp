#include "BenchEnvironment.h"

#include "tests/TestEnvironment.h"

#include <juce_events/juce_events.h>

namespace bf::bench
{
namespace
{
/** The sandbox of the whole run: made when first needed, removed at exit. */
struct Sandbox
{
    Sandbox() { bf::test::isolateFromRealHome(); }
    ~Sandbox() { bf::test::getSandboxFolder().deleteRecursively(); }
};
} // namespace

void prepareEnvironment()
{
    static Sandbox sandbox;

    // Never shut down: benchmark's exit runs after the framework's own static objects are gone.
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (sandbox, framework);
}

} // namespace bf::bench
