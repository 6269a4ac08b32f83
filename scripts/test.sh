#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the full
# suite at the shipped optimisation level, the numeric core's tests and case
# files again under AddressSanitizer and UndefinedBehaviorSanitizer, 30
# seconds of each fuzz target, and the Debian package's checks; the core
# again on the arithmetic in integer code, natively and for ARM64 under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build gui test fuzz package
jobs=$(nproc)

cmake -S . -B build -G Ninja -DBUILD_TESTING=ON -DRENDITE_BENCH=OFF > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build/sanitize -G Ninja -DBUILD_TESTING=ON -DRENDITE_GUI=OFF -DRENDITE_BENCH=OFF \
    -DRENDITE_SANITIZE=ON > /dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The same suite on the arithmetic in integer code, which ARM64 and
# WebAssembly compute in: here beside the x87, then cross-built for aarch64
# and run under qemu.
cmake -S . -B build/soft -G Ninja -DBUILD_TESTING=ON -DRENDITE_GUI=OFF -DRENDITE_BENCH=OFF \
    -DRENDITE_ARITHMETIC=soft > /dev/null
cmake --build build/soft -j "$jobs"
ctest --test-dir build/soft --output-on-failure -j "$jobs"
scripts/arm64.sh test

scripts/fuzz.sh 30

# The package as CPack named it (package.sh leaves only it), against the
# project's version.
scripts/package.sh
deb=$(ls build/package/rendite_*_amd64.deb)
version=$(sed -n 's/^project(rendite VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaging/check-deb.sh "$deb" "$version"
scripts/windows.sh test
