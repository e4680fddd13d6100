# Tests of editor/look: sources added to quindle_editor_tests.
