#!/usr/bin/env bash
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
# The same commit builds to the same bytes wherever, whenever and by whomever
# it is built: every time in the artefacts is SOURCE_DATE_EPOCH (the commit's
# time unless set; scripts/source-date-epoch.sh), modes come from umask 022
# as dpkg-buildpackage sets it, and RENDITE_ARM64_MANIFEST=FILE (a release's
# arm64-sysroot.manifest) builds against those package versions.
# scripts/release-check.sh builds it a second time and compares.
# Installs what is missing, as the scripts it calls do. Ends with status 1,
# after building the rest, when an artefact could not be made.
set -euo pipefail
cd "$(dirname "$0")/.."
umask 022
source scripts/source-date-epoch.sh
version=$(scripts/version.sh)
release=build/release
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
# In byte order of the names, whatever the locale.
(cd "$release" && export LC_ALL=C && sha256sum -- * > ../SHA256SUMS.new && mv ../SHA256SUMS.new SHA256SUMS)
echo "release: SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
ls -l "$release"
exit $missing
