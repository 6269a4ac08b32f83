#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The Windows installer under Wine's msiexec, as a user's machine runs it:
# /i /qn puts the program under Program Files, the Start-menu shortcut with
# its icon and the entry under installed apps (version, publisher, icon)
# in place, and the installed program answers --version and starts; the
# installer of a newer version replaces it, leaving one entry; /x /qn
# leaves none of it. Both installers have one upgrade code and product and
# package codes of their own (msiinfo).
# Usage: check-msi.sh PREFIX MSI VERSION NEWER_MSI NEWER_VERSION PROGRAM.exe
#   in a running Wine prefix PREFIX (scripts/windows.sh test); PROGRAM.exe
#   is the program the installer must put in place.
set -u
export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
msi=$2 version=$3 newer_msi=$4 newer_version=$5 expected=$6
# No menu entries on this machine's desktop from the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
failures=0
passes=0
pass() { echo "PASS $1"; passes=$((passes + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Rendite/rendite.exe"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# msiexec ACTION MSI: the file by its Windows name on Wine's drive Z:, the
# root, with the installer's log in $log.
windows_name() { local name=Z:$1; echo "${name//\//\\}"; }
msiexec() { "$wine" msiexec "$1" "$(windows_name "$2")" /qn /l*v "$(windows_name "$log")" > /dev/null 2>&1; }
# property NAME: its value as the installer's log shows it last.
property() { tr -d '\r' < "$log" | sed -n "s/^Property(S): $1 = //p" | tail -n 1; }
# unix_name C:\PATH: the file in the prefix.
unix_name() { local name=${1#[Cc]:\\}; echo "$drive/${name//\\//}"; }
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
products='HKLM\Software\Classes\Installer\Products'
# entries KEY FIELD: the subkeys of KEY whose FIELD is Rendite, as
# "VALUE=DATA" lines, one blank line between entries.
entries() {
    "$wine" reg query "$1" /s 2>/dev/null | tr -d '\r' | awk -v field="$2" '
        /^HKEY_/ { if (named) printf "%s\n", block; block = ""; named = 0; next }
        /^ +[A-Za-z]+ +REG_[A-Z_]+ +/ {
            name = $1; sub(/^ +[A-Za-z]+ +REG_[A-Z_]+ +/, ""); block = block name "=" $0 "\n"
            if (name == field && $0 == "Rendite") named = 1
        }
        END { if (named) printf "%s\n", block }'
}
value() { sed -n "s/^$1=//p" <<<"$2"; }

# Windows Installer's codes: the upgrade code both installers', the product
# code and the package code (the summary's revision number) each one's own.
msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
code_pattern='^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$'
for name in UpgradeCode ProductCode; do
    code=$(msi_property "$msi" "$name") newer_code=$(msi_property "$newer_msi" "$name")
    if [[ ! $code =~ $code_pattern || ! $newer_code =~ $code_pattern ]]; then
        fail "$name '$code', '$newer_code': not a code"
    elif [[ $name == UpgradeCode ]]; then
        [[ $code == "$newer_code" ]] && pass "$name $code of both versions" \
            || fail "$name $code and $newer_code: the newer would not replace the older"
    else
        [[ $code != "$newer_code" ]] && pass "$name $code of $version, $newer_code of $newer_version" \
            || fail "$name $code of both versions"
    fi
done
code=$(package_code "$msi") newer_code=$(package_code "$newer_msi")
[[ $code =~ $code_pattern && $newer_code =~ $code_pattern && $code != "$newer_code" ]] \
    && pass "package codes $code and $newer_code" || fail "package codes '$code' and '$newer_code'"

# From a clean state, whatever an interrupted run left.
msiexec /x "$newer_msi"
msiexec /x "$msi"

msiexec /i "$msi" && pass "msiexec /i /qn" || fail "msiexec /i /qn: status $?"
[[ $(property ALLUSERS) == 1 ]] && pass "installed for every user (ALLUSERS 1)" \
    || fail "ALLUSERS '$(property ALLUSERS)', not a per-machine installation"
# Where the Start menu is: Wine's msiexec takes the user's Start menu for
# ProgramMenuFolder even for every user, Windows the common one.
menu=$(property ProgramMenuFolder)
shortcut=$(unix_name "${menu}Rendite.lnk")
cmp -s "$installed" "$expected" && pass "C:\\Program Files\\Rendite\\rendite.exe" \
    || fail "C:\\Program Files\\Rendite\\rendite.exe missing or not the built program"
if [[ -f $shortcut ]]; then
    # The shortcut's target and icon, in the UTF-16 strings of the .lnk.
    strings=$(strings -el "$shortcut"; strings "$shortcut")
    grep -qi 'Program Files\\Rendite\\rendite.exe' <<<"$strings" && pass "Start-menu shortcut to the program" \
        || fail "Start-menu shortcut's target: $(tr '\n' ' ' <<<"$strings")"
    grep -qi 'rendite.ico' <<<"$strings" && pass "Start-menu shortcut's icon: $(grep -i -m 1 'rendite.ico' <<<"$strings")" \
        || fail "Start-menu shortcut without the icon: $(tr '\n' ' ' <<<"$strings")"
else
    fail "no Start-menu shortcut Rendite.lnk in '$menu'"
fi
entry=$(entries "$uninstall" DisplayName)
[[ $(value DisplayVersion "$entry") == "$version" ]] && pass "installed apps: version $version" \
    || fail "installed apps: version '$(value DisplayVersion "$entry")'"
[[ $(value Publisher "$entry") == "E. Zins" ]] && pass "installed apps: publisher E. Zins" \
    || fail "installed apps: publisher '$(value Publisher "$entry")'"
# Installed apps take the icon from the product's registration.
icon=$(value ProductIcon "$(entries "$products" ProductName)")
if [[ $icon == *rendite.ico && -s $(unix_name "$icon") ]]; then
    pass "installed apps: icon $icon"
else
    fail "installed apps: icon '$icon'"
fi

# The installed program, as the shortcut starts it.
answer=$("$wine" 'C:\Program Files\Rendite\rendite.exe' --version 2>/dev/null | tr -d '\r')
[[ $answer == "rendite $version" ]] && pass "installed program: $answer" \
    || fail "installed program --version: '$answer'"
# Started, it keeps running as the installed program: Wine's process for
# it names it on its command line (a program that cannot start leaves
# Wine's start.exe or nothing).
"$wine" 'C:\Program Files\Rendite\rendite.exe' > /dev/null 2>&1 &
pid=$!
sleep 5
if kill -0 "$pid" 2> /dev/null && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -qi '^C:\\Program Files\\Rendite\\rendite\.exe'; then
    pass "installed program starts and keeps running: $(tr '\0' ' ' < "/proc/$pid/cmdline")"
else
    fail "installed program is not running: $(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null)"
fi
kill "$pid" 2> /dev/null
wait "$pid" 2> /dev/null

# The newer version's installer replaces this one: one entry, the newer one.
msiexec /i "$newer_msi" && pass "msiexec /i /qn of version $newer_version" \
    || fail "msiexec /i /qn of version $newer_version: status $?"
versions=$(entries "$uninstall" DisplayName | sed -n 's/^DisplayVersion=//p' | tr '\n' ' ')
[[ $versions == "$newer_version " ]] && pass "installed apps after the upgrade: $versions" \
    || fail "installed apps after the upgrade: versions '$versions', expected only $newer_version"

msiexec /x "$newer_msi" && pass "msiexec /x /qn" || fail "msiexec /x /qn: status $?"
[[ ! -e $installed && ! -e $(dirname "$installed") ]] && pass "program and its folder removed" \
    || fail "left after /x: $(ls "$(dirname "$installed")" 2>&1)"
[[ ! -e $shortcut ]] && pass "shortcut removed" || fail "shortcut left after /x"
[[ -z $(entries "$uninstall" DisplayName) && -z $(entries "$products" ProductName) ]] \
    && pass "installed apps: no entry left" || fail "installed apps: entry left after /x"

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
