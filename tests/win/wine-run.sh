#!/usr/bin/env bash
# wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# Runs a Windows program under wine64 in the Wine prefix PREFIX, made on
# first use (at RENDITE_WINE_DPI dots per inch if set, else 96; with Wine's
# own fonts unless RENDITE_WINE_FONTS=system). Standard streams, arguments
# and the exit status pass through.
# A wineserver kept alive for a whole test run (wineserver -p) is used when
# there is one; otherwise Wine starts its own, which ends soon after.
set -euo pipefail
prefix=$1
shift

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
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
exec "$wine" "$@"
