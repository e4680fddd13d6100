# Tests of editor/browser: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BrowserTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileBrowserRootsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileBrowserLoadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileBrowserWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomFileListComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrowserLayoutTest.cpp)
