#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# Installs rendite from the signed release's APT repository on a fresh,
# minimal Debian 12 root, as a user adds it (docs/release.md): the keyring
# to /etc/apt/keyrings/, rendite.sources to /etc/apt/sources.list.d/, both
# by curl, then apt-get update and apt-get install rendite; then
# rendite --version must name the release's version. The release is
# build/release/ (scripts/release.sh with RENDITE_SIGNING_KEY), copied
# into the root and read by file://, the address in rendite.sources
# changed to it; the program's dependencies come from Debian's mirror.
# The root is debootstrap's minbase (from ../shared/tools/fresh-debian's
# cache /var/tmp/rendite-fresh-base.tgz where it is there), gone at the end.
# Needs root and the Debian mirror; takes a few minutes.
# Usage: scripts/release-fresh-install.sh
set -euo pipefail
cd "$(dirname "$0")/.."
release=$PWD/build/release
version=$(scripts/version.sh)
[ -f "$release/rendite.sources" ] || { echo "release-fresh-install: no signed release in $release" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "release-fresh-install: needs root (chroot)" >&2; exit 2; }
command -v debootstrap > /dev/null || apt-get install -y -qq debootstrap > /dev/null 2>&1

cache=/var/tmp/rendite-fresh-base.tgz
root=$(mktemp -d /var/tmp/rendite-release-root.XXXXXX)
cleanup() {
    for mount in dev proc sys; do umount -R -l "$root/$mount" 2> /dev/null || true; done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
if [ -s "$cache" ]; then
    tar -C "$root" -xzf "$cache"
else
    mirror=$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2> /dev/null | head -n 1)
    debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" > "$root.boot.log" 2>&1 ||
        { tail -n 5 "$root.boot.log" >&2; rm -f "$root.boot.log"; exit 1; }
    rm -f "$root.boot.log"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
[ -f /etc/apt/sources.list.d/debian.sources ] && cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && mount -t sysfs sys "$root/sys"
mkdir -p "$root/srv/release"
cp -a "$release/." "$root/srv/release/"

# The user's commands, by the release's address file:///srv/release/.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -euo pipefail -c '
    base=file:///srv/release
    apt-get update -qq && apt-get install -y -qq --no-install-recommends curl > /dev/null
    mkdir -p /etc/apt/keyrings
    curl -fsSLo /etc/apt/keyrings/rendite-archive-keyring.gpg $base/rendite-archive-keyring.gpg
    curl -fsSLo /etc/apt/sources.list.d/rendite.sources $base/rendite.sources
    sed -i "s|^URIs: .*|URIs: $base/apt|" /etc/apt/sources.list.d/rendite.sources
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q rendite
    apt-cache policy rendite
    rendite --version
' > "$root.log" 2>&1 || { tail -n 20 "$root.log" >&2; rm -f "$root.log"; echo "FAIL rendite from the APT repository" >&2; exit 1; }
grep -A 3 '^rendite:' "$root.log" || true
installed=$(sed -n 's/^ *Installed: //p' "$root.log")
said=$(tail -n 1 "$root.log")
rm -f "$root.log"
if [ "$installed" = "$version" ] && grep -q "$version" <<<"$said"; then
    echo "PASS a fresh root installs rendite $version from the repository: '$said'"
else
    echo "FAIL a fresh root: rendite '$installed' installed, '$said'"
    exit 1
fi
