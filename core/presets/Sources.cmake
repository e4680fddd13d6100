# Sources of core/presets, compiled into the shared-code library.
target_sources(Quindle PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PresetManager.cpp)
