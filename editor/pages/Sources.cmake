# Sources of editor/pages (settings, about and contact pages, feedback form), compiled into the shared-code library.
