# Sources of core/state, compiled into the shared-code library.
target_sources(Quindle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DataFolders.cpp)
target_sources(Quindle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp)
target_sources(Quindle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuindleState.cpp)
target_sources(Quindle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ParameterTable.cpp)
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StateBlock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateElementReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecimalText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateXml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstanceTempFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SliceExport.cpp)
