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

# The shared-code target links JUCE's modules privately; targets that link it (tests, benchmarks)
# need the same include paths and definitions to compile against its headers.
function(quindle_export_juce_usage target)
    target_include_directories(${target} INTERFACE
        $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} INTERFACE
        $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
endfunction()
