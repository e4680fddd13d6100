#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest: the unit tests,
# the allocation test, the window tests and the test host on a debug build, again on the Release
# build of every target, then again under AddressSanitizer and UBSan; last, typing into both
# plug-ins inside Ardour 7's window (scripts/ardour-typing-check.sh).
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"
cd "$QUINDLE_ROOT"

quindle_install_packages "${QUINDLE_TEST_PACKAGES[@]}"

# Every test runs once: a test that fails fails the run. Tests that wait for asynchronous work wait
# for its result (with a generous ceiling), so a loaded machine makes them slower, never red.
run_ctest() {
    ctest --test-dir "$1" --output-on-failure --parallel "$QUINDLE_JOBS" --timeout 900
}

echo "== Debug build and tests"
quindle_build "$QUINDLE_ROOT/build/debug" Debug "-DQUINDLE_BUILD_TESTS=ON"
run_ctest "$QUINDLE_ROOT/build/debug"

# Every target once more in Release: the optimiser's warnings (errors here) differ from Debug's, and
# the tests run on what the optimiser made of the program, the plug-ins build.sh installs included.
echo "== Release build of every target (plug-ins, unit tests, test host, benchmarks) and tests"
quindle_build "$QUINDLE_ROOT/build/release" Release "-DQUINDLE_BUILD_TESTS=ON -DQUINDLE_BUILD_BENCH=ON"
run_ctest "$QUINDLE_ROOT/build/release"

echo "== AddressSanitizer + UBSan build and tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
quindle_build "$QUINDLE_ROOT/build/asan" Debug "-DQUINDLE_BUILD_TESTS=ON -DQUINDLE_SANITIZE=address,undefined"
run_ctest "$QUINDLE_ROOT/build/asan"

echo "== ThreadSanitizer stress runs: the audio thread against the message thread, and a host thread"
echo "   restoring states against the window's reads of them, the window opened and closed 200 times"
echo "   while blocks play and the state is saved"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
quindle_build "$QUINDLE_ROOT/build/tsan" Debug "-DQUINDLE_BUILD_TESTS=ON -DQUINDLE_BUILD_PLUGINS=OFF -DQUINDLE_SANITIZE=thread" quindle_stress quindle_window_stress quindle_editor_cycle_stress
QUINDLE_STRESS_SECONDS=10 "$QUINDLE_ROOT/build/tsan/tests/quindle_stress"
QUINDLE_STRESS_SECONDS=5 "$QUINDLE_ROOT/scripts/with-x-display.sh" "$QUINDLE_ROOT/build/tsan/tests/editor/quindle_window_stress"
QUINDLE_EDITOR_CYCLES=200 "$QUINDLE_ROOT/scripts/with-x-display.sh" "$QUINDLE_ROOT/build/tsan/tests/editor/quindle_editor_cycle_stress"

echo "== Fuzz smoke run: state restore and MIDI file loading, about a minute each"
FUZZ_SECONDS="${FUZZ_SECONDS:-60}" "$QUINDLE_ROOT/fuzz/run-smoke.sh"

echo "== Ardour 7: typing in both plug-ins' windows inside Ardour's own window, on a virtual display"
"$QUINDLE_ROOT/scripts/ardour-typing-check.sh" \
    "$QUINDLE_ROOT/build/release/Quindle_artefacts/Release/VST3/Quindle.vst3" \
    "$QUINDLE_ROOT/build/release/Quindle_artefacts/Release/VST/Quindle.so"

echo "== test.sh passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
