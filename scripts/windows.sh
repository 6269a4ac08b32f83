#!/usr/bin/env bash
# Rendite for 64-bit Windows, cross-built with MinGW-w64 and tested under Wine.
#   scripts/windows.sh         build build/windows/bin/rendite.exe and
#                              rendite-cases.exe, pack build/package/rendite-VERSION-win64.zip
#   scripts/windows.sh test    the same, then every Windows test under wine64 and Xvfb
# Installs the Debian packages it needs where missing (as root or with sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}
case $action in build | test) ;; under-x) ;; *) echo "usage: scripts/windows.sh [build|test]" >&2; exit 2 ;; esac

toolchain=$root/cmake/mingw-w64-x86_64.cmake
build=$root/build/windows
deps=$root/build/windows-deps
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The tests, run by "test" below under Xvfb: one wineserver for the whole
# run, ended here.
if [ "$action" = under-x ]; then
    export WINEPREFIX=$build/wine
    mkdir -p "$WINEPREFIX"
    "$wineserver" -k 2> /dev/null || true # one left from an interrupted run
    "$wineserver" -p
    # The other prefixes' servers start with their tests; all end here.
    trap '"$wineserver" -k; for other in wine-144dpi wine-system-fonts; do
              WINEPREFIX=$build/$other "$wineserver" -k 2> /dev/null || true; done' EXIT
    tests/win/wine-run.sh "$WINEPREFIX" cmd /c exit 0 # makes the prefix
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    exit
fi

groups=(build windows)
[ "$action" = test ] && groups+=(wine)
if ! scripts/install-deps.sh "${groups[@]}" >&2; then
    # Only the Windows part is given up: the rest of the test command goes on.
    echo "windows: skipped, cannot install the packages of ${groups[*]}" >&2
    exit 0
fi

# GoogleTest from Debian's source package, with the same compiler.
if [ ! -f "$deps/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$deps/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
          -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$deps/install" > /dev/null
    cmake --build "$deps/googletest" -j "$jobs" > /dev/null
    cmake --install "$deps/googletest" > /dev/null
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DRENDITE_BENCH=OFF \
      -DGTest_DIR="$deps/install/lib/cmake/GTest" > /dev/null
cmake --build "$build" -j "$jobs"

# The zip: the program, the read-me and the copyright, with Windows line ends.
version=$(scripts/version.sh)
zip=$root/build/package/rendite-$version-win64.zip
stage=$root/build/package/rendite-$version-win64
rm -rf "$stage" "$zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/rendite.exe" "$build/bin/rendite.exe"
# Rendite's copyright, then that of the run-time libraries linked in.
sed 's/$/\r/' resources/windows/LIESMICH.txt > "$stage/LIESMICH.txt"
{ cat packaging/copyright; echo; cat resources/windows/runtime-copyright.txt; } | sed 's/$/\r/' > "$stage/COPYRIGHT.txt"
(cd "$stage/.." && cmake -E tar cf "$zip" --format=zip "$(basename "$stage")")
echo "windows: $zip"

[ "$action" = test ] || exit 0

xvfb-run -a -s "-screen 0 1280x1024x24" "$0" under-x
