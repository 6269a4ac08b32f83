#!/usr/bin/env bash
# The arm64 libraries the Qt program is cross-built against, from Debian's
# archive, without touching the machine's own package set: a private apt
# configuration and state under build/arm64-sysroot/apt downloads
# qt6-base-dev:arm64 and everything it needs, and each package is unpacked
# twice:
#   build/arm64-sysroot/root/            all packages' files, one tree to compile and link against
#   build/arm64-sysroot/debs/PACKAGE/    each package with its control files (DEBIAN/shlibs,
#                                        DEBIAN/symbols), for dpkg-shlibdeps -S
# Usage: scripts/arm64-sysroot.sh   (prints the sysroot's path; a second run
# reuses what the first unpacked)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD/build/arm64-sysroot
apt=$top/apt
sysroot=$top/root
debs=$top/debs
# What the program links, and the plugins it runs with.
wanted=(qt6-base-dev libgl-dev qt6-qpa-plugins)

if [ -f "$sysroot/.complete" ]; then
    echo "$sysroot"
    exit 0
fi

mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial"
: > "$apt/state/status"
# The machine's sources and keys, but arm64 as the only architecture and an
# empty package database of its own, so that every dependency is downloaded.
options=(-o "APT::Architecture=arm64" -o "APT::Architectures=arm64"
         -o "Dir::State=$apt/state" -o "Dir::State::status=$apt/state/status"
         -o "Dir::Cache=$apt/cache" -o "APT::Install-Recommends=false"
         -o "Debug::NoLocking=true" -o "APT::Sandbox::User=root")
apt-get "${options[@]}" update -qq >&2
apt-get "${options[@]}" install -y -qq --download-only "${wanted[@]}" >&2

rm -rf "$sysroot" "$debs"
mkdir -p "$sysroot" "$debs"
for deb in "$apt"/cache/archives/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -x "$deb" "$sysroot"
    dpkg-deb -R "$deb" "$debs/$package"
done
# Absolute symbolic links (libm.so -> /lib/aarch64-linux-gnu/libm.so.6, say)
# point into the machine; inside the sysroot they are made relative to it.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done
touch "$sysroot/.complete"
echo "$sysroot"
