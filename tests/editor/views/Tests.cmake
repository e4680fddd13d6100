# Tests of editor/views: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ViewTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilterTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiPlayerViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DraggableFileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiTrackFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiChannelFilterTest.cpp)
