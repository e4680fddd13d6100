# Sources of platform, compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Platform.cpp)
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileManager.cpp)
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SafeFiles.cpp)
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Clipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardOwner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectionServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XcbLibrary.cpp)
