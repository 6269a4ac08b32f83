#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# Runs a Windows program under wine64 in the Wine prefix PREFIX, made on
# first use (at RENDITE_WINE_DPI dots per inch if set, else 96; with Wine's
# own fonts unless RENDITE_WINE_FONTS=system). Standard streams, arguments
# and the exit status pass through. Wine's own error messages (its err
# channel) are kept aside and printed after the program's output only when
# it exits with a status other than 0, so that a failing run says why
# (a DLL that did not load, a prefix or wineserver that went wrong) while a
# passing one prints only what the program prints.
# A wineserver kept alive for a whole test run (wineserver -p) is used when
# there is one; otherwise Wine starts its own, which ends soon after.
set -euo pipefail
prefix=$1
shift

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all,err+all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

if [ ! -f "$prefix/.made" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/.made" ]; then
            "$wine" wineboot --init > "$prefix.log" 2>&1
            # Wine's own fonts (MS Sans Serif, Tahoma, ...) where Windows
            # keeps them: without a 32-bit Wine the prefix set-up stops
            # before it copies them, and every face would fall back to the
            # desktop's (DejaVu Sans).
            fonts=/usr/share/wine/fonts
            if [ -d "$fonts" ] && [ "${RENDITE_WINE_FONTS:-}" != system ]; then
                cp -n "$fonts"/* "$prefix/drive_c/windows/Fonts/"
            fi
            if [ -n "${RENDITE_WINE_DPI:-}" ]; then
                "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
                    /d "$RENDITE_WINE_DPI" /f >> "$prefix.log" 2>&1
            fi
            touch "$prefix/.made"
        fi
    ) 9> "$prefix.lock"
fi

# Wine writes its messages to standard error as "PID:err:CHANNEL:..."; those
# go to a file of their own, the program's own lines pass as they come.
# A Wine that cannot set up the new process's address space (the shared
# user data page taken by another mapping: it happens now and then under
# address-space randomisation) ends before the program starts, and so
# before anything reads standard input or writes output: that start alone
# is tried again, up to three times. Any other failure is the program's.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for attempt in 1 2 3; do
    : > "$errors"
    set +e
    {
        "$wine" "$@" 2>&1 1>&3 3>&- | awk -v errors="$errors" '
            /^[0-9a-f]+:err:/ { print > errors; fflush(errors); next }
            /failed to map the shared user data/ { print > errors; fflush(errors) }
            { print; fflush() }' >&2
        status=${PIPESTATUS[0]}
    } 3>&1
    set -e
    if [ "$status" -ne 0 ] && grep -q 'failed to map the shared user data' "$errors"; then
        echo "wine-run: Wine could not start ${*:1:1} (attempt $attempt of 3)" >&2
        continue
    fi
    break
done
if [ "$status" -ne 0 ] && [ -s "$errors" ]; then
    echo "wine-run: ${*:1:1} ended with status $status; Wine's errors:" >&2
    tail -n 40 "$errors" >&2
fi
exit "$status"
