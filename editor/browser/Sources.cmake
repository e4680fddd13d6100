# Sources of editor/browser (MIDI file browser), compiled into the shared-code library.
