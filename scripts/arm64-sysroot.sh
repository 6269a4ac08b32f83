#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The arm64 libraries the Qt program is cross-built against, from Debian's
# archive, without touching the machine's own package set: a private apt
# configuration and state under build/arm64-sysroot/apt downloads
# qt6-base-dev:arm64 and everything it needs, and each package is unpacked
# twice:
#   build/arm64-sysroot/root/            all packages' files, one tree to compile and link against
#   build/arm64-sysroot/debs/PACKAGE/    each package with its control files (DEBIAN/shlibs,
#                                        DEBIAN/symbols), for dpkg-shlibdeps -S
# and the packages' versions are written down for a rebuild:
#   build/arm64-sysroot/manifest         "PACKAGE VERSION ARCHITECTURE SHA256" a line, one a
#                                        package (the release ships it as arm64-sysroot.manifest)
# Usage: scripts/arm64-sysroot.sh [MANIFEST]   (prints the sysroot's path; a second run
#   reuses what the first unpacked)
#   MANIFEST (or RENDITE_ARM64_MANIFEST): those exact packages instead of the
#   archive's latest, each checked against its SHA-256; fails when one is no
#   longer in the archive or has other contents. A sysroot made from other
#   versions is made anew.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD/build/arm64-sysroot
apt=$top/apt
sysroot=$top/root
debs=$top/debs
manifest=$top/manifest
pinned=${1:-${RENDITE_ARM64_MANIFEST:-}}
# What the program links, and the plugins it runs with.
wanted=(qt6-base-dev libgl-dev qt6-qpa-plugins)
export LC_ALL=C

# manifest_lines FILE: the manifest without its comment.
manifest_lines() { grep -v '^#' "$1"; }
if [ -n "$pinned" ]; then
    [ -f "$pinned" ] || { echo "arm64-sysroot: no manifest $pinned" >&2; exit 1; }
    pinned=$(realpath "$pinned")
fi

if [ -f "$sysroot/.complete" ] && [ -f "$manifest" ] &&
   { [ -z "$pinned" ] || cmp -s <(manifest_lines "$pinned") <(manifest_lines "$manifest"); }; then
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
if [ -n "$pinned" ]; then
    # Every package at its version: apt resolves nothing of its own.
    wanted=()
    while read -r package version _; do wanted+=("$package=$version"); done < <(manifest_lines "$pinned")
fi
apt-get "${options[@]}" update -qq >&2
if ! apt-get "${options[@]}" install -y -qq --download-only "${wanted[@]}" >&2; then
    [ -n "$pinned" ] && echo "arm64-sysroot: the packages of $pinned are not all in the archive any more" >&2
    exit 1
fi
# The packages apt chose, "PACKAGE VERSION" a line: the archive folder may
# keep older downloads too.
chosen=$(apt-get "${options[@]}" install -s -qq "${wanted[@]}" | sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1 \2/p' | sort)

rm -rf "$sysroot" "$debs" "$manifest"
mkdir -p "$sysroot" "$debs"
lines=()
for deb in "$apt"/cache/archives/*.deb; do
    package=$(dpkg-deb -f "$deb" Package)
    version=$(dpkg-deb -f "$deb" Version)
    grep -qxF "$package $version" <<<"$chosen" || continue
    lines+=("$package $version $(dpkg-deb -f "$deb" Architecture) $(sha256sum < "$deb" | cut -d ' ' -f 1)")
    dpkg-deb -x "$deb" "$sysroot"
    dpkg-deb -R "$deb" "$debs/$package"
done
{
    echo "# The arm64 sysroot's Debian packages: package version architecture sha256 (scripts/arm64-sysroot.sh MANIFEST rebuilds it)"
    printf '%s\n' "${lines[@]}" | sort
} > "$manifest.new"
if [ "$(manifest_lines "$manifest.new" | cut -d ' ' -f 1,2)" != "$chosen" ]; then
    echo "arm64-sysroot: downloaded packages missing:" >&2
    comm -13 <(manifest_lines "$manifest.new" | cut -d ' ' -f 1,2) <(echo "$chosen") >&2
    exit 1
fi
if [ -n "$pinned" ] && ! cmp -s <(manifest_lines "$pinned") <(manifest_lines "$manifest.new"); then
    echo "arm64-sysroot: the archive's packages differ from $pinned:" >&2
    diff <(manifest_lines "$pinned") <(manifest_lines "$manifest.new") >&2 || true
    exit 1
fi
# Absolute symbolic links (libm.so -> /lib/aarch64-linux-gnu/libm.so.6, say)
# point into the machine; inside the sysroot they are made relative to it.
find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link"
done
mv "$manifest.new" "$manifest"
touch "$sysroot/.complete"
echo "$sysroot"
