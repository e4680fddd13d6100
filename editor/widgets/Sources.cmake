# Sources of editor/widgets (value boxes, buttons, section label, slider, info rows), compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SectionLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValueBoxLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterValueBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterIncDecBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterIncDecSkipBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterButtonGroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterSlider.cpp)
