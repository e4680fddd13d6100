# Sources of editor, compiled into the shared-code library.
