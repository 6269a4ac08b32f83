#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Runs one case file through the case runner and compares the results.
# File name: MODE-whatever.cases. Lines: "< input" (a case), "> result" (the
# expected result line of the case before), "#" comments, blank lines.
set -euo pipefail
runner=$1
file=$2
mode=$(basename "$file" .cases)
mode=${mode%%-*}

expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT

grep '^> ' "$file" | cut -c3- > "$expected" || true
grep '^< ' "$file" | cut -c3- | "$runner" "$mode" > "$actual"
if ! diff -u --label expected --label actual "$expected" "$actual"; then
    echo "case file $file: results differ" >&2
    exit 1
fi
echo "$(wc -l < "$expected") cases passed"
