# Tests of editor/pages: sources added to quindle_editor_tests.
