# Tests of editor/window: sources added to quindle_editor_tests.
