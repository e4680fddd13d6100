target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SineWaveSynthTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SineAccuracyTest.cpp)
