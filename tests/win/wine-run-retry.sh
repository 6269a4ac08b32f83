#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# wine-run-retry.sh WINE-RUN: wine-run.sh against a stand-in wine64 that
# fails to start its first N times as Wine does when the shared user data
# page is taken. A start that failed so is tried again, with standard input
# intact; three such failures end with Wine's reason; any other failure is
# not tried again.
set -euo pipefail
wine_run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
touch "$work/prefix/.made"
cat > "$work/bin/wine64" <<'STANDIN'
#!/bin/bash
n=$(cat "$STATE" 2> /dev/null || echo 0)
echo $((n + 1)) > "$STATE"
if [ "$n" -lt "$FAILED_STARTS" ]; then
    echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
    exit 1
fi
[ "$2" = fail ] && exit 7
cat
STANDIN
chmod +x "$work/bin/wine64"
failures=0
run() {  # run FAILED_STARTS ARGUMENT: wine-run's output and status, and how often it started Wine
    rm -f "$work/state"
    set +e
    output=$(echo "the input" | STATE=$work/state FAILED_STARTS=$1 PATH="$work/bin:$PATH" \
                 bash "$wine_run" "$work/prefix" program.exe "$2" 2> "$work/err")
    status=$?
    set -e
    starts=$(cat "$work/state")
}
expect() {  # expect WHAT CONDITION...
    local what=$1; shift
    if "$@"; then echo "PASS $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
run 2 echo
expect "two failed starts, then the program with its input" [ "$status:$starts:$output" = "0:3:the input" ]
run 3 echo
gave_up() { [ "$status:$starts" = "1:3" ] && grep -q 'failed to map the shared user data' "$work/err"; }
expect "three failed starts end with Wine's reason" gave_up
run 0 fail
expect "a program's own failure is not tried again" [ "$status:$starts" = "7:1" ]
[ $failures -eq 0 ]
