# Tests of editor/views: sources added to quindle_editor_tests.
