# Tests of editor/window: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditorTestRig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmbeddedWindowFocusTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmbeddedWindowPositionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueuedXEventsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowControlsTest.cpp)

# The queued-events test clicks through the X server's test extension itself, so that it knows
# when the server has handled the click.
if(NOT TARGET X11::Xtst)
    message(FATAL_ERROR "The X test extension's library (libxtst-dev) was not found")
endif()
target_link_libraries(quindle_editor_tests PRIVATE X11::Xtst)

# A host thread restoring states against the window's reads of them on the message thread, for a
# few seconds; meant for the thread sanitizer, run on the virtual display like the window tests.
add_executable(quindle_window_stress ${CMAKE_CURRENT_LIST_DIR}/WindowStressMain.cpp)
target_link_libraries(quindle_window_stress PRIVATE quindle_test_support)
target_include_directories(quindle_window_stress PRIVATE "${PROJECT_SOURCE_DIR}/tests")
quindle_apply_warnings(quindle_window_stress)
add_test(NAME quindle_window_stress
         COMMAND "${PROJECT_SOURCE_DIR}/scripts/with-x-display.sh" $<TARGET_FILE:quindle_window_stress>)
set_tests_properties(quindle_window_stress PROPERTIES TIMEOUT 300 ENVIRONMENT "QUINDLE_STRESS_SECONDS=2")

# The window opened on the display and closed again many times while an audio thread plays a held
# key and a host thread saves the state; meant for the thread sanitizer, a short count here.
add_executable(quindle_editor_cycle_stress ${CMAKE_CURRENT_LIST_DIR}/EditorCycleStressMain.cpp)
target_link_libraries(quindle_editor_cycle_stress PRIVATE quindle_test_support)
target_include_directories(quindle_editor_cycle_stress PRIVATE "${PROJECT_SOURCE_DIR}/tests")
quindle_apply_warnings(quindle_editor_cycle_stress)
add_test(NAME quindle_editor_cycle_stress
         COMMAND "${PROJECT_SOURCE_DIR}/scripts/with-x-display.sh" $<TARGET_FILE:quindle_editor_cycle_stress>)
set_tests_properties(quindle_editor_cycle_stress PROPERTIES TIMEOUT 300 ENVIRONMENT "QUINDLE_EDITOR_CYCLES=20")
