# The tests' support code, compiled once and linked by the unit tests, the window tests, the stress
# and allocation binaries, the benchmarks and the fuzz targets: the isolated home and temporary
# folder (TestEnvironment), the wait for a condition on the message loop (ConditionWait), the tests'
# MIDI files and the processor rig that plays notes through a real processor block by block.
add_library(quindle_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConditionWait.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/TestMidiFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/midi/NotePairsFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine/ProcessorRig.cpp)
target_link_libraries(quindle_test_support PUBLIC quindle_core)
# Sources include the support headers as "TestEnvironment.h" or "tests/TestEnvironment.h".
target_include_directories(quindle_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR})
quindle_apply_warnings(quindle_test_support)
