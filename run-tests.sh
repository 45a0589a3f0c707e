#!/usr/bin/env bash
# run-tests.sh -- builds and runs every test: the suite in a plain build,
# the same suite under AddressSanitizer (with leak checking) and
# UndefinedBehaviorSanitizer, a short run of every fuzz target, and last
# the Windows build with its tests under Wine (build-windows.sh).
# Fails on any failing test, sanitizer report or fuzzer finding.
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh
hv_install_deps
# HV_JOBS limits the parallel build and test jobs (default: every core).
jobs=${HV_JOBS:-$(nproc)}
fuzz_seconds=${HV_FUZZ_SECONDS:-10}

echo "== plain build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test -j "$jobs" --output-on-failure

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build (clang), with the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DHV_SANITIZE=ON -DHV_FUZZ=ON -DHV_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/asan -j "$jobs" --output-on-failure

echo "== fuzz smoke runs (${fuzz_seconds}s each)"
shopt -s nullglob
for f in build/asan/bin/fuzz/*; do
    name=$(basename "$f")
    corpus=fuzz/corpus/$name
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    log=$(mktemp)
    status=0
    "$f" -max_total_time="$fuzz_seconds" -rss_limit_mb=4096 -print_final_stats=1 "$work" >"$log" 2>&1 || status=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "-- $name: ${execs:-?} inputs in ${fuzz_seconds}s"
    if [ "$status" -ne 0 ]; then tail -n 40 "$log"; rm -rf "$work" "$log"; exit "$status"; fi
    rm -rf "$work" "$log"
done
./build-windows.sh
echo "all tests passed"
