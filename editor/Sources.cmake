# Sources of the plug-in window, compiled into the shared-code library. Each folder lists its own
# files; the window itself lives at the top of editor/.
include(${CMAKE_CURRENT_LIST_DIR}/look/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/widgets/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/views/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/browser/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/presets/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/pages/Sources.cmake)

target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuindleAudioProcessorEditor.cpp)
