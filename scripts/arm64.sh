#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Rendite's numeric core for 64-bit ARM Linux, cross-built with Debian's
# aarch64 compilers on the integer-code arithmetic, and tested under
# qemu-aarch64 (no binfmt registration: CMake's emulator runs every test).
#   scripts/arm64.sh         build build/arm64/bin/rendite-cases and the core's tests
#   scripts/arm64.sh test    the same, then the core's GoogleTest suite and every
#                            case file under qemu-aarch64-static
# Installs the Debian packages it needs where missing (as root or with sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}
case $action in build | test) ;; *) echo "usage: scripts/arm64.sh [build|test]" >&2; exit 2 ;; esac

toolchain=$root/cmake/aarch64-linux-gnu.cmake
build=$root/build/arm64
deps=$root/build/arm64-deps
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

scripts/install-deps.sh build arm64 package >&2
# The shipped program's flags, as the arm64 package is built with them.
source scripts/build-flags.sh
build_flags arm64

# GoogleTest from Debian's source package, with the same compiler.
if [ ! -f "$deps/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$deps/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$deps/install" > /dev/null
    cmake --build "$deps/googletest" -j "$jobs" > /dev/null
    cmake --install "$deps/googletest" > /dev/null
fi

# The core, the case runner and the core's tests; no window (the arm64
# package builds that against Debian's arm64 Qt).
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DRENDITE_GUI=OFF -DRENDITE_BENCH=OFF \
      -DBUILD_TESTING=ON -DCMAKE_FIND_ROOT_PATH="$deps/install" -DGTest_DIR="$deps/install/lib/cmake/GTest" \
      "${build_flags[@]}" > /dev/null
cmake --build "$build" -j "$jobs"
echo "arm64: $build/bin/rendite-cases ($(grep -o 'RENDITE_ARITHMETIC:STRING=.*' "$build/CMakeCache.txt"))"

[ "$action" = test ] || exit 0
ctest --test-dir "$build" --output-on-failure -j "$jobs"
