#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The ctest oracle.ext-cases: runs the x87 generator of the ext-*.cases files
# (gen_ext.cpp, built as rendite-gen-ext) into a temporary folder and diffs
# what it writes with the committed files.
# Usage: check_ext_cases.sh GENERATOR CASES-FOLDER
set -euo pipefail
generator=$1
cases=$2
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

"$generator" "$fresh"
status=0
count=0
for file in "$fresh"/*.cases; do
    name=$(basename "$file")
    count=$((count + 1))
    if [ ! -f "$cases/$name" ]; then
        echo "$name: generated, but not committed"
        status=1
    elif ! diff -u --label "committed/$name" --label "generated/$name" "$cases/$name" "$file"; then
        echo "$name: differs from what rendite-gen-ext writes"
        status=1
    fi
done
if [ "$status" = 0 ]; then
    echo "check_ext_cases: $count generated files as committed"
else
    echo "check_ext_cases: run build/bin/rendite-gen-ext tests/cases, or mend the generator"
fi
exit "$status"
