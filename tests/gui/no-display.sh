#!/bin/bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The program without a display: exit code 1 and one line on stderr that
# says so and how to run it under xvfb-run, and nothing else.
set -u
program=$1
failures=0

# Runs the program in the environment given as arguments and checks the outcome.
check() {
    local what=$1 expected=$2
    shift 2
    local err out code
    err=$(mktemp) out=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" >"$out" 2>"$err" </dev/null
    code=$?
    local lines
    lines=$(wc -l <"$err")
    if [[ $code -ne 1 || $lines -ne 1 || -s $out ]] || ! grep -q -- "$expected" "$err" || ! grep -q "xvfb-run" "$err"; then
        echo "FAIL $what: exit code $code, $lines line(s) on stderr:"
        cat "$err" "$out"
        failures=$((failures + 1))
    else
        echo "PASS $what: $(cat "$err")"
    fi
    rm -f "$err" "$out"
}

check "no display variable" "no display found"

# A display number no server listens on.
number=9137
while [[ -e /tmp/.X11-unix/X$number ]]; do number=$((number + 1)); done
check "display without a server" "cannot open the display \":$number\"" DISPLAY=:$number

echo "$((2 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
