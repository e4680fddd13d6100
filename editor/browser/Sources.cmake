# Sources of editor/browser (MIDI file browser), compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FolderContentsList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomFileListComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CustomFileBrowserComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFileBrowser.cpp)
