#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Checks the Debian package as users get it: lintian finds no errors and no
# missing hardening, the control fields, the files it installs, the
# changelog's version, the AppStream metainfo, the program's hardening, and
# the program taken out of it answers --version and starts offscreen.
# Usage: packaging/check-deb.sh DEB VERSION [ARCH [SYSROOT]]
#   ARCH amd64 (default) or arm64; an arm64 program runs under
#   qemu-aarch64-static with the libraries and Qt plugins of SYSROOT
#   (scripts/arm64-sysroot.sh).
set -u
deb=$1
version=$2
arch=${3:-amd64}
sysroot=${4:-}
here=$(dirname "$0")
failures=0
passes=0
pass() { echo "PASS $1"; passes=$((passes + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

[[ ${deb##*/} == "rendite_${version}_${arch}.deb" ]] && pass "file name ${deb##*/}" \
    || fail "file name ${deb##*/}, expected rendite_${version}_${arch}.deb"

# lintian prints every tag it finds, informational ones included; errors
# fail the check, warnings are shown, and so is missing hardening
# (hardening-no-bindnow, say, is only informational).
report=$(lintian --fail-on error --display-info "$deb" 2>&1)
status=$?
report=$(grep -v '^running with root privileges' <<<"$report")
[[ -n $report ]] && printf '  | %s\n' "$report"
[[ $status -eq 0 ]] && pass "lintian: no errors" || fail "lintian: exit status $status"
grep -q ' hardening-' <<<"$report" && fail "lintian: hardening tags" || pass "lintian: no hardening tag"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {  # expect_field NAME PATTERN: the field matches the extended regular expression
    local value
    value=$(field "$1")
    if [[ $value =~ $2 ]]; then
        local found=${BASH_REMATCH[0]#, }
        pass "$1: ${found%,}"
    else
        fail "$1 is '$value', expected /$2/"
    fi
}
expect_field Package '^rendite$'
expect_field Version "^${version//./\\.}$"
expect_field Architecture "^${arch}\$"
expect_field Section '^math$'
expect_field Priority '^optional$'
expect_field Maintainer '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'
expect_field Homepage '^https://[^ ]+$'
# From dpkg-shlibdeps (the Qt libraries, with versions), and the window's font.
expect_field Depends '(^|, )libqt6widgets6 \(>= [^)]+\)(,|$)'
expect_field Depends '(^|, )fonts-dejavu-extra(,|$)'
expect_field Recommends '(^|, )qt6-translations-l10n(,|$)'
summary=$(field Description | head -n 1)
long=$(field Description | tail -n +2 | wc -l)
[[ -n $summary && $long -ge 2 ]] && pass "Description: '$summary' and $long lines" \
    || fail "Description: short '$summary', $long long lines"

listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
expect_file() {  # expect_file PATH [x]: the package holds the regular file, executable with x
    local mode
    mode=$(awk -v path="./$1" '$2 == path { print $1 }' <<<"$listing")
    if [[ $mode != -* ]]; then
        fail "missing /$1"
    elif [[ ${2:-} == x && $mode != -rwxr-xr-x ]]; then
        fail "/$1 is $mode, not executable"
    else
        pass "/$1"
    fi
}
expect_file usr/bin/rendite x
expect_file usr/share/applications/rendite.desktop
expect_file usr/share/metainfo/example.rendite.rendite.metainfo.xml
expect_file usr/share/icons/hicolor/scalable/apps/rendite.svg
for size in 16 32 48 64 128 256; do
    expect_file "usr/share/icons/hicolor/${size}x${size}/apps/rendite.png"
done
expect_file usr/share/man/man1/rendite.1.gz
expect_file usr/share/man/de/man1/rendite.1.gz
expect_file usr/share/doc/rendite/copyright
expect_file usr/share/doc/rendite/changelog.gz

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/rendite

top=$(gzip -dc "$root/usr/share/doc/rendite/changelog.gz" | head -n 1)
[[ $top == "rendite ($version) "* ]] && pass "changelog starts with $version" \
    || fail "changelog starts with '$top', not version $version"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$root/usr/share/doc/rendite/copyright" && pass "copyright in the machine-readable format" \
    || fail "copyright lacks the Format line of the machine-readable format"

# The metainfo together with the desktop entry it names, as installed.
if metainfo_report=$(bash "$here/check-metainfo.sh" "$root" "$version"); then
    pass "AppStream metainfo of the package: no issue"
else
    fail "AppStream metainfo of the package"
fi
printf '  %s\n' "$metainfo_report"

# The shipped program's hardening, read from the file.
objdump=objdump
[[ $arch == arm64 ]] && objdump=aarch64-linux-gnu-objdump
if elf_report=$(OBJDUMP=$objdump bash "$here/check-elf.sh" "$program"); then
    pass "hardening of /usr/bin/rendite"
else
    fail "hardening of /usr/bin/rendite"
fi
printf '  %s\n' "$elf_report"

# The program runs here, or under qemu with the arm64 libraries.
run=()
if [[ $arch == arm64 ]]; then
    run=(qemu-aarch64-static -L "$sysroot")
    export QT_PLUGIN_PATH=$sysroot/usr/lib/aarch64-linux-gnu/qt6/plugins
fi

# --version prints the version and nothing else, with or without a display.
check_version() {  # check_version WHAT ENV...
    local what=$1 out err status
    shift
    out=$(mktemp) err=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "${run[@]}" "$program" --version \
        >"$out" 2>"$err" </dev/null
    status=$?
    if [[ $status -eq 0 && $(cat "$out") == "rendite $version" ]]; then
        pass "--version $what: $(cat "$out")"
    else
        fail "--version $what: status $status, stdout '$(head -c 200 "$out")', stderr '$(head -c 200 "$err")'"
    fi
    rm -f "$out" "$err"
}
check_version offscreen QT_QPA_PLATFORM=offscreen
check_version "without a display"

# The window comes up offscreen and stays up.
log=$(mktemp)
QT_QPA_PLATFORM=offscreen "${run[@]}" "$program" >"$log" 2>&1 </dev/null &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
    pass "starts offscreen and is still running after 3 s"
    kill "$pid"
else
    wait "$pid"
    fail "ended within 3 s offscreen with status $?: $(head -c 300 "$log")"
fi
wait "$pid" 2>/dev/null
rm -f "$log"

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
