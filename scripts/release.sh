#!/usr/bin/env bash
# Builds every artefact of a release into build/release/, with their
# SHA-256 sums in build/release/SHA256SUMS:
#   rendite_VERSION_amd64.deb    Debian package for PCs      (scripts/package.sh)
#   rendite_VERSION_arm64.deb    Debian package for ARM64    (scripts/package.sh arm64)
#   rendite-VERSION-win64.msi    Windows installer           (scripts/windows.sh)
#   rendite-VERSION-win64.zip    Windows, portable
#   rendite.html                 the calculator as one web page (scripts/web.sh)
# Installs what is missing, as the scripts it calls do. Ends with status 1,
# after building the rest, when an artefact could not be made.
set -euo pipefail
cd "$(dirname "$0")/.."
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
           build/web/rendite.html)
missing=0
for artefact in "${artefacts[@]}"; do
    if [ -f "$artefact" ]; then
        cp "$artefact" "$release/"
    else
        echo "release: missing $artefact" >&2
        missing=1
    fi
done
(cd "$release" && sha256sum -- * > SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
ls -l "$release"
exit $missing
