# Tests of editor/look: sources added to quindle_editor_tests.
target_sources(quindle_editor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LookTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlphaFactorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JuraTypefaceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconPathsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconGeneratorTest.cpp
    ${PROJECT_SOURCE_DIR}/resources/tools/IconShapes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeelColoursTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonDrawingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextDrawingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SliderDrawingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressAndTooltipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowPartsDrawingTest.cpp)
# The icon tests read the embedded data as it is stored.
target_link_libraries(quindle_editor_tests PRIVATE quindle_resources)
