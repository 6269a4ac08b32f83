#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Installs what is missing, builds everything and runs every test: the full
# suite on a build with the shipped program's flags (-O2 and Debian's
# hardening), the numeric core's tests and case files again under
# AddressSanitizer and UndefinedBehaviorSanitizer and on the arithmetic in
# integer code, natively, for ARM64 under qemu and in WebAssembly (with the
# page in headless Chromium), each fuzz target on a fixed count of inputs
# from a fixed seed (about 30 seconds each), the Debian packages' checks, the
# Windows tests, the same output from every build's case runner on random
# cases, and the release's artefacts and signatures. CI runs exactly this.
#
# scripts/test.sh quick: the quick tier only (CTest label "quick": the core's
# tests, the case files, the command through the case runner, the Markdown
# check), in the developer build build/dev (CMakePresets.json, preset
# "dev"), building only the programs those tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
quick)
    scripts/install-deps.sh build gui test
    # Configured once; later, ninja configures again where a CMakeLists.txt changed.
    [ -f build/dev/build.ninja ] || cmake --preset dev > /dev/null
    cmake --build --preset dev --target rendite-core-tests rendite-cases
    exec ctest --preset quick -j "$(nproc)"
    ;;
'') ;;
*) echo "usage: scripts/test.sh [quick]" >&2; exit 2 ;;
esac
scripts/install-deps.sh build gui test fuzz package
jobs=$(nproc)
source scripts/build-flags.sh

# The flags scripts/package.sh builds the package with: the tests run the
# program as shipped.
build_flags
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON -DRENDITE_BENCH=OFF "${build_flags[@]}" > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
packaging/check-elf.sh build/bin/rendite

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
# And compiled to WebAssembly: the core's suite and every case file under
# Node.js, the page in headless Chromium.
scripts/web.sh test

scripts/fuzz.sh --test

# The package as CPack named it (package.sh leaves only it), against the
# project's version.
scripts/package.sh
deb=$(ls build/package/rendite_*_amd64.deb)
version=$(scripts/version.sh)
packaging/check-deb.sh "$deb" "$version"
# The packaged program is the tested one: the same machine code.
packaging/same-code.sh build/bin/rendite build/package/build/bin/rendite
# The same package for ARM64, its program run under qemu.
scripts/package.sh arm64
packaging/check-deb.sh "build/package/rendite_${version}_arm64.deb" "$version" arm64 "$(scripts/arm64-sysroot.sh)"
OBJDUMP=aarch64-linux-gnu-objdump packaging/check-elf.sh build/package/build-arm64/bin/rendite
# The release below is signed as a real one is, with a throwaway OpenPGP key
# and a throwaway self-signed certificate made here (in build/, never
# committed): the installer tested under msiexec is a signed one.
keys=$(scripts/release-test-keys.sh build/release-test-keys)
eval "$keys"
scripts/windows.sh test
# One answer everywhere: the same random cases give the same bytes from the
# x87, integer-code, ARM64, WebAssembly and Windows builds' case runners.
scripts/cross-check.sh

# The release from the builds above: every artefact, and their sums.
scripts/release.sh
(cd build/release && sha256sum --quiet -c SHA256SUMS)
# Its signatures as users check them: the sums' by sqv and gpgv, the APT
# repository's by an apt of its own, the Windows files' by osslsigncode.
scripts/release-verify.sh
# The release reproducible: built again at another path, in another time
# zone, locale and umask, with the clock a day ahead, to the same sums (and
# with the same keys to the same signatures).
scripts/release-check.sh
