# Sources of core/midi, compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MidiInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiNote.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Midi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteSequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteUtilities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventFilters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventComparisons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IndexedSequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SliceMap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteOffMatching.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderedMidiWriter.cpp)
