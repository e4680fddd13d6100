target_sources(quindle_bench PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MidiLoadingBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StateBench.cpp)

# The sandbox of the benchmarks that build a processor (on the tests' own sandbox helper) and the
# tests' MIDI files come from the tests' support library.
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BenchEnvironment.cpp)
target_link_libraries(quindle_bench PRIVATE quindle_test_support)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SliceViewBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WidgetsBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BrowserBench.cpp)
# The plug-in window: its construction, layout and first paint, and its idle cost on the message
# thread, with the demo song of the test host.
target_sources(quindle_bench PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp
    ${PROJECT_SOURCE_DIR}/tests/host/FixtureSong.cpp)
