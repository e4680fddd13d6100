target_sources(quindle_bench PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MidiLoadingBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)
target_sources(quindle_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StateBench.cpp)
