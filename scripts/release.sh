#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Builds every artefact of a release into build/release/, with their
# SHA-256 sums in build/release/SHA256SUMS:
#   rendite_VERSION_amd64.deb    Debian package for PCs      (scripts/package.sh)
#   rendite_VERSION_arm64.deb    Debian package for ARM64    (scripts/package.sh arm64)
#   rendite-VERSION-win64.msi    Windows installer           (scripts/windows.sh)
#   rendite-VERSION-win64.zip    Windows, portable
#   rendite.html                 the calculator as one web page (scripts/web.sh)
#   rendite-web-VERSION.zip      the web page as a site to host (scripts/web.sh)
#   arm64-sysroot.manifest       the Debian packages the ARM64 program was built
#                                against (scripts/arm64-sysroot.sh)
#   apt/                         an APT repository of both packages
#                                (packaging/apt/repository.sh)
# Signed, with the keys in the environment:
#   RENDITE_SIGNING_KEY=FILE     an OpenPGP secret key (its passphrase, if any,
#                                in RENDITE_SIGNING_PASSPHRASE): SHA256SUMS.asc,
#                                the repository's InRelease and Release.gpg,
#                                the public key rendite-archive-keyring.gpg and
#                                rendite.sources, the repository for apt
#                                (at RENDITE_APT_URI, by default the homepage's
#                                apt/)
#   RENDITE_AUTHENTICODE_PKCS12=FILE, RENDITE_AUTHENTICODE_PASSWORD
#                                the code-signing certificate and key: rendite.exe
#                                in the zip and the installer, and the installer,
#                                signed (packaging/windows/sign.sh)
# Without them it says which parts are unsigned, and the rest is the same.
#   RENDITE_SIGNATURES_FROM=DIR  instead of keys, a signed release (as
#                                downloaded): every signature of DIR put in
#                                place in this build, where it must fit
#                                (checked by gpgv, osslsigncode): the release
#                                rebuilt without its keys, to compare.
# The same commit builds to the same bytes wherever, whenever and by whomever
# it is built, signed with the same keys to the same signatures: every time
# in the artefacts and signatures is SOURCE_DATE_EPOCH (the commit's time
# unless set; scripts/source-date-epoch.sh), modes come from umask 022
# as dpkg-buildpackage sets it, and RENDITE_ARM64_MANIFEST=FILE (a release's
# arm64-sysroot.manifest) builds against those package versions.
# SHA256SUMS lists every file of the release but itself and SHA256SUMS.asc.
# scripts/release-check.sh builds it a second time and compares.
# Installs what is missing, as the scripts it calls do. Ends with status 1,
# after building the rest, when an artefact could not be made.
set -euo pipefail
# The keys' and signatures' paths as the caller gave them, absolute.
for variable in RENDITE_SIGNING_KEY RENDITE_AUTHENTICODE_PKCS12 RENDITE_SIGNATURES_FROM; do
    [ -n "${!variable:-}" ] || continue
    [ -e "${!variable}" ] || { echo "release: $variable=${!variable}: no such file" >&2; exit 2; }
    export "$variable=$(realpath "${!variable}")"
done
cd "$(dirname "$0")/.."
umask 022
source scripts/source-date-epoch.sh
version=$(scripts/version.sh)
release=build/release
homepage=$(sed -n 's/.*HOMEPAGE_URL "\([^"]*\)".*/\1/p' CMakeLists.txt)
apt_uri=${RENDITE_APT_URI:-${homepage%/}/apt}
[ "${RENDITE_SIGNATURES_FROM:-}" != "$(realpath -m "$release")" ] ||
    { echo "release: RENDITE_SIGNATURES_FROM is the release to be made" >&2; exit 2; }
scripts/install-deps.sh repro
rm -rf "$release"
mkdir -p "$release"

scripts/package.sh amd64
scripts/package.sh arm64
scripts/windows.sh
scripts/web.sh

artefacts=(build/package/rendite_"$version"_amd64.deb build/package/rendite_"$version"_arm64.deb
           build/package/rendite-"$version"-win64.msi build/package/rendite-"$version"-win64.zip
           build/web/rendite.html build/web/rendite-web-"$version".zip)
