# Sources of core/processor, compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuindleProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuindleProcessorState.cpp)
