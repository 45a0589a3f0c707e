#!/usr/bin/env bash
# run-example.sh -- builds the plug-in and the host, then runs the bundled
# example session in the simulated FrameMaker and prints its transcript.
# Standard output carries the transcript alone: what the set-up installs
# goes to standard error, and the build's lines to build/release/build.log
# (shown on standard error when the build fails).
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh
hv_install_deps >&2
# HV_JOBS limits the parallel build jobs (default: every core).
jobs=${HV_JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_TESTS=OFF -DHV_BENCH=OFF >/dev/null
log=build/release/build.log
if ! cmake --build build/release -j "$jobs" --target arbolet_host HV_Arbolet >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
exec build/release/bin/arbolet_host examples/session.hvs
