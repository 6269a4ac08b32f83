#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
#
# Checks the signatures of a signed release in build/release/
# (scripts/release.sh, run with RENDITE_SIGNING_KEY and
# RENDITE_AUTHENTICODE_PKCS12 and _PASSWORD set) as its users meet them:
#   - sqv and gpgv accept SHA256SUMS.asc with rendite-archive-keyring.gpg,
#     and refuse it for a SHA256SUMS with one byte changed;
#   - an apt of its own (its own Dir::Etc, Dir::State and Dir::Cache through
#     APT_CONFIG: the machine's apt is neither read nor changed) reads the
#     repository in apt/ by file:// with the release's rendite.sources and
#     keyring: apt-get update succeeds, each package's version and SHA-256
#     are the release's, apt-get download gives the release's bytes; it
#     refuses the repository with one byte of a Packages changed, and with
#     its Release unsigned; and with a repository of version+1 (the amd64
#     package with only its version changed, signed with the same key) it
#     shows the installed rendite as upgradable;
#   - osslsigncode verify accepts the installer and the rendite.exe in the
#     zip and in the installer against the certificate of
#     RENDITE_AUTHENTICODE_PKCS12, refuses them against any other (the
#     system's CAs), and refuses each once one byte of its signed content
#     changed.
# Usage: scripts/release-verify.sh
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
release=$root/build/release
version=$(scripts/version.sh)
keyring=$release/rendite-archive-keyring.gpg
for variable in RENDITE_SIGNING_KEY RENDITE_AUTHENTICODE_PKCS12; do
    [ -n "${!variable:-}" ] || { echo "release-verify: $variable not set: not a signed release" >&2; exit 2; }
