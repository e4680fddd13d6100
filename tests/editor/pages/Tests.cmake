# Tests of editor/pages: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PagesTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoRowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageFrameTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AboutContactTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeedbackFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PagesInWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SystemClipboardTest.cpp)
