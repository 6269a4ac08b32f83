#!/bin/bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# arguments.sh PROGRAM VERSION: rendite.exe's arguments, as the Qt build
# answers them: --help and --version on standard output with status 0,
# anything else one line on standard error and status 2.
set -u
program=$1 version=$2
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# arguments, expected status, the stream with the text (the other stays
# empty), the text it must hold, or with "=" be exactly
cases=(
    "--version|0|out|=rendite $version"
    "-v|0|out|=rendite $version"
    "--help|0|out|-v, --version"
    "-h|0|out|Usage: rendite.exe [options]"
    "--bogus|2|err|=rendite: Unknown option 'bogus'. Try 'rendite --help'."
    "-x|2|err|=rendite: Unknown option 'x'. Try 'rendite --help'."
    "5|2|err|=rendite: Unexpected argument '5'. Try 'rendite --help'."
    "--|2|err|=rendite: Unexpected argument '--'. Try 'rendite --help'."
)
for entry in "${cases[@]}"; do
    IFS='|' read -r arguments status stream text <<<"$entry"
    "$program" "$arguments" >"$out" 2>"$err" </dev/null
    code=$?
    ok=1
    [[ $code -eq $status ]] || ok=0
    if [[ $stream == out ]]; then shown=$out silent=$err; else shown=$err silent=$out; fi
    [[ -s $silent ]] && ok=0
    if [[ $text == =* ]]; then
        [[ $(cat "$shown") == "${text#=}" ]] || ok=0
    else
        grep -qF -- "$text" "$shown" || ok=0
    fi
    [[ $ok -eq 1 ]] && continue
    echo "FAIL $arguments: status $code, output: $(cat "$out" "$err")"
    failures=$((failures + 1))
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
