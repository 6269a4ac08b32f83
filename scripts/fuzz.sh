#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# Builds the fuzz targets (the main build with clang and RENDITE_FUZZ:
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, no window, no
# benchmarks) and runs each on a seed corpus made from the case files
# (tests/cases/*.cases, fuzz/corpus/*.cases). Prints the executions per
# target; fails on any finding, whose input is kept as
# build/fuzz/findings/TARGET-crash-*.
# Usage: scripts/fuzz.sh [SECONDS]   explore: each target for SECONDS (default 30),
#                                    fresh random seeds, the corpus kept between runs
#        scripts/fuzz.sh --test      the test command's run: each target a fixed
#                                    count of inputs from a fixed seed and an empty
#                                    corpus, at fixed addresses, so that one commit
#                                    gives one verdict
# What the test run fixes: the seed, the count of inputs, no corpus
# reloading (which goes by the clock), address-space randomisation off
# (setarch -R), the source paths in the debug information (mapped to "."),
# and each target's process: started in the build folder with relative
# paths, under an environment of its own (env -i with PATH, ASAN_OPTIONS,
# UBSAN_OPTIONS), so that the stack lies at the same addresses wherever the
# checkout is. The compares libFuzzer learns from include pointers, and with
# them the inputs it tries. What is not fixed: the sanitizers' records of
# source locations keep the checkout's absolute path (clang 14 maps only the
# debug information and __FILE__), so at another path the targets' data lie
# a little differently and the coverage may differ by a few features (the
# verdict does not); and the compiler and libraries.
#        (build directory: $RENDITE_FUZZ_BUILD or build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=explore
seconds=30
case ${1:-} in
--test) mode=test ;;
'') ;;
*)
    [[ $1 =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS | --test]" >&2; exit 2; }
    seconds=$1
    ;;
esac
scripts/install-deps.sh build fuzz

targets=(read-number fixed-text command bond-yield arithmetic twin-command)
# The test run: inputs per target, about 30 s each on an 8-core 2.4 GHz
# machine shared with other builds, and the seed of libFuzzer's choices.
declare -A test_runs=([read-number]=3000000 [fixed-text]=2500000 [command]=500000 [bond-yield]=60000
                      [arithmetic]=6000000 [twin-command]=400000)
test_seed=1
build=${RENDITE_FUZZ_BUILD:-build/fuzz}
# The checkout's path out of the targets (sanitizer reports, debug
# information): the same commit compiles to the same code at any path.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$PWD=." \
    -DBUILD_TESTING=OFF -DRENDITE_FUZZ=ON -DRENDITE_GUI=OFF -DRENDITE_BENCH=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target rendite-fuzz-seeds "${targets[@]/#/fuzz-}"

seeds=$build/seeds
rm -rf "$seeds"
"$build/bin/rendite-fuzz-seeds" "$seeds" tests/cases/*.cases fuzz/corpus/*.cases

export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# In the test run, the addresses fixed too: the compares libFuzzer learns
# from include pointers, which differ from run to run under address-space
# randomisation, and with them the inputs it goes on to try.
fixed_addresses=()
if [ "$mode" = test ]; then
    if setarch "$(uname -m)" -R true 2> /dev/null; then
        fixed_addresses=(setarch "$(uname -m)" -R)
    else
        echo "fuzz: cannot turn off address-space randomisation here; the runs may take different paths" >&2
    fi
fi
failed=()
summary=()
mkdir -p "$build/findings" "$build/logs"
for target in "${targets[@]}"; do
    log=$build/logs/$target.log
    if [ "$mode" = test ]; then
        corpus=$build/test-corpus/$target
        rm -rf "$corpus"
        # No reloading of the corpus, which happens by the clock.
        limit=(-seed="$test_seed" -runs="${test_runs[$target]}" -reload=0)
        echo "== fuzz-$target, ${test_runs[$target]} inputs from seed $test_seed"
    else
        corpus=$build/corpus/$target
        limit=(-max_total_time="$seconds")
        echo "== fuzz-$target for $seconds s"
    fi
    mkdir -p "$corpus"
    status=0
    if [ "$mode" = test ]; then
        # In the build folder, with paths relative to it and a fixed
        # environment: the same argument and environment strings, so the
        # same stack, wherever the checkout lies.
        (cd "$build" && env -i PATH=/usr/lib/llvm-14/bin:/usr/bin:/bin ASAN_OPTIONS="$ASAN_OPTIONS" \
            UBSAN_OPTIONS="$UBSAN_OPTIONS" "${fixed_addresses[@]}" "./bin/fuzz-$target" "${limit[@]}" \
            -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 -artifact_prefix="findings/$target-" \
            "test-corpus/$target" "seeds/$target") > "$log" 2>&1 || status=$?
    else
        "$build/bin/fuzz-$target" "${limit[@]}" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
            -artifact_prefix="$build/findings/$target-" "$corpus" "$seeds/$target" > "$log" 2>&1 || status=$?
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    # The coverage reached, which tells one run from another.
    reached=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        grep -E 'FINDING|ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -n 20 >&2 || tail -n 20 "$log" >&2
        summary+=("$(printf '%-12s %12s runs  FINDING (exit %d, log %s)' "$target" "${runs:-?}" "$status" "$log")")
    else
        summary+=("$(printf '%-12s %12s runs  %-30s no finding' "$target" "${runs:-?}" "$reached")")
    fi
done

echo
if [ "$mode" = test ]; then
    echo "Fuzzing, fixed inputs from seed $test_seed:"
else
    echo "Fuzzing, $seconds s per target:"
fi
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: findings in ${failed[*]}; inputs in $build/findings/" >&2
    exit 1
fi
