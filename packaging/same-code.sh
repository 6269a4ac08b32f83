#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Two builds of a program hold the same program: every section that is
# loaded at run time (code, constants, data, the dynamic linking tables)
# is the same bit for bit. Left out are what differs between build folders
# without changing what runs: the build ID, which hashes the debugging
# information and so the folder's name, and the sections not loaded
# (debugging information, symbols).
# Usage: packaging/same-code.sh PROGRAM OTHER
set -u
first=$1 second=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The loaded sections (flag A), in order.
loaded() {
    readelf -SW "$1" | awk '$1 ~ /^\[/ { sub(/^ *\[ *[0-9]+\] */, "") }
                            $1 ~ /^\./ && $0 ~ / [WXMSILOGTCEop]*A[WXMSILOGTCEop]* / { print $1 }'
}
sections=$(loaded "$first")
second_sections=$(loaded "$second")
if [[ $sections != "$second_sections" ]]; then
    echo "FAIL the loaded sections differ: $(tr '\n' ' ' <<<"$sections") / $(tr '\n' ' ' <<<"$second_sections")"
    exit 1
fi
failures=0
count=0
for section in $sections; do
    [[ $section == .note.gnu.build-id ]] && continue
    objcopy -O binary --only-section="$section" "$first" "$work/1" 2>/dev/null
    objcopy -O binary --only-section="$section" "$second" "$work/2" 2>/dev/null
    if ! cmp -s "$work/1" "$work/2"; then
        echo "FAIL $section differs"
        failures=$((failures + 1))
    fi
    count=$((count + 1))
done
[[ $failures -eq 0 ]] && echo "PASS $count loaded sections the same: $(tr '\n' ' ' <<<"$sections")"
[[ $failures -eq 0 ]]
