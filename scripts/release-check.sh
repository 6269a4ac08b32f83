#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Checks that the release is reproducible: builds it a second time from the
# same source in a temporary folder elsewhere, in another time zone
# (Pacific/Auckland), locale (de_DE.UTF-8, made with localedef where
# missing; C.UTF-8 where it cannot be), umask (0002) and with the clock a
# day ahead (faketime; the files' times stay the file system's, which CMake
# copies at install), and compares its SHA256SUMS with those of
# build/release (scripts/release.sh, run first). Names each artefact that
# differs, and then ends with status 1 and keeps the second build for
# diffoscope. The second build's log and SHA256SUMS stay in
# build/release-check/ either way.
# The two builds share only what is downloaded or installed: the arm64
# sysroot's package downloads (the second build takes the versions of the
# first's arm64-sysroot.manifest, and unpacks them itself), Debian's
# emscripten cache and the machine's packages; never a build folder.
# The source is the commit checked out with the work tree's changes to its
# files (git stash create, which changes no branch and no file), at the
# commit's SOURCE_DATE_EPOCH; files git does not track are not in it.
# build/release must be the commit's that is checked out: a commit since
# changes SOURCE_DATE_EPOCH, and with it the programs' time stamps.
# The second build has no keys, as anyone's who checks a release: it takes
# the first's signatures instead (RENDITE_SIGNATURES_FROM, scripts/release.sh),
# which fit only what is the same but for them, and then must be the same
# bytes, signatures and all. A Windows file that differs is compared again
# with the signatures of both removed (osslsigncode remove-signature), to
# tell a signature that did not fit from content that differs.
# Usage: scripts/release-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
first=$root/build/release
report=$root/build/release-check
if [ ! -f "$first/SHA256SUMS" ]; then
    echo "release-check: no $first/SHA256SUMS: run scripts/release.sh first" >&2
    exit 2
fi
scripts/install-deps.sh repro >&2
source scripts/source-date-epoch.sh

locale=de_DE.UTF-8
if ! locale -a 2> /dev/null | grep -qix 'de_DE.utf8'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8 2> /dev/null || locale=C.UTF-8
fi

commit=$(git -c user.name=release-check -c user.email=release-check@rendite.example stash create)
commit=${commit:-$(git rev-parse HEAD)}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/rendite-release-check.XXXXXX")
second=$tmp/rendite
git clone -q --shared --no-checkout "$root" "$second"
git -C "$second" checkout -q --detach "$commit"
mkdir -p "$second/build/arm64-sysroot"
[ -d "$root/build/arm64-sysroot/apt" ] && cp -a "$root/build/arm64-sysroot/apt" "$second/build/arm64-sysroot/"
rm -rf "$report"
mkdir -p "$report"

# elsewhere COMMAND...: COMMAND in the second build's folder and conditions.
elsewhere() {
    (cd "$second" && umask 0002 &&
     exec env -u RENDITE_SIGNING_KEY -u RENDITE_SIGNING_PASSPHRASE -u RENDITE_AUTHENTICODE_PKCS12 \
         -u RENDITE_AUTHENTICODE_PASSWORD RENDITE_SIGNATURES_FROM="$first" \
         TZ=Pacific/Auckland LC_ALL="$locale" LANG="$locale" \
         RENDITE_ARM64_MANIFEST="$first/arm64-sysroot.manifest" NO_FAKE_STAT=1 faketime -m -f +1d "$@")
}
echo "release-check: the release again in $second;" \
     "$(elsewhere bash -c 'echo "umask $(umask), LC_ALL=$LC_ALL, $(date)"')"
start=$SECONDS
status=0
elsewhere scripts/release.sh > "$report/release.log" 2>&1 || status=$?
echo "release-check: built in $((SECONDS - start)) s (log build/release-check/release.log)"
if [ $status -ne 0 ]; then
    tail -n 40 "$report/release.log" >&2
    echo "release-check: the second build failed (status $status); kept in $tmp" >&2
    exit 1
fi
cp "$second/build/release/SHA256SUMS" "$report/"
[ -f "$second/build/release/SHA256SUMS.asc" ] && cp "$second/build/release/SHA256SUMS.asc" "$report/"

# unsigned_same NAME: whether the Windows file NAME of both builds is the
# same with its signature removed; for the zip, its rendite.exe.
unsigned_same() {
    local side dir=$tmp/unsigned
    rm -rf "$dir"
    for side in first second; do
        local file=$first/$1
        [ $side = second ] && file=$second/build/release/$1
        mkdir -p "$dir/$side"
        if [[ $1 == *.zip ]]; then
            (cd "$dir/$side" && cmake -E tar xf "$file") || return 1
            file=$(find "$dir/$side" -name rendite.exe | head -n 1)
        fi
        osslsigncode remove-signature -in "$file" -out "$dir/$side.unsigned" > /dev/null 2>&1 || return 1
    done
    cmp -s "$dir/first.unsigned" "$dir/second.unsigned"
}

# Each artefact of either list: the same sum in both, or named.
failures=0
passes=0
pass() { echo "PASS $1"; passes=$((passes + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
while read -r name sum1 sum2; do
    if [ "$sum1" = "$sum2" ]; then
        pass "$name"
    else
        fail "$name differs: $first/$name ${sum1:0:12}, $second/build/release/$name ${sum2:0:12}"
        if [[ $name == *.msi || $name == *.zip ]] && unsigned_same "$name"; then
            echo "     but not with the signatures removed: only the signature differs"
        fi
    fi
done < <(LC_ALL=C join -a 1 -a 2 -e - -o 0,1.2,2.2 \
             <(awk '{ print $2, $1 }' "$first/SHA256SUMS" | LC_ALL=C sort) \
             <(awk '{ print $2, $1 }' "$report/SHA256SUMS" | LC_ALL=C sort))
# The sums' signature, taken from the first: it fits the second's sums.
if [ -f "$first/SHA256SUMS.asc" ] || [ -f "$report/SHA256SUMS.asc" ]; then
    if cmp -s "$first/SHA256SUMS.asc" "$report/SHA256SUMS.asc"; then
        pass SHA256SUMS.asc
    else
        fail "SHA256SUMS.asc missing in the second build: it does not fit its SHA256SUMS"
    fi
fi
if cmp -s "$first/SHA256SUMS" "$report/SHA256SUMS"; then
    pass SHA256SUMS
else
    fail "SHA256SUMS differ; the second build is kept in $tmp (diffoscope FIRST SECOND shows how)"
fi
[ $failures -eq 0 ] && rm -rf "$tmp"
echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
