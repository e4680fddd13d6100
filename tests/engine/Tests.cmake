target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EnginePartsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineProcessorTest.cpp)

# Heap use on the audio thread: a binary of its own, whose allocator counts allocations per thread.
# Sanitizer builds bring their own allocator, so the counting binary is left out of them.
if(NOT QUINDLE_SANITIZE)
    add_executable(quindle_alloc_tests
        ${CMAKE_CURRENT_SOURCE_DIR}/TestMain.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AudioThreadAllocationTest.cpp)
    target_link_libraries(quindle_alloc_tests PRIVATE quindle_test_support GTest::gtest)
    target_include_directories(quindle_alloc_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    quindle_apply_warnings(quindle_alloc_tests)
    add_test(NAME quindle_alloc_tests COMMAND quindle_alloc_tests)
    set_tests_properties(quindle_alloc_tests PROPERTIES TIMEOUT 300)
endif()

# The audio thread against the message thread for a few seconds; meant for the thread sanitizer.
add_executable(quindle_stress ${CMAKE_CURRENT_LIST_DIR}/StressMain.cpp)
target_link_libraries(quindle_stress PRIVATE quindle_test_support)
target_include_directories(quindle_stress PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
quindle_apply_warnings(quindle_stress)
add_test(NAME quindle_stress COMMAND quindle_stress)
set_tests_properties(quindle_stress PROPERTIES TIMEOUT 300 ENVIRONMENT "QUINDLE_STRESS_SECONDS=3")
