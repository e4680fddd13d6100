# Sources of editor/views (slice view, drag-out tiles, track and channel filters), compiled into the shared-code library.
