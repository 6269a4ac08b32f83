#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Installs what is missing, builds the program as shipped (Release, -O2,
# Debian's hardening flags, no tests) and makes the Debian package
# build/package/rendite_VERSION_ARCH.deb.
# Usage: scripts/package.sh [amd64|arm64]
#   amd64 (default): built here, in build/package/build
#   arm64: cross-built against Debian's arm64 Qt in a private sysroot
#          (scripts/arm64-sysroot.sh), in build/package/build-arm64
# The same commit gives the same package: CPack's file times and rcc's
# resource times are SOURCE_DATE_EPOCH (scripts/source-date-epoch.sh),
# dpkg-buildflags maps the source folder out of the program.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-amd64}
source scripts/build-flags.sh
source scripts/source-date-epoch.sh
out=build/package

case $arch in
amd64)
    scripts/install-deps.sh build gui package
    build=$out/build
    build_flags amd64
    cross=()
    ;;
arm64)
    scripts/install-deps.sh build gui package arm64
    build=$out/build-arm64
    sysroot=$(scripts/arm64-sysroot.sh)
    libdir=$sysroot/usr/lib/aarch64-linux-gnu
    # The libraries Qt's libraries need in turn are found in the sysroot
    # too; Qt's tools (moc, uic, rcc) are this machine's. No run path to the
    # sysroot in the program: blanked at install, it would still leave its
    # length behind, the program's bytes depending on the build's folder.
    build_flags arm64 "-Wl,-rpath-link,$libdir -Wl,-rpath-link,$sysroot/lib/aarch64-linux-gnu"
    cross=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DCMAKE_FIND_ROOT_PATH="$sysroot"
           -DCMAKE_SKIP_BUILD_RPATH=ON
           -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
           -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=arm64)
    ;;
*) echo "usage: scripts/package.sh [amd64|arm64]" >&2; exit 2 ;;
esac

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRENDITE_GUI=ON \
    -DRENDITE_BENCH=OFF -DRENDITE_SANITIZE=OFF "${build_flags[@]}" "${cross[@]}" > /dev/null
cmake --build "$build" -j 2

if [ "$arch" = arm64 ]; then
    # dpkg-shlibdeps finds the arm64 libraries and their shlibs and symbols
    # files in the unpacked packages of the sysroot (-S, one a package).
    work=$build/shlibdeps
    rm -rf "$work"
    mkdir -p "$work/debian/rendite/usr/bin" "$work/debian/rendite/DEBIAN"
    printf 'Source: rendite\n\nPackage: rendite\nArchitecture: arm64\n' > "$work/debian/control"
    cp "$build/bin/rendite" "$work/debian/rendite/usr/bin/"
    packages=()
    for dir in build/arm64-sysroot/debs/*/; do
        [ -e "$dir/DEBIAN/shlibs" ] || [ -e "$dir/DEBIAN/symbols" ] && packages+=("-S$PWD/${dir%/}")
    done
    depends=$(cd "$work" && DEB_HOST_ARCH=arm64 dpkg-shlibdeps -O "${packages[@]}" debian/rendite/usr/bin/rendite)
    depends=${depends#shlibs:Depends=}
    # CPack's own dpkg-shlibdeps run would look up the machine's (amd64) packages.
    cmake -S . -B "$build" -DCPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
        -DRENDITE_DEB_LIBRARY_DEPENDS="$depends" > /dev/null
fi

rm -f "$out"/rendite_*_"$arch".deb
(cd "$build" && cpack -G DEB -B "$PWD/.." > cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$out"/rendite_*_"$arch".deb
