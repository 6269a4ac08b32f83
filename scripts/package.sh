#!/usr/bin/env bash
# Installs what is missing, builds the program as shipped (Release, -O2, no
# tests) and makes the Debian package build/package/rendite_VERSION_amd64.deb.
# Usage: scripts/package.sh      (build directory: build/package/build)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build gui package

out=build/package
build=$out/build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRENDITE_GUI=ON \
    -DRENDITE_BENCH=OFF -DRENDITE_SANITIZE=OFF > /dev/null
cmake --build "$build" -j 2
rm -f "$out"/rendite_*.deb
(cd "$build" && cpack -G DEB -B "$PWD/.." > cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$out"/rendite_*_amd64.deb
