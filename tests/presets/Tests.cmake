target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PresetManagerTest.cpp)
