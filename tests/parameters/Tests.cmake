target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NonNormalisedParameterFloatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterFunctionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoolFlagsTest.cpp)
