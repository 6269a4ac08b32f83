#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# Makes the release's APT repository in OUT (emptied first) from the given
# Debian packages, with Debian's apt-ftparchive:
#   OUT/pool/main/r/rendite/PACKAGE.deb
#   OUT/dists/stable/main/binary-ARCH/Packages, ARCH amd64 and arm64 whether
#       or not a package is of it (uncompressed: a few hundred bytes each)
#   OUT/dists/stable/Release      their sizes and hashes, dated SOURCE_DATE_EPOCH
#   OUT/dists/stable/InRelease    Release clear-signed     } with the key in
#   OUT/dists/stable/Release.gpg  its detached signature   } RENDITE_SIGNING_KEY
#                                                            (packaging/openpgp.sh)
# Without RENDITE_SIGNING_KEY the Release stays unsigned, and apt refuses it
# unless told to trust it. The same packages and SOURCE_DATE_EPOCH (and
# key) give the same bytes.
# Usage: packaging/apt/repository.sh OUT PACKAGE.deb...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: packaging/apt/repository.sh OUT PACKAGE.deb..." >&2; exit 2; }
out=$(realpath -m "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/source-date-epoch.sh"
architectures=(amd64 arm64)
export LC_ALL=C

rm -rf "$out"
pool=$out/pool/main/r/rendite
mkdir -p "$pool"
for deb in "$@"; do
    name=$(dpkg-deb -f "$deb" Package)_$(dpkg-deb -f "$deb" Version)_$(dpkg-deb -f "$deb" Architecture).deb
    cp "$deb" "$pool/$name"
    touch -d "@$SOURCE_DATE_EPOCH" "$pool/$name"
done

dists=$out/dists/stable
for arch in "${architectures[@]}"; do
    mkdir -p "$dists/main/binary-$arch"
    # Paths relative to OUT, as the Filename fields must be.
    (cd "$out" && apt-ftparchive --arch "$arch" packages pool) > "$dists/main/binary-$arch/Packages"
done

release=(-o APT::FTPArchive::Release::Origin=Rendite -o APT::FTPArchive::Release::Label=Rendite
         -o APT::FTPArchive::Release::Suite=stable -o APT::FTPArchive::Release::Codename=stable
         -o APT::FTPArchive::Release::Architectures="${architectures[*]}"
         -o APT::FTPArchive::Release::Components=main
         -o APT::FTPArchive::Release::Description="Rendite, the yield to maturity of a bond"
         -o APT::FTPArchive::Release::Date="$(date -u -R -d "@$SOURCE_DATE_EPOCH" | sed 's/+0000$/UTC/')")
apt-ftparchive "${release[@]}" release "$dists" > "$out/Release.new"
mv "$out/Release.new" "$dists/Release"

if [ -n "${RENDITE_SIGNING_KEY:-}" ]; then
    "$here/../openpgp.sh" clear "$dists/Release" "$dists/InRelease"
    "$here/../openpgp.sh" detach "$dists/Release" "$dists/Release.gpg"
fi
