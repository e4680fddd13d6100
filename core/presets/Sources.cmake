# Sources of core/presets, compiled into the shared-code library.
