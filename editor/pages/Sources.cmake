# Sources of editor/pages (settings, about and contact pages, feedback form), compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InfoButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoLabelComponent.cpp)
