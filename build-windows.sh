#!/usr/bin/env bash
# build-windows.sh -- builds HV_Arbolet.dll for Windows with mingw-w64
# (build/windows/bin/HV_Arbolet.dll), warnings as errors, and runs the
# Windows build's tests: the check of the DLL's import and export tables
# (and of that check itself), and the module's Windows runtime tested under
# wine64. Installs what is missing with apt-get.
set -euo pipefail
cd "$(dirname "$0")"
. ./deps.sh
hv_install_windows_deps
jobs=${HV_JOBS:-$(nproc)}

echo "== Windows build (mingw-w64), tested under Wine"
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=platform/win32/mingw-w64-x86_64.cmake \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/windows -j "$jobs"
ctest --test-dir build/windows -j "$jobs" --output-on-failure
echo "built build/windows/bin/HV_Arbolet.dll"