missing=0
for artefact in "${artefacts[@]}"; do
    if [ -f "$artefact" ]; then
        cp "$artefact" "$release/"
    else
        echo "release: missing $artefact" >&2
        missing=1
    fi
done
if [ -f build/arm64-sysroot/manifest ]; then
    cp build/arm64-sysroot/manifest "$release/arm64-sysroot.manifest"
else
    echo "release: missing build/arm64-sysroot/manifest" >&2
    missing=1
fi
debs=()
for arch in amd64 arm64; do
    [ -f "$release/rendite_${version}_$arch.deb" ] && debs+=("$release/rendite_${version}_$arch.deb")
done
if [ ${#debs[@]} -ne 0 ]; then
    packaging/apt/repository.sh "$release/apt" "${debs[@]}"
fi

# The OpenPGP signatures: made with the key, or taken from the signed
# release and checked to fit this one.
keyring=$release/rendite-archive-keyring.gpg
# taken FILE SIGNATURE: SIGNATURE (detached or clear-signed) copied from the
# signed release, where it is FILE's by the copied keyring. Where it is not,
# there is none: the comparison with that release names the difference.
taken() {
    local name=${2#"$release"/} kind=detached
    [ "${name##*/}" = InRelease ] && kind=clear
    if ! cp "$from/$name" "$2" 2> /dev/null; then
        echo "release: no $name in $from" >&2
        return 0
    fi
    if [ $kind = clear ]; then
        gpgv --keyring "$keyring" --output - "$2" 2> /dev/null | cmp -s - "$1"
    else
        gpgv --keyring "$keyring" "$2" "$1" 2> /dev/null
    fi || { echo "release: $from's $name does not fit this ${1#"$release"/}: they differ" >&2; rm -f "$2"; }
}
from=
if [ -n "${RENDITE_SIGNING_KEY:-}" ]; then
    packaging/openpgp.sh keyring "$keyring"
    packaging/apt/sources.sh "$apt_uri" > "$release/rendite.sources"
elif [ -n "${RENDITE_SIGNATURES_FROM:-}" ] && [ -f "$RENDITE_SIGNATURES_FROM/SHA256SUMS.asc" ]; then
    from=$RENDITE_SIGNATURES_FROM
    cp "$from/rendite-archive-keyring.gpg" "$from/rendite.sources" "$release/" || missing=1
    if [ -f "$release/apt/dists/stable/Release" ]; then
        taken "$release/apt/dists/stable/Release" "$release/apt/dists/stable/InRelease"
        taken "$release/apt/dists/stable/Release" "$release/apt/dists/stable/Release.gpg"
    fi
fi
# Every file but the sums and their signature, in byte order of the names
# whatever the locale.
(cd "$release" && export LC_ALL=C &&
 find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n' | sort | xargs -d '\n' sha256sum -- \
     > ../SHA256SUMS.new && mv ../SHA256SUMS.new SHA256SUMS)
echo "release: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
fingerprint() { gpg --show-keys --with-colons "$keyring" 2> /dev/null | awk -F: '$1 == "fpr" { print $10; exit }'; }
if [ -n "${RENDITE_SIGNING_KEY:-}" ]; then
    packaging/openpgp.sh detach "$release/SHA256SUMS" "$release/SHA256SUMS.asc"
    echo "release: SHA256SUMS and the APT repository signed with OpenPGP key $(fingerprint)"
elif [ -n "$from" ]; then
    taken "$release/SHA256SUMS" "$release/SHA256SUMS.asc"
    echo "release: SHA256SUMS's and the APT repository's signatures taken from $from (key $(fingerprint))"
else
    echo "release: UNSIGNED: no RENDITE_SIGNING_KEY: no SHA256SUMS.asc, the APT repository's Release unsigned"
fi
if [ -n "${RENDITE_AUTHENTICODE_PKCS12:-}" ]; then
    echo "release: rendite.exe and the installer signed with Authenticode"
elif [ -n "${RENDITE_SIGNATURES_FROM:-}" ]; then
    echo "release: rendite.exe's and the installer's Authenticode signatures taken from $RENDITE_SIGNATURES_FROM"
else
    echo "release: UNSIGNED: no RENDITE_AUTHENTICODE_PKCS12: rendite.exe and the installer without Authenticode"
fi
ls -l "$release"
exit $missing
