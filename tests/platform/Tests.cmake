target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PlatformTest.cpp)
target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SafeFilesTest.cpp)
target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SelectionServerTest.cpp)
