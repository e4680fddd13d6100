# Sources of editor/presets (alert dialog and preset panel), compiled into the shared-code library.
