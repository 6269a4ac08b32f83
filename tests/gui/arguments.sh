#!/bin/bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The program's arguments, with a display or without: --help and --version answer,
# Qt's own options are taken, anything else is one line on stderr and
# status 2.
set -u
program=$1 version=$2
failures=0 passes=0
export XDG_RUNTIME_DIR=$(mktemp -d)
out=$(mktemp) err=$(mktemp)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$out" "$err"' EXIT

# display (none, offscreen), arguments, expected status, the stream with
# the text (out, err; the other must stay empty; 124: still running a
# second later, both empty), the text it must hold and, with "=", be exactly
cases=(
    "none|--version|0|out|=rendite $version"
    "none|-v|0|out|=rendite $version"
    "none|--help|0|out|-v, --version"
    "none|-h|0|out|-h, --help"
    "none|--help-all|0|out|--platform"
    "offscreen|--bogus|2|err|=rendite: Unknown option 'bogus'. Try 'rendite --help'."
    "offscreen|-x|2|err|Unknown option 'x'."
    "offscreen|5|2|err|Unexpected argument '5'."
    "offscreen|-style fusion extra|2|err|Unexpected argument 'extra'."
    # Without a display the arguments are checked all the same, against
    # Qt's documented options; --version or --help with a wrong one is an
    # error too.
    "none|--bogus|2|err|=rendite: Unknown option 'bogus'. Try 'rendite --help'."
    "none|--version --bogus|2|err|=rendite: Unknown option 'bogus'. Try 'rendite --help'."
    "none|--bogus --version|2|err|Unknown option 'bogus'."
    "none|--help 5|2|err|Unexpected argument '5'."
    "none|-style fusion extra|2|err|Unexpected argument 'extra'."
    "none|-style|2|err|Missing value after '-style'."
    # Qt takes "-platform NAME", not "-platform=NAME", with a display or without.
    "none|-reverse=1|2|err|=rendite: Unknown option 'reverse'. Try 'rendite --help'."
    "none|-platform=offscreen|2|err|=rendite: Unknown option 'platform'. Try 'rendite --help'."
    "offscreen|-platform=offscreen|2|err|=rendite: Unknown option 'platform'. Try 'rendite --help'."
    # Qt's own options pass the check; then the display is missing.
    "none|-style fusion -reverse|1|err|no display found"
    "none|--style=fusion -qwindowtitle Rendite|1|err|no display found"
    "none|-reverse --version|0|out|=rendite $version"
    # Qt's own options are taken; a platform chosen on the command line
    # counts as a display.
    "offscreen|-qwindowtitle Rendite -session s1|124|-|"
    "offscreen|-style fusion|124|-|"
    "offscreen|-reverse|124|-|"
    "none|-platform offscreen|124|-|"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r display arguments status stream text <<<"$entry"
    settings=()
    [[ $display == offscreen ]] && settings=(QT_QPA_PLATFORM=offscreen)
    # A program that ends by itself gets all the time it takes (a busy
    # machine may be slow to start it); one that keeps running is stopped
    # after a second, however far it got.
    limit=60
    [[ $status -eq 124 ]] && limit=1
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" timeout "$limit" "$program" $arguments \
        >"$out" 2>"$err" </dev/null
    code=$?
    ok=1
    [[ $code -eq $status ]] || ok=0
    case $stream in
    out) shown=$out silent=$err ;;
    err) shown=$err silent=$out ;;
    *) shown=/dev/null silent=$out; [[ -s $err ]] && ok=0 ;;
    esac
    [[ -s $silent ]] && ok=0
    if [[ $stream == err && $(wc -l <"$err") -ne 1 ]]; then ok=0; fi
    if [[ $text == =* ]]; then
        [[ $(cat "$shown") == "${text#=}" ]] || ok=0
    elif [[ -n $text ]]; then
        grep -qF -- "$text" "$shown" || ok=0
    fi
    if [[ $ok -eq 1 ]]; then
        echo "PASS $arguments: status $code $(head -1 "$shown")"
        passes=$((passes + 1))
    else
        echo "FAIL $arguments ($display): status $code, stdout and stderr:"
        cat "$out" "$err"
        failures=$((failures + 1))
    fi
done
echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
