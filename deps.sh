#!/usr/bin/env bash
# deps.sh -- installs the Debian packages the build needs, when missing.
# Sourced by run-example.sh and run-tests.sh.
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
