#!/bin/bash
# The program's arguments: --help and --version answer without a display,
# Qt's own options are taken, anything else is one line on stderr and
# status 2.
set -u
program=$1 version=$2
failures=0 passes=0
export XDG_RUNTIME_DIR=$(mktemp -d)
out=$(mktemp) err=$(mktemp)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$out" "$err"' EXIT

fail() { echo "FAIL $*"; cat "$out" "$err"; failures=$((failures + 1)); }
pass() { echo "PASS $*"; passes=$((passes + 1)); }

# Without a display: status 0, the text on stdout, nothing on stderr.
# arguments|a line stdout must hold
answers=(
    "--version|rendite $version"
    "-v|rendite $version"
    "--help|-v, --version"
    "-h|-h, --help"
    "--help-all|--platform"
)
for entry in "${answers[@]}"; do
    arguments=${entry%%|*} expected=${entry#*|}
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $arguments >"$out" 2>"$err" </dev/null
    code=$?
    if [[ $code -ne 0 || -s $err ]] || ! grep -qF -- "$expected" "$out"; then
        fail "$arguments: exit code $code"
    else
        pass "$arguments: $(head -1 "$out")"
    fi
done
env -u DISPLAY "$program" --version >"$out" 2>"$err" </dev/null
if [[ $(cat "$out") == "rendite $version" ]]; then pass "--version is the one line"; else fail "--version is not one line"; fi

# Anything else: one line on stderr, status 2, nothing on stdout.
# arguments|what the line must hold
wrong=(
    "--bogus|Unknown option 'bogus'."
    "-x|Unknown option 'x'."
    "5|Unexpected argument '5'."
    "-style fusion extra|Unexpected argument 'extra'."
)
for entry in "${wrong[@]}"; do
    arguments=${entry%%|*} expected=${entry#*|}
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=offscreen timeout 10 "$program" $arguments >"$out" 2>"$err" </dev/null
    code=$?
    if [[ $code -ne 2 || $(wc -l <"$err") -ne 1 || -s $out ]] || ! grep -qF -- "$expected" "$err"; then
        fail "$arguments: exit code $code"
    else
        pass "$arguments: $(cat "$err")"
    fi
done

# Qt's own options are taken: the window is still up a second later. The
# platform chosen on the command line counts as a display.
# Runs the program for a second with the arguments after "--", in the
# environment given before it, and expects it still running, silent.
still_running() {
    local settings=() arguments
    while [[ $1 != -- ]]; do settings+=("$1"); shift; done
    shift
    arguments="$*"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" timeout 1 "$program" "$@" \
        >"$out" 2>"$err" </dev/null
    local code=$?
    if [[ $code -ne 124 || -s $err ]]; then fail "$arguments: exit code $code"; else pass "$arguments: still running"; fi
}
still_running QT_QPA_PLATFORM=offscreen -- -style fusion
still_running QT_QPA_PLATFORM=offscreen -- -reverse
still_running -- -platform offscreen

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
