# Sources of editor/widgets (value boxes, buttons, section label, slider, info rows), compiled into the shared-code library.
