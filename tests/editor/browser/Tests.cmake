# Tests of editor/browser: sources added to quindle_editor_tests.
