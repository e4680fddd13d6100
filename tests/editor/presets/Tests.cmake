# Tests of editor/presets: sources added to quindle_editor_tests.
