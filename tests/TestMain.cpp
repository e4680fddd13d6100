#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // Listing the tests (ctest's discovery) touches nothing on disk.
    if (testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    bf::test::isolateFromRealHome();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    if (std::getenv ("QUINDLE_KEEP_TEST_SANDBOX") == nullptr)
        bf::test::getSandboxFolder().deleteRecursively();

    return result;
}
