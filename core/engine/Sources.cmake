target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ProcessContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Transport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeldNotes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiSegmentList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiPlayerProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiSlicer.cpp)
