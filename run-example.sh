#!/usr/bin/env bash
# run-example.sh -- builds the plug-in and the host, then runs the bundled
# example session in the simulated FrameMaker and prints its transcript.
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh
hv_install_deps
jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_TESTS=OFF -DHV_BENCH=OFF >/dev/null
cmake --build build/release -j "$jobs" --target arbolet_host HV_Arbolet
exec build/release/bin/arbolet_host examples/session.hvs
