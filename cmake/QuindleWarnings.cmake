# Warnings are errors for the program's own sources only: JUCE's module sources are compiled
# into the same targets, and their warnings are not ours to fix.
set(QUINDLE_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wconversion -Wsign-conversion -Wno-cpp -Werror)

function(quindle_apply_warnings target)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        get_filename_component(path "${source}" ABSOLUTE)
        string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" at)
        string(FIND "${path}" "${PROJECT_BINARY_DIR}/" inBuild)
        if(at EQUAL 0 AND NOT inBuild EQUAL 0)
            set_property(SOURCE "${source}" TARGET_DIRECTORY ${target}
                         APPEND PROPERTY COMPILE_OPTIONS ${QUINDLE_WARNING_FLAGS})
        endif()
    endforeach()
endfunction()

# The shared-code target links JUCE's modules privately. Tests, benchmarks and fuzz targets link
# "quindle_core" instead, which adds the include paths and definitions they need to compile against
# the program's headers (the plug-in targets get their own from JUCE).
function(quindle_add_core_usage_target name shared_code)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${shared_code})
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${shared_code},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${shared_code},COMPILE_DEFINITIONS>)
endfunction()
