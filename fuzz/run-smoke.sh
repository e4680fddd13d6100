#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan in build/fuzz, writes the seed
# corpus (real state blocks and MIDI files) and runs each target for a bounded time. Any finding
# (crash, sanitizer report, leak, timeout, out-of-memory) fails the run and leaves the input that
# caused it in build/fuzz/findings/. Inputs go up to 1 MB, and an input that takes more than 2 s
# counts as a timeout: slowness is a finding too.
# Each target takes the tokens of its input from fuzz/<target>.dict.
#
#   FUZZ_SECONDS         seconds per target (default 60)
#   QUINDLE_FUZZ_BUILD   build folder (default build/fuzz)
#   QUINDLE_JOBS         build parallelism (default: all cores)
set -euo pipefail

source "$(dirname "$0")/../scripts/common.sh"

build="${QUINDLE_FUZZ_BUILD:-$QUINDLE_ROOT/build/fuzz}"
seconds="${FUZZ_SECONDS:-60}"

echo "== Fuzz targets: clang, ASan + UBSan, in $build"
CC=clang CXX=clang++ quindle_build "$build" RelWithDebInfo \
    "-DQUINDLE_BUILD_FUZZERS=ON -DQUINDLE_BUILD_TESTS=OFF -DQUINDLE_SANITIZE=address,undefined" \
    quindle_fuzz_staterestore quindle_fuzz_midifile quindle_fuzz_seeds

# The targets build whole plug-in instances, which create their data folders and temporary
# files: they run in a fresh home and temporary folder, never the real ones. Each target also
# makes a sandbox of its own inside this one, but a target that crashes never removes its own.
sandbox="$(mktemp -d "${TMPDIR:-/tmp}/quindle-fuzz-XXXXXX")"
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox/home" "$sandbox/config" "$sandbox/data" "$sandbox/cache" "$sandbox/tmp"
export HOME="$sandbox/home" XDG_CONFIG_HOME="$sandbox/config" XDG_DATA_HOME="$sandbox/data"
export XDG_CACHE_HOME="$sandbox/cache" TMPDIR="$sandbox/tmp"

bin_dir="$build/fuzz"
seeds="$build/seeds"
rm -rf "$seeds"
"$bin_dir/quindle_fuzz_seeds" "$seeds"

findings="$build/findings"
mkdir -p "$findings"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
run_target() {
    local name="$1" seed_kind="$2"
    local corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    echo "== $name: $seconds s"
    if ! "$bin_dir/quindle_fuzz_$name" \
            -max_total_time="$seconds" \
            -max_len=1048576 \
            -timeout=2 \
            -rss_limit_mb=3072 \
            -print_final_stats=1 \
            -artifact_prefix="$findings/$name-" \
            -dict="$QUINDLE_ROOT/fuzz/$name.dict" \
            "$corpus" "$seeds/$seed_kind" 2>"$build/$name.log"; then
        echo "FINDING in $name (log: $build/$name.log, inputs: $findings/)"
        tail -n 40 "$build/$name.log"
        status=1
    else
        grep -E "^stat::(number_of_executed_units|peak_rss_mb)" "$build/$name.log" || true
    fi
}

run_target staterestore state
run_target midifile midi

if [ "$status" -eq 0 ]; then
    echo "Fuzz smoke run: no findings"
fi
exit "$status"
