#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Rendite for 64-bit Windows, cross-built with MinGW-w64 and tested under Wine.
#   scripts/windows.sh         build build/windows/bin/rendite.exe and
#                              rendite-cases.exe, pack build/package/rendite-VERSION-win64.zip
#                              and make the installer build/package/rendite-VERSION-win64.msi
#   scripts/windows.sh test    the same, then every Windows test under wine64 and Xvfb,
#                              the installer's under Wine's msiexec among them
# Installs the Debian packages it needs where missing (as root or with sudo).
# The zip and the installer are the same bytes for the same commit
# (scripts/source-date-epoch.sh; scripts/release-check.sh checks it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/source-date-epoch.sh
action=${1:-build}
case $action in build | test) ;; under-x) ;; *) echo "usage: scripts/windows.sh [build|test]" >&2; exit 2 ;; esac

toolchain=$root/cmake/mingw-w64-x86_64.cmake
build=$root/build/windows
deps=$root/build/windows-deps
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# The version after VERSION (1.0.0: 1.0.1), for the installer that must
# replace this one.
next_version() { echo "${1%.*}.$((${1##*.} + 1))"; }

# The product's upgrade code, as packaging/windows/rendite.wxs has it.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' packaging/windows/rendite.wxs)

# uuid5 NAMESPACE NAME: the name-based UUID of NAME (version 5, SHA-1), in
# upper case as Windows Installer writes its codes.
uuid5() {
    local hex
    hex=$({ printf "$(sed 's/../\\x&/g' <<<"${1//-/}")"; printf '%s' "$2"; } | sha1sum | cut -c 1-32)
    hex=${hex:0:12}5${hex:13:3}$(printf '%x' $(( (0x${hex:16:1} & 3) | 8 )))${hex:17}
    hex=${hex^^}
    echo "${hex:0:8}-${hex:8:4}-${hex:12:4}-${hex:16:4}-${hex:20:12}"
}

# The installer from the program, read-me and copyright of the zip:
# make_msi VERSION OUTPUT. wixl takes the files by paths relative to the
# working folder. Its codes by Windows Installer's rules: the product code
# one a version, the package code one a package, from a hash of everything
# that goes into it (the .wxs, the definitions, the files, wixl's version).
# Its dates are SOURCE_DATE_EPOCH's: wixl reads the clock for the summary's
# (hence faketime, in UTC) and the files' times for the cabinet's (the
# icon is not in it).
make_msi() {
    local files=${stage#"$root"/} icon=${build#"$root"/}/gui/vcl/win32/rendite.ico
    local product_code package_code
    product_code=$(uuid5 "$upgrade_code" "$1")
    local defines=(-D Version="$1" -D ProductCode="$product_code" -D ProgramFile="$files/rendite.exe"
                   -D IconFile="$icon" -D ReadMeFile="$files/LIESMICH.txt" -D CopyrightFile="$files/COPYRIGHT.txt")
    package_code=$(uuid5 "$product_code" "$({ wixl --version; printf '%s\n' "${defines[@]}"
        sha256sum < packaging/windows/rendite.wxs
        for file in "$files"/rendite.exe "$icon" "$files"/LIESMICH.txt "$files"/COPYRIGHT.txt; do
            sha256sum < "$file"; done; } | sha256sum | cut -d ' ' -f 1)")
    touch -d "@$SOURCE_DATE_EPOCH" "$files"/rendite.exe "$files"/LIESMICH.txt "$files"/COPYRIGHT.txt
    local now
    now=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
    TZ=UTC NO_FAKE_STAT=1 faketime -f "$now" wixl -a x64 "${defines[@]}" -o "$2" packaging/windows/rendite.wxs
    TZ=UTC NO_FAKE_STAT=1 faketime -f "$now" msibuild "$2" -s "Rendite $1" "E. Zins" "x64;1033" "{$package_code}"
}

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
    status=0
    ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
    version=$(scripts/version.sh)
    echo "windows: the installer under msiexec"
    packaging/windows/check-msi.sh "$WINEPREFIX" "$root/build/package/rendite-$version-win64.msi" "$version" \
        "$build/msi-upgrade/rendite-next-win64.msi" "$(next_version "$version")" \
        "$root/build/package/rendite-$version-win64/rendite.exe" || status=1
    exit $status
fi

groups=(build windows repro)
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

# The zip: the program, the read-me and the copyright, with Windows line ends;
# its entries in name order, with SOURCE_DATE_EPOCH's time (a zip's times
# are local: in UTC) and modes 644 or 755.
version=$(scripts/version.sh)
zip=$root/build/package/rendite-$version-win64.zip
stage=$root/build/package/rendite-$version-win64
rm -rf "$stage" "$zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/rendite.exe" "$build/bin/rendite.exe"
# Signed, when a certificate is given, before it goes into the zip and the installer.
packaging/windows/sign.sh "$stage/rendite.exe"
# Rendite's copyright, then that of the run-time libraries linked in.
sed 's/$/\r/' resources/windows/LIESMICH.txt > "$stage/LIESMICH.txt"
{ cat packaging/copyright; echo; cat resources/windows/runtime-copyright.txt; } | sed 's/$/\r/' > "$stage/COPYRIGHT.txt"
(cd "$stage/.." && cmake -E tar cf "$zip" --format=zip "$(basename "$stage")")
TZ=UTC strip-nondeterminism --type zip --timestamp "$SOURCE_DATE_EPOCH" "$zip" > /dev/null
echo "windows: $zip"

# The installer, with the zip's files; for the test, one of the next
# version to replace it.
msi=$root/build/package/rendite-$version-win64.msi
rm -f "$msi"
make_msi "$version" "$msi"
packaging/windows/sign.sh "$msi"
echo "windows: $msi"

[ "$action" = test ] || exit 0
mkdir -p "$build/msi-upgrade"
make_msi "$(next_version "$version")" "$build/msi-upgrade/rendite-next-win64.msi"
packaging/windows/sign.sh "$build/msi-upgrade/rendite-next-win64.msi"

xvfb-run -a -s "-screen 0 1280x1024x24" "$0" under-x
