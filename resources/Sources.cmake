# Sources of resources, compiled into the shared-code library.
#
# The embedded data lives in one binary-data target of its own (namespace QuindleBinaryData, header
# "QuindleBinaryData.h"), linked into the shared-code library "Quindle":
#   - the Jura typeface, taken at build time from Debian's fonts-jura package (no font file is kept
#     in the repository; scripts/common.sh installs the package);
#   - the folder image of the file browser (FolderImage.svg);
#   - the path data of every icon (icons/*.bin), written by the icon generator in tools/.

set(QUINDLE_JURA_FONT "/usr/share/fonts/opentype/jura/Jura-Regular.otf"
    CACHE FILEPATH "The Jura typeface embedded in the plug-in (Debian package fonts-jura)")

if(NOT EXISTS "${QUINDLE_JURA_FONT}")
    message(FATAL_ERROR
        "The Jura typeface was not found at ${QUINDLE_JURA_FONT}.\n"
        "Install Debian's fonts-jura package (scripts/common.sh lists it), or point "
        "QUINDLE_JURA_FONT at Jura-Regular.otf.")
endif()

set(QUINDLE_ICON_NAMES
    settings about contact drag website logo feedback bug video manual close file folder tick info)

set(quindle_icon_files)
foreach(icon IN LISTS QUINDLE_ICON_NAMES)
    list(APPEND quindle_icon_files "${CMAKE_CURRENT_LIST_DIR}/icons/${icon}.bin")
endforeach()

juce_add_binary_data(quindle_resources
    NAMESPACE QuindleBinaryData
    HEADER_NAME QuindleBinaryData.h
    SOURCES
        "${QUINDLE_JURA_FONT}"
        "${CMAKE_CURRENT_LIST_DIR}/FolderImage.svg"
        ${quindle_icon_files})
set_target_properties(quindle_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The framework regenerates the data only when its list of input files changes; re-running the
# configure step whenever an embedded file changes keeps the compiled data up to date.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${QUINDLE_JURA_FONT}" "${CMAKE_CURRENT_LIST_DIR}/FolderImage.svg" ${quindle_icon_files})
target_link_libraries(Quindle PRIVATE quindle_resources)

# The icon generator: builds every icon as a juce::Path and writes its path data. Not part of the
# normal build; configure with -DQUINDLE_BUILD_ICON_GENERATOR=ON and build quindle_icon_data to
# rewrite resources/icons/ from resources/tools/IconShapes.cpp.
option(QUINDLE_BUILD_ICON_GENERATOR "Build the icon path-data generator (resources/tools)" OFF)

if(QUINDLE_BUILD_ICON_GENERATOR)
    juce_add_console_app(quindle_icon_generator PRODUCT_NAME "QuindleIconGenerator")
    target_sources(quindle_icon_generator PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/tools/IconShapes.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tools/GenerateIconData.cpp)
    target_compile_definitions(quindle_icon_generator PRIVATE
        JUCE_USE_CURL=0 JUCE_WEB_BROWSER=0 JUCE_STANDALONE_APPLICATION=1)
    target_link_libraries(quindle_icon_generator PRIVATE
        juce::juce_graphics
        juce::juce_recommended_config_flags)
    quindle_apply_warnings(quindle_icon_generator)

    add_custom_target(quindle_icon_data
        COMMAND quindle_icon_generator "${CMAKE_CURRENT_LIST_DIR}/icons"
        DEPENDS quindle_icon_generator
        COMMENT "Writing the icons' path data into resources/icons"
        VERBATIM)
endif()
