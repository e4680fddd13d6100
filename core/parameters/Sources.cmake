# Sources of core/parameters, compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NonNormalisedParameterFloat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioParameterBoolChangeBroadcaster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioParamBoolGroup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterFunctions.cpp)
