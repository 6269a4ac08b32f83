#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# One answer on every build: the same random cases (tests/cross/gen_inputs.py,
# fixed seeds) through the case runner of each build, in yield, click and ext
# modes, and every output compared byte for byte with the x87 build's.
#   scripts/cross-check.sh [COUNT]    COUNT cases a mode (default: 10000 yield
#                                     and click cases, 200000 ext cases)
# Runs on the builds scripts/test.sh made: build/ (x87), build/soft (integer
# code), build/arm64 (under qemu), build/web (WebAssembly under Node.js) and
# build/windows (x87 under Wine); a build that is missing is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-0} =~ ^[0-9]+$ ]] || { echo "usage: scripts/cross-check.sh [COUNT]" >&2; exit 2; }
# The solver's cases cost most under emulation: a case that does not
# converge takes the full bound of Newton steps.
declare -A counts=([yield]=${1:-10000} [click]=${1:-10000} [ext]=${1:-200000})

declare -A runners=(
    [x87]=build/bin/rendite-cases
    [soft]=build/soft/bin/rendite-cases
    [arm64]=build/arm64/tests/rendite-cases.sh
    [web]=build/web/bin/rendite-cases
    [windows]=build/windows/tests/rendite-cases.sh
)
order=(x87 soft arm64 web windows)
for build in "${order[@]}"; do
    [ -f "${runners[$build]}" ] || { echo "cross-check: no runner for $build (${runners[$build]})" >&2; exit 1; }
done

# The cross builds' runners are wrappers that start the emulator.
run() {
    local runner=$1
    shift
    case $runner in *.sh) sh "$runner" "$@" ;; *) "$runner" "$@" ;; esac
}

work=build/cross
rm -rf "$work"
mkdir -p "$work"
failed=0
for mode in yield click ext; do
    count=${counts[$mode]}
    python3 tests/cross/gen_inputs.py "$mode" "$count" 1 > "$work/$mode.in"
    # The builds side by side: each runner is one process.
    pids=()
    for build in "${order[@]}"; do
        run "${runners[$build]}" "$mode" < "$work/$mode.in" > "$work/$mode.$build" 2> "$work/$mode.$build.err" &
        pids+=($!)
    done
    for i in "${!order[@]}"; do
        build=${order[$i]}
        if ! wait "${pids[$i]}"; then
            echo "cross-check: $build's runner failed in $mode mode:" >&2
            head -n 5 "$work/$mode.$build.err" >&2
            failed=1
        elif ! cmp -s "$work/$mode.x87" "$work/$mode.$build"; then
            echo "cross-check: $mode mode, $build differs from x87 on $(diff "$work/$mode.x87" "$work/$mode.$build" | grep -c '^<') of $count cases, first:" >&2
            diff "$work/$mode.x87" "$work/$mode.$build" | head -n 6 >&2 || true
            failed=1
        fi
    done
    printf 'cross-check: %-5s %d cases, %s\n' "$mode" "$count" "$(sha256sum < "$work/$mode.x87" | cut -c1-16)"
done
[ "$failed" -eq 0 ] || exit 1
echo "cross-check: ${order[*]} give the same bytes"
