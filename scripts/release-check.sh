#!/usr/bin/env bash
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
     exec env TZ=Pacific/Auckland LC_ALL="$locale" LANG="$locale" \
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

# Each artefact of either list: the same sum in both, or named.
failures=0
passes=0
while read -r name sum1 sum2; do
    if [ "$sum1" = "$sum2" ]; then
        echo "PASS $name"
        passes=$((passes + 1))
    else
        echo "FAIL $name differs: $first/$name ${sum1:0:12}, $second/build/release/$name ${sum2:0:12}"
        failures=$((failures + 1))
    fi
done < <(LC_ALL=C join -a 1 -a 2 -e - -o 0,1.2,2.2 \
             <(awk '{ print $2, $1 }' "$first/SHA256SUMS" | LC_ALL=C sort) \
             <(awk '{ print $2, $1 }' "$report/SHA256SUMS" | LC_ALL=C sort))
if cmp -s "$first/SHA256SUMS" "$report/SHA256SUMS"; then
    echo "PASS SHA256SUMS"
    passes=$((passes + 1))
    rm -rf "$tmp"
else
    echo "FAIL SHA256SUMS differ; the second build is kept in $tmp (diffoscope FIRST SECOND shows how)"
    failures=$((failures + 1))
fi
echo "$passes passed, $failures failed"
[ $failures -eq 0 ]
