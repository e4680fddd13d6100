# Sources of editor/look (look-and-feel, fonts, icons and their path data), compiled into the shared-code library.
