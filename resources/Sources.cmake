# Sources of resources, compiled into the shared-code library.
