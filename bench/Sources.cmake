target_sources(quindle_bench PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MidiLoadingBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StateBench.cpp)

# The sandbox of the benchmarks that build a processor (on the tests' own sandbox helper), and the
# tests' MIDI files; the tests' sources include each other from the tests folder.
target_sources(quindle_bench PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BenchEnvironment.cpp
    ${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp
    ${PROJECT_SOURCE_DIR}/tests/engine/TestMidiFiles.cpp)
target_include_directories(quindle_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
