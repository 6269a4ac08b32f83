#!/usr/bin/env bash
# Builds the fuzz targets (the main build with clang and RENDITE_FUZZ:
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, no window, no
# benchmarks) and runs each for SECONDS (default 30) on a seed corpus made
# from the case files (tests/cases/*.cases, fuzz/corpus/*.cases). Prints the
# executions per target; fails on any finding, whose input is kept as
# build/fuzz/findings/TARGET-crash-*.
# Usage: scripts/fuzz.sh [SECONDS]      (build directory: $RENDITE_FUZZ_BUILD or build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
scripts/install-deps.sh build fuzz

targets=(read-number fixed-text command bond-yield arithmetic twin-command)
build=${RENDITE_FUZZ_BUILD:-build/fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DRENDITE_FUZZ=ON -DRENDITE_GUI=OFF -DRENDITE_BENCH=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target rendite-fuzz-seeds "${targets[@]/#/fuzz-}"

seeds=$build/seeds
rm -rf "$seeds"
"$build/bin/rendite-fuzz-seeds" "$seeds" tests/cases/*.cases fuzz/corpus/*.cases

export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=()
summary=()
mkdir -p "$build/findings" "$build/logs"
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    log=$build/logs/$target.log
    mkdir -p "$corpus"
    echo "== fuzz-$target for $seconds s"
    status=0
    "$build/bin/fuzz-$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds/$target" > "$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        grep -E 'FINDING|ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -n 20 >&2 || tail -n 20 "$log" >&2
        summary+=("$(printf '%-12s %12s runs  FINDING (exit %d, log %s)' "$target" "${runs:-?}" "$status" "$log")")
    else
        summary+=("$(printf '%-12s %12s runs  no finding' "$target" "${runs:-?}")")
    fi
done

echo
echo "Fuzzing, $seconds s per target:"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: findings in ${failed[*]}; inputs in $build/findings/" >&2
    exit 1
fi
