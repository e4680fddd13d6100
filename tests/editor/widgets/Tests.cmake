# Tests of editor/widgets: sources added to quindle_editor_tests.
