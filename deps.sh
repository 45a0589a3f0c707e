#!/usr/bin/env bash
# deps.sh -- installs the Debian packages the build needs, when missing.
# Sourced by run-example.sh, run-tests.sh and build-windows.sh.

# Installs those of the packages given that are missing; extra
# apt-get options before "--".
hv_install_missing() {
    local opts=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do opts+=("$1"); shift; done
    shift
    local missing=()
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        echo "installing: ${missing[*]}"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${opts[@]}" "${missing[@]}"
    fi
}

hv_install_deps() {
    hv_install_missing -- cmake ninja-build g++ clang libclang-rt-dev libicu-dev libxml2-dev \
        libgtest-dev libbenchmark-dev libpugixml-dev pkg-config python3
}

# The Windows build (build-windows.sh): mingw-w64's compilers of the posix
# thread model and binutils (windres, dlltool, objdump), GoogleTest's
# sources to build with them, and wine64 to run its tests; without the
# recommended extras (Wine's fonts, sound and media libraries), which
# console test programs do not need.
hv_install_windows_deps() {
    hv_install_missing --no-install-recommends -- cmake ninja-build python3 g++-mingw-w64-x86-64-posix \
        gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine64
}
