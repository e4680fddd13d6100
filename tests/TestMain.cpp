#include "TestEnvironment.h"

#include <gtest/gtest.h>

// The main of every GoogleTest binary: the tests run in a fresh home and temporary folder.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // Listing the tests (ctest's discovery) touches nothing on disk.
    if (testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    return bf::test::runIsolated ([] { return RUN_ALL_TESTS(); });
}
