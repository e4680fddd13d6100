# Sources of editor/presets (alert dialog and preset panel), compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AlertComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PresetPanel.cpp)
