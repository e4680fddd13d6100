# The two deliverables: a VST3 bundle and a VST2 shared library from one shared-code target.
set(QUINDLE_PLUGIN_FORMATS VST3 VST)

juce_add_plugin(Quindle
    PRODUCT_NAME "Quindle"
    COMPANY_NAME "Brightfen Inc."
    VERSION 1.0.0
    BUNDLE_ID com.brightfen.quindle
    PLUGIN_MANUFACTURER_CODE Brfn
    PLUGIN_CODE Qdl5
    FORMATS ${QUINDLE_PLUGIN_FORMATS}
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
    VST2_CATEGORY kPlugCategSynth
    COPY_PLUGIN_AFTER_BUILD FALSE
    NEEDS_CURL FALSE
    NEEDS_WEB_BROWSER FALSE)

target_compile_definitions(Quindle
    PUBLIC
        JUCE_VST3_CAN_REPLACE_VST2=1
        JUCE_USE_CURL=0
        JUCE_WEB_BROWSER=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_MODAL_LOOPS_PERMITTED=1)

target_link_libraries(Quindle
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags)

# The plug-in class that both wrappers create (the one place that joins the core to the window),
# the factory function that both plug-in wrappers call, and the mends of the framework's X11 input
# for the window: its keyboard focus and its position on the screen inside a host's window, and the
# events the X library read ahead of the framework (plugin/EmbeddedWindowFocus.cpp,
# plugin/EmbeddedWindowPosition.cpp and plugin/QueuedXEvents.cpp say what the framework does wrong
# there).
target_sources(Quindle PRIVATE
    "${CMAKE_CURRENT_LIST_DIR}/QuindleAudioProcessor.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/PluginFactory.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/X11WindowTree.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/EmbeddedWindowEvents.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/EmbeddedWindowFocus.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/EmbeddedWindowPosition.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/QueuedXEvents.cpp")

# Hosts list a VST2 plug-in by its file name: "Quindle.so", not "libQuindle.so".
set_target_properties(Quindle_VST PROPERTIES PREFIX "")

# FST marks the opcodes whose origin it has not documented with #warning lines; the VST2 wrapper
# compiled into both plug-in targets would print them on every build.
target_compile_options(Quindle_VST PRIVATE -Wno-cpp)
target_compile_options(Quindle_VST3 PRIVATE -Wno-cpp)

# Without the plug-ins (QUINDLE_BUILD_PLUGINS off: tests, benchmarks or fuzz targets only) the two
# wrapper targets stay out of every build. They are still declared: the framework's plug-in client
# code, compiled into the shared code, refuses to build without at least one format, and keeping
# the formats keeps the shared code exactly the same in both cases.
if(NOT QUINDLE_BUILD_PLUGINS)
    set_target_properties(Quindle_VST Quindle_VST3 Quindle_All PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()

# On Linux, the framework's VST3 wrapper keeps the host run loops of its open windows in a list
# whose removal took every window's entry when one window closed; plugin/Vst3RunLoopList.h gives
# that list one-entry removal. It is included ahead of the wrapper's source file only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    get_target_property(quindle_vst3_wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FILTER quindle_vst3_wrapper_sources INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")

    if(NOT quindle_vst3_wrapper_sources)
        message(FATAL_ERROR "The VST3 wrapper's source file was not found; the run loop list would be left out")
    endif()

    set_source_files_properties(${quindle_vst3_wrapper_sources} PROPERTIES
        COMPILE_OPTIONS "-include;${CMAKE_CURRENT_LIST_DIR}/Vst3RunLoopList.h"
        OBJECT_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/Vst3RunLoopList.h")
endif()
