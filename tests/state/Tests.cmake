target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FoldersAndSettingsTest.cpp)
target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuindleStateTest.cpp)
