#include "TestEnvironment.h"
#include "tests/desktop/XInput.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

// The main of the window tests: as every test main, the tests run in a fresh home and temporary
// folder; besides, the X library stays loaded for the whole run, and every wait keeps the input of
// the display's windows flowing (ScopedDisplayWake).
//
// The framework opens the X library at run time and closes it again when it shuts down. Whatever
// the X library still holds at that point (its display and resource structures) then lies in
// memory no loaded code refers to, and the leak checker of the sanitizer builds reports it as
// lost at exit. Holding one more reference until the process ends keeps the library, and with it
// those references, in place.
int main (int argc, char** argv)
{
    [[maybe_unused]] void* const xLibrary = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

    testing::InitGoogleTest (&argc, argv);

    // Listing the tests (ctest's discovery) touches nothing on disk.
    if (testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    return bf::test::runIsolated (
        []
        {
            const bf::test::ScopedDisplayWake wake;
            return RUN_ALL_TESTS();
        });
}
