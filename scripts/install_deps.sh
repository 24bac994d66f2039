#!/usr/bin/env bash
# Installs the build tools and libraries the project needs, when missing
# (Debian packages: compiler, CMake, Ninja, GoogleTest, Google Benchmark, clang,
# zlib for reading the compressed recordings in tests and benchmarks, Python 3
# for the match scripts, the match report and the viewer).  With --test also
# Chromium, in which the viewer's test loads the page headless.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    zlib1g-dev python3)
if [ "${1:-}" = "--test" ]; then
    packages+=(chromium)
fi
need=()
for pkg in "${packages[@]}"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${need[@]}"
fi
