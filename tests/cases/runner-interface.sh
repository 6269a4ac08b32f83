#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The case runner's command-line interface: exit codes, malformed lines, escapes.
set -uo pipefail
runner=$1
failures=0

# expect NAME EXPECTED_STATUS EXPECTED_STDOUT STDERR_PATTERN MODE INPUT (empty pattern: no stderr)
expect() {
    local name=$1 status=$2 stdout=$3 pattern=$4 mode=$5 input=$6
    local out err code
    err=$(mktemp)
    out=$(printf '%b' "$input" | "$runner" $mode 2> "$err")
    code=$?
    local stderr_ok=1
    if [ -z "$pattern" ]; then
        [ -s "$err" ] && stderr_ok=0
    else
        grep -qE -- "$pattern" "$err" || stderr_ok=0
    fi
    if [ "$code" != "$status" ] || [ "$out" != "$stdout" ] || [ "$stderr_ok" = 0 ]; then
        echo "FAIL $name: status $code, stdout '$out', stderr '$(cat "$err")'"
        failures=$((failures + 1))
    fi
    rm -f "$err"
}

expect "unknown mode" 2 "" "usage: rendite-cases MODE" bogus ""
expect "no mode" 2 "" "usage:" "" ""
expect "too few fields" 2 "" "line 1: malformed" click "5\t10\n"
expect "bad escape" 2 "0xap-1	0" "line 2: malformed" read "5\n\\\\q\n"
expect "short hex escape" 2 "0x8p-3	0" "line 1: malformed" read "\\\\x4\n1\n"
expect "unparsable number" 2 "" "line 1: malformed" yield "5\t10\tninety\n"
expect "unparsable width" 2 "" "line 1: malformed" fixed "0x1p+0\t5x\t2\n"
expect "good lines around a bad one" 2 "0xap-1	0
0xcp-2	0" "line 2: malformed" read "5\n\t\n3\n"
expect "hex escape of a digit" 0 "0xap-1	0" "" read "\\\\x35\n"
expect "escaped tab in a text" 0 "0x8p-2	2" "" read "2\\\\t\n"
expect "high bytes stand for themselves" 0 "0x0p+0	1" "" read "\xc3\xa4\n"
expect "escaped result text" 0 "  +Inf" "" fixed "inf\t6\t2\n"
expect "no input" 0 "" "" click ""

[ "$failures" -eq 0 ] && echo "runner interface: all passed"
exit "$failures"
