#!/usr/bin/env bash
# deps.sh -- installs the Debian packages the build needs, when missing.
# Sourced by run-example.sh, run-tests.sh and build-windows.sh.
hv_install_deps() {
    local pkgs=(cmake ninja-build g++ clang libclang-rt-dev libicu-dev libxml2-dev
                libgtest-dev libbenchmark-dev libpugixml-dev pkg-config python3)
    local missing=()
    for p in "${pkgs[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        echo "installing: ${missing[*]}"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
    fi
}

# The Windows build (build-windows.sh): mingw-w64's compilers of the posix
# thread model and binutils (windres, dlltool, objdump), GoogleTest's
# sources to build with them, and wine64 to run its tests; without the
# recommended extras (Wine's fonts, sound and media libraries), which
# console test programs do not need.
hv_install_windows_deps() {
    local pkgs=(cmake ninja-build python3 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                binutils-mingw-w64-x86-64 googletest wine64)
    local missing=()
    for p in "${pkgs[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        echo "installing: ${missing[*]}"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}
