target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProcessorTest.cpp)
target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MidiFileLoadTest.cpp)
