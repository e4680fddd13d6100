# Tests of editor/presets: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PresetTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlertComponentTest.cpp)
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PresetPanelTest.cpp)
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PresetBarInWindowTest.cpp)
