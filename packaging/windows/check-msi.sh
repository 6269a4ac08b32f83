#!/usr/bin/env bash
# The Windows installer under Wine's msiexec, as a user's machine runs it:
# /i /qn puts the program under Program Files, the Start-menu shortcut with
# its icon and the entry under installed apps (version, publisher, icon)
# in place, and the installed program answers --version and starts; the
# installer of a newer version replaces it, leaving one entry; /x /qn
# leaves none of it.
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
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Rendite.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msiexec() { "$wine" msiexec "$@" > /dev/null 2>&1; }
# The installed-apps entries named Rendite, as "VALUE=DATA" lines, one
# blank line between entries.
entries() {
    "$wine" reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (named) printf "%s\n", block; block = ""; named = 0; next }
        /^ +[A-Za-z]+ +REG_[A-Z_]+ +/ {
            name = $1; sub(/^ +[A-Za-z]+ +REG_[A-Z_]+ +/, ""); block = block name "=" $0 "\n"
            if (name == "DisplayName" && $0 == "Rendite") named = 1
        }
        END { if (named) printf "%s\n", block }'
}
value() { sed -n "s/^$1=//p" <<<"$2"; }

# From a clean state, whatever an interrupted run left.
msiexec /x "$newer_msi" /qn
msiexec /x "$msi" /qn

msiexec /i "$msi" /qn && pass "msiexec /i /qn" || fail "msiexec /i /qn: status $?"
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
    fail "no Start-menu shortcut Rendite.lnk"
fi
entry=$(entries)
[[ $(value DisplayVersion "$entry") == "$version" ]] && pass "installed apps: version $version" \
    || fail "installed apps: version '$(value DisplayVersion "$entry")'"
[[ $(value Publisher "$entry") == "E. Zins" ]] && pass "installed apps: publisher E. Zins" \
    || fail "installed apps: publisher '$(value Publisher "$entry")'"
icon=$(value DisplayIcon "$entry")
[[ $icon == *rendite.ico ]] && pass "installed apps: icon $icon" || fail "installed apps: icon '$icon'"

# The installed program, as the shortcut starts it.
answer=$("$wine" 'C:\Program Files\Rendite\rendite.exe' --version 2>/dev/null | tr -d '\r')
[[ $answer == "rendite $version" ]] && pass "installed program: $answer" \
    || fail "installed program --version: '$answer'"
"$wine" 'C:\Program Files\Rendite\rendite.exe' > /dev/null 2>&1 &
pid=$!
sleep 3
if kill -0 "$pid" 2> /dev/null; then
    pass "installed program starts and is still running after 3 s"
    kill "$pid"
else
    fail "installed program ended within 3 s"
fi
wait "$pid" 2> /dev/null

# The newer version's installer replaces this one: one entry, the newer one.
msiexec /i "$newer_msi" /qn && pass "msiexec /i /qn of version $newer_version" \
    || fail "msiexec /i /qn of version $newer_version: status $?"
versions=$(entries | sed -n 's/^DisplayVersion=//p' | tr '\n' ' ')
[[ $versions == "$newer_version " ]] && pass "installed apps after the upgrade: $versions" \
    || fail "installed apps after the upgrade: versions '$versions', expected only $newer_version"

msiexec /x "$newer_msi" /qn && pass "msiexec /x /qn" || fail "msiexec /x /qn: status $?"
[[ ! -e $installed && ! -e $(dirname "$installed") ]] && pass "program and its folder removed" \
    || fail "left after /x: $(ls "$(dirname "$installed")" 2>&1)"
[[ ! -e $shortcut ]] && pass "shortcut removed" || fail "shortcut left after /x"
[[ -z $(entries) ]] && pass "installed apps: no entry left" || fail "installed apps: entry left after /x"

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
