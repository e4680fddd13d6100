# Sources of editor/look (look-and-feel, fonts, icons and their path data), compiled into the shared-code library.
target_sources(Quindle PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/JuraTypeface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginColourScheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconPaths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IconButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF_Buttons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF_FileRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF_Sliders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF_Progress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF_Windows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookAndFeel_BF_DocumentWindowButton.cpp)