done
[ -f "$release/SHA256SUMS.asc" ] || { echo "release-verify: no $release/SHA256SUMS.asc: run scripts/release.sh" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/rendite-release-verify.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
passes=0
pass() { echo "PASS $1"; passes=$((passes + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
# accepts NAME COMMAND...: passes when COMMAND succeeds; refuses: when it fails.
accepts() { local name=$1; shift; if "$@" > "$tmp/out" 2>&1; then pass "$name"; else fail "$name"; sed 's/^/  | /' "$tmp/out"; fi; }
refuses() { local name=$1; shift; if "$@" > "$tmp/out" 2>&1; then fail "$name"; sed 's/^/  | /' "$tmp/out"; else pass "$name"; fi; }
# change_byte FILE OFFSET: the byte at OFFSET with its lowest bit flipped.
change_byte() {
    local byte
    byte=$(od -An -tu1 -j "$2" -N 1 "$1" | tr -d ' ')
    printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# The sums' signature.
cp "$release/SHA256SUMS" "$tmp/SHA256SUMS"
change_byte "$tmp/SHA256SUMS" 0
accepts "sqv: SHA256SUMS.asc is SHA256SUMS's" sqv --keyring "$keyring" "$release/SHA256SUMS.asc" "$release/SHA256SUMS"
accepts "gpgv: SHA256SUMS.asc is SHA256SUMS's" gpgv --keyring "$keyring" "$release/SHA256SUMS.asc" "$release/SHA256SUMS"
refuses "sqv: SHA256SUMS with one byte changed" sqv --keyring "$keyring" "$release/SHA256SUMS.asc" "$tmp/SHA256SUMS"
refuses "gpgv: SHA256SUMS with one byte changed" gpgv --keyring "$keyring" "$release/SHA256SUMS.asc" "$tmp/SHA256SUMS"
# The same key signs the same file to the same signature (the signature
# time is SOURCE_DATE_EPOCH): a signed release is reproducible with its key.
packaging/openpgp.sh detach "$release/SHA256SUMS" "$tmp/SHA256SUMS.asc" &&
    cmp -s "$tmp/SHA256SUMS.asc" "$release/SHA256SUMS.asc" &&
    pass "the key signs SHA256SUMS again to the same SHA256SUMS.asc" ||
    fail "the key signs SHA256SUMS again to another signature than SHA256SUMS.asc"

# apt_client NAME REPOSITORY [STATUS]: an apt in $tmp/NAME, for the
# repository at REPOSITORY by the release's rendite.sources and keyring, the
# packages in the dpkg status file STATUS (none) installed; then
# "client NAME COMMAND..." runs an apt command with it.
apt_client() {
    local dir=$tmp/$1
    mkdir -p "$dir"/etc/apt.conf.d "$dir"/etc/sources.list.d "$dir"/etc/preferences.d "$dir"/etc/trusted.gpg.d \
             "$dir"/state/lists/partial "$dir"/cache/archives/partial "$dir"/log "$dir"/download
    cat > "$dir/apt.conf" <<CONF
Dir::Etc "$dir/etc/";
Dir::State "$dir/state/";
Dir::State::status "$dir/state/status";
Dir::Cache "$dir/cache/";
Dir::Log "$dir/log/";
APT::Architecture "amd64";
APT::Architectures { "amd64"; "arm64"; };
Acquire::Languages "none";
APT::Sandbox::User "root";
CONF
    cp "${3:-/dev/null}" "$dir/state/status"
    sed -e "s|^URIs: .*|URIs: file://$2|" -e "s|^Signed-By: .*|Signed-By: $keyring|" "$release/rendite.sources" \
        > "$dir/etc/sources.list.d/rendite.sources"
}
client() { local dir=$tmp/$1; shift; (cd "$dir/download" && APT_CONFIG=$dir/apt.conf "$@"); }
# update NAME: apt-get update, failing on any error or warning.
update() { client "$1" apt-get -q update > "$tmp/$1/update.log" 2>&1 && ! grep -q '^[WE]:' "$tmp/$1/update.log"; }

apt_client apt "$release/apt"
if update apt; then
    pass "apt-get update reads the signed repository"
    for arch in amd64 arm64; do
        deb=$release/rendite_${version}_$arch.deb
        show=$(client apt apt-cache show --no-all-versions "rendite:$arch" 2>&1)
        sha256=$(sha256sum < "$deb" | cut -d ' ' -f 1)
        if grep -qx "Version: $version" <<<"$show" && grep -qx "SHA256: $sha256" <<<"$show"; then
            pass "rendite:$arch $version, SHA256 ${sha256:0:12}..."
        else
            fail "rendite:$arch is not version $version with SHA256 $sha256:"; sed 's/^/  | /' <<<"$show"
        fi
        if client apt apt-get -q download "rendite:$arch" > "$tmp/out" 2>&1 &&
           cmp -s "$deb" "$tmp/apt/download/rendite_${version}_$arch.deb"; then
            pass "apt-get download rendite:$arch: the release's ${deb##*/}"
        else
            fail "apt-get download rendite:$arch: not the release's ${deb##*/}"; sed 's/^/  | /' "$tmp/out"
        fi
    done
else
    fail "apt-get update of the signed repository"; sed 's/^/  | /' "$tmp/apt/update.log"
fi

# refused NAME WHY: apt-get update of the repository in $tmp/NAME-repository
# fails, naming WHY; and apt has no rendite from it.
refused() {
    apt_client "$1" "$tmp/$1-repository"
    if update "$1"; then
        fail "apt-get update accepts the repository with $1"
    elif ! grep -q "$2" "$tmp/$1/update.log"; then
        fail "apt-get update refuses the repository with $1, but not for '$2':"; sed 's/^/  | /' "$tmp/$1/update.log"
    elif client "$1" apt-cache show rendite > /dev/null 2>&1; then
        fail "apt-get update refuses the repository with $1, and yet shows rendite"
    else
        pass "apt-get update refuses the repository with $1 ($2)"
    fi
}
cp -a "$release/apt" "$tmp/changed-Packages-repository"
change_byte "$tmp/changed-Packages-repository/dists/stable/main/binary-amd64/Packages" 100
refused changed-Packages 'Hash Sum mismatch'
cp -a "$release/apt" "$tmp/unsigned-Release-repository"
rm "$tmp/unsigned-Release-repository/dists/stable/InRelease" "$tmp/unsigned-Release-repository/dists/stable/Release.gpg"
refused unsigned-Release 'is not signed'

# The next version: the amd64 package with its version raised, in a
# repository of its own, signed with the same key; this version installed.
newer=$(sed 's/[0-9]*$//' <<<"$version")$((${version##*.} + 1))
dpkg-deb -R "$release/rendite_${version}_amd64.deb" "$tmp/newer-package"
sed -i "s/^Version: .*/Version: $newer/" "$tmp/newer-package/DEBIAN/control"
dpkg-deb --root-owner-group -Zxz -b "$tmp/newer-package" "$tmp/rendite_${newer}_amd64.deb" > /dev/null
packaging/apt/repository.sh "$tmp/newer-repository" "$tmp/rendite_${newer}_amd64.deb"
{ echo "Status: install ok installed"; dpkg-deb -f "$release/rendite_${version}_amd64.deb"; } > "$tmp/status"
apt_client newer "$tmp/newer-repository" "$tmp/status"
if update newer && client newer apt list --upgradable 2> /dev/null |
        grep -qx "rendite/stable $newer amd64 \[upgradable from: $version\]"; then
    pass "apt-get update with $newer in the repository: rendite $version upgradable to $newer"
else
    fail "rendite $version not upgradable to $newer:"; sed 's/^/  | /' "$tmp/newer/update.log"
    client newer apt list --upgradable 2>&1 | sed 's/^/  | /'
fi

# Authenticode: the certificate from the PKCS#12 file, the programs from
# the zip and the installer.
openssl pkcs12 -in "$RENDITE_AUTHENTICODE_PKCS12" -nokeys -clcerts -passin fd:3 -out "$tmp/certificate.pem" \
    3< <(printf '%s' "${RENDITE_AUTHENTICODE_PASSWORD-}") 2> /dev/null ||
    fail "the certificate of $RENDITE_AUTHENTICODE_PKCS12"
msi=$release/rendite-$version-win64.msi
mkdir -p "$tmp/zip" "$tmp/msi"
(cd "$tmp/zip" && cmake -E tar xf "$release/rendite-$version-win64.zip")
msiextract -C "$tmp/msi" "$msi" > /dev/null 2>&1
zip_exe=$tmp/zip/rendite-$version-win64/rendite.exe
msi_exe=$(find "$tmp/msi" -name rendite.exe | head -n 1)
[ -n "$msi_exe" ] && cmp -s "$zip_exe" "$msi_exe" && pass "rendite.exe: the same in the zip and the installer" ||
    fail "rendite.exe: not the same in the zip and the installer"
verify() { osslsigncode verify -CAfile "$2" -in "$1" > "$tmp/out" 2>&1 && grep -q 'SHA256' "$tmp/out"; }
# changed FILE: a copy of FILE with one byte of its signed content changed:
# the program's half-way byte (in its code, which the signature covers but
# for the checksum and the signature itself, at the end); the installer's
# 200th byte of the cabinet (a stream the signature covers).
changed() {
    local offset
    cp "$1" "$tmp/changed"
    case $1 in
    *.msi) offset=$(( $(grep -abo MSCF "$1" | head -n 1 | cut -d : -f 1) + 200 )) ;;
    *) offset=$(( $(stat -c %s "$1") / 2 )) ;;
    esac
    change_byte "$tmp/changed" "$offset"
    echo "$tmp/changed"
}
for file in "$msi" "$zip_exe" "$msi_exe"; do
    case $file in "$msi") name=${msi##*/} ;; "$zip_exe") name="rendite.exe of the zip" ;; *) name="rendite.exe of the installer" ;; esac
    [ -f "$file" ] || { fail "no $name"; continue; }
    accepts "osslsigncode verify: $name signed (SHA-256) by the certificate" verify "$file" "$tmp/certificate.pem"
    refuses "osslsigncode verify: $name against the system's CAs" verify "$file" /etc/ssl/certs/ca-certificates.crt
    refuses "osslsigncode verify: $name with one byte changed" verify "$(changed "$file")" "$tmp/certificate.pem"
done

echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
