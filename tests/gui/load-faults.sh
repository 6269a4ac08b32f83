#!/bin/bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# A form class that does not match its description, or a description with a
# property missing or malformed, stops the program at load: exit code 1 and
# one line on stderr naming the form, the control and the property.
set -u
program=$1
failures=0
# Qt's warning about a missing runtime folder would be a second line.
export XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# mode, then the line expected on stderr
cases=(
    "unanswered-handler|rendite: form THalfScale: Button1.OnClick names Button1Click, which no handler of the form answers to"
    "missing-field|rendite: form THalfScale: the published field Edit9 is not in its description"
    "wrong-class|rendite: form THalfScale: the field Label1 is published with another class than the description's"
    "missing-property|rendite: form THalfScale: THalfScale.TextHeight is missing from its description"
    "malformed-number|rendite: form THalfScale: THalfScale.TextHeight is malformed: the number \"26px\" is not an integer"
    "malformed-rect|rendite: form THalfScale: Button2.geometry is malformed: no width"
    "missing-geometry|rendite: form THalfScale: Label1.geometry is missing from its description"
    "unknown-class|rendite: form THalfScale: Button2.class is malformed: \"TCheckBox\" is not TEdit, TLabel or TButton"
    "unknown-tab-stop|rendite: form THalfScale: THalfScale.tabstops is malformed: names Button9, which is no control of the form"
    "not-xml|rendite: form file HalfScale.ui: line 82: element ui closed by another name"
)
for entry in "${cases[@]}"; do
    mode=${entry%%|*} expected=${entry#*|}
    err=$("$program" "$mode" 2>&1 >/dev/null </dev/null)
    code=$?
    if [[ $code -ne 1 || $err != "$expected" ]]; then
        echo "FAIL $mode: exit code $code, stderr:"
        echo "$err"
        failures=$((failures + 1))
    else
        echo "PASS $mode: $err"
    fi
done
# The same program loads the form with a class that matches it.
out=$("$program" matching 2>&1 </dev/null)
code=$?
if [[ $code -ne 0 || $out != loaded ]]; then
    echo "FAIL matching: exit code $code, output:"
    echo "$out"
    failures=$((failures + 1))
else
    echo "PASS matching"
fi
echo "$((${#cases[@]} + 1 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
