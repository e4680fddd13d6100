target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TestMidiFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnginePartsTest.cpp)
