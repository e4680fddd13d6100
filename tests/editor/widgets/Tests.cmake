# Tests of editor/widgets: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ValueBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueBoxPixelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SectionLabelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterSliderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidgetPointerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IdleRepaintTest.cpp)
