# Sources of editor/views (slice view, drag-out tiles, track and channel filters), compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MidiPlayerView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DraggableFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrackListChoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiTrackFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiChannelFilter.cpp)
