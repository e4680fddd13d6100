target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NoteUtilitiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventFiltersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteSequenceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IndexedSequenceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SliceMapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileLoadingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteOffMatchingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderedMidiWriterTest.cpp)
