target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SineWaveSound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SineWaveVoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SineWaveSynthProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreviewSynthesiser.cpp)
