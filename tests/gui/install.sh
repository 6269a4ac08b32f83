#!/bin/bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The install target puts the program, its desktop entry, its icons and its
# AppStream metainfo where a desktop and a software centre find them.
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

expected=(bin/rendite share/applications/rendite.desktop share/icons/hicolor/scalable/apps/rendite.svg
          share/metainfo/example.rendite.rendite.metainfo.xml)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/rendite.png")
done

failures=0
passes=0
for file in "${expected[@]}"; do
    if [[ -s $prefix/$file ]]; then passes=$((passes + 1)); else echo "FAIL missing $file"; failures=$((failures + 1)); fi
done
[[ -x $prefix/bin/rendite ]] || { echo "FAIL bin/rendite is not executable"; failures=$((failures + 1)); }

# Each PNG is drawn at the size its folder names.
for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/rendite.png
    [[ -s $png ]] || continue
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    if [[ $width -ne $size || $height -ne $size ]]; then
        echo "FAIL ${size}x${size}/rendite.png is ${width}x${height}"; failures=$((failures + 1))
    fi
done

desktop=$prefix/share/applications/rendite.desktop
for entry in "Type=Application" "Exec=rendite" "Icon=rendite" "Terminal=false"; do
    grep -qx "$entry" "$desktop" 2>/dev/null || { echo "FAIL rendite.desktop lacks $entry"; failures=$((failures + 1)); }
done

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
