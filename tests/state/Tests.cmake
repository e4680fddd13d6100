target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FoldersAndSettingsTest.cpp)
target_sources(quindle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuindleStateTest.cpp)
target_sources(quindle_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StateBlockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateElementReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StateXmlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MidiFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstanceTempFolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SliceExportTest.cpp)
