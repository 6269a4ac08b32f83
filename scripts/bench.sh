#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Builds and runs the benchmarks: the yield solver against QuantLib and the
# plain-double floor, the number-text conversions, each extended operation
# on the x87 and in integer code, start-up to the first frame
# and memory against a bare Qt window (under one Xvfb), and the convergence
# sweep; on request, the yield solve in WebAssembly (the case runner under
# Node.js, built by scripts/web.sh) against the native integer-code one.
# Prints the machine and every figure, and keeps a copy of the output in the
# build directory (bench-report.txt).
# Usage: scripts/bench.sh [solver] [ops] [startup] [sweep] [wasm]
#        (default: the first four)
#        build directory: $RENDITE_BENCH_BUILD or build/bench (the native
#        integer-code case runner in its soft/)
set -euo pipefail
cd "$(dirname "$0")/.."
parts=("$@")
[ ${#parts[@]} -ne 0 ] || parts=(solver ops startup sweep)
for part in "${parts[@]}"; do
    case $part in
    solver | ops | startup | sweep | wasm) ;;
    *) echo "usage: scripts/bench.sh [solver] [ops] [startup] [sweep] [wasm]" >&2; exit 2 ;;
    esac
done
scripts/install-deps.sh build gui bench

build=${RENDITE_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRENDITE_GUI=ON -DRENDITE_BENCH=ON > /dev/null
cmake --build "$build" -j "$(nproc)" --target rendite rendite-bench rendite-ops-bench rendite-startup-bench rendite-bare-window rendite-sweep
if [[ " ${parts[*]} " == *" wasm "* ]]; then
    scripts/web.sh build
    cmake -S . -B "$build/soft" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DRENDITE_GUI=OFF \
        -DRENDITE_BENCH=OFF -DRENDITE_ARITHMETIC=soft > /dev/null
    cmake --build "$build/soft" -j "$(nproc)" --target rendite-cases
fi

report=$build/bench-report.txt
exec > >(tee "$report") 2>&1
echo "Machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1), $(uname -sr)"
echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')"

for part in "${parts[@]}"; do
    echo
    case $part in
    solver)
        echo "== Yield solver and number text: $build/bin/rendite-bench"
        "$build/bin/rendite-bench" --benchmark_repetitions=15 --benchmark_min_time=0.02 \
            --benchmark_report_aggregates_only=true
        ;;
    ops)
        echo "== Extended operations: $build/bin/rendite-ops-bench"
        "$build/bin/rendite-ops-bench" --benchmark_repetitions=3 --benchmark_min_time=0.05 \
            --benchmark_report_aggregates_only=true
        ;;
    startup)
        echo "== Start-up: $build/bin/rendite-startup-bench under xvfb-run"
        xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
            "$build/bin/rendite-startup-bench" --runs 20 "$build/bin/rendite" "$build/bin/rendite-bare-window"
        ;;
    sweep)
        echo "== Convergence sweep: $build/bin/rendite-sweep"
        "$build/bin/rendite-sweep"
        ;;
    wasm)
        echo "== Yield solve, WebAssembly against native integer code: bench/web/solve_bench.py"
        bench/web/solve_bench.py build/web/bin/rendite-cases.js "$build/soft/bin/rendite-cases"
        ;;
    esac
done
