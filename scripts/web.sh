#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Rendite in the browser: the same core and window code in WebAssembly.
#   scripts/web.sh         build build/web/rendite.html (one self-contained
#                          page), build/web/site/ (the page as a site to host:
#                          installable, offline; docs/web-app.md), its zip
#                          build/web/rendite-web-VERSION.zip and
#                          build/web/bin/rendite-cases (the case runner under
#                          Node.js)
#   scripts/web.sh test    the same, then the core's tests and every case file
#                          under Node.js and the page and the site on
#                          Chromium, Firefox ESR and WebKitGTK
#   scripts/web.sh bench   the same as build, then the page's figures on each
#                          engine (build/web/bench-report.txt)
# Installs the Debian packages it needs where missing (as root or with sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}
case $action in build | test | bench) ;; *) echo "usage: scripts/web.sh [build|test|bench]" >&2; exit 2 ;; esac

toolchain=$root/cmake/emscripten-wasm32.cmake
build=$root/build/web
deps=$root/build/web-deps
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

groups=(build web)
[ "$action" != build ] && groups+=(webtest webengines)
scripts/install-deps.sh "${groups[@]}" >&2

# GoogleTest from Debian's source package, built for WebAssembly.
if [ "$action" = test ] && [ ! -f "$deps/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$deps/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$deps/install" > /dev/null
    cmake --build "$deps/googletest" -j "$jobs" > /dev/null
    cmake --install "$deps/googletest" > /dev/null
fi

testing=OFF
[ "$action" = test ] && testing=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_TESTING=$testing \
      -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" \
      -DRENDITE_BENCH=OFF -DGTest_DIR="$deps/install/lib/cmake/GTest" > /dev/null
cmake --build "$build" -j "$jobs"
echo "web: $build/rendite.html ($(wc -c < "$build/rendite.html") bytes, $(gzip -9c "$build/rendite.html" | wc -c) gzipped)"
# The site's zip, its times SOURCE_DATE_EPOCH's (the commit's unless set),
# as in every artefact of a release.
zip=$build/rendite-web-$(scripts/version.sh).zip
(source scripts/source-date-epoch.sh && /usr/bin/python3 gui/vcl/web/site.py zip "$build/site" "$zip")
echo "web: $build/site/ ($(ls "$build/site" | wc -l) files), $zip ($(wc -c < "$zip") bytes)"

if [ "$action" = bench ]; then
    /usr/bin/python3 bench/web/page_bench.py "$build/rendite.html" | tee "$build/bench-report.txt"
    exit 0
fi
[ "$action" = test ] || exit 0
ctest --test-dir "$build" --output-on-failure -j "$jobs"
