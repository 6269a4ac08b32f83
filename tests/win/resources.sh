#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# resources.sh PROGRAM.exe: the program carries its icon MAINICON at 16, 32,
# 48 and 256 pixels, the manifest (per-monitor DPI awareness, common
# controls 6) and its version, and imports only DLLs that Windows ships.
set -uo pipefail
program=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wrestool -x --type=group_icon --name=MAINICON -o "$work/MAINICON.ico" "$program" 2>/dev/null ||
    fail "no icon group MAINICON"
# wrestool writes the group with its pictures as one .ico file.
sizes=$(icotool -l "$work/MAINICON.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 32 48 256 " ] || fail "MAINICON sizes: '$sizes'"

manifest=$(wrestool -x --raw --type=24 --name=1 "$program" 2>/dev/null)
grep -q 'PerMonitorV2' <<< "$manifest" || fail "manifest: no per-monitor DPI awareness"
grep -q 'Microsoft.Windows.Common-Controls' <<< "$manifest" || fail "manifest: no common controls 6"
wrestool -l --type=16 "$program" | grep -q version || fail "no version information"

imports=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
for dll in $imports; do
    case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | COMCTL32.DLL | SHLWAPI.DLL | MSVCRT.DLL) ;;
    *) fail "imports $dll" ;;
    esac
done

[ "$failures" -eq 0 ] && echo "resources of $(basename "$program"): all passed"
exit "$failures"
