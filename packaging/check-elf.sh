#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The hardening of a Linux program as its file shows it: position
# independent (PIE), full RELRO (a GNU_RELRO segment and BIND_NOW), a stack
# that is not executable, the stack protector and fortified calls in use,
# and the control-flow protection in its code.
# Usage: packaging/check-elf.sh PROGRAM   (OBJDUMP: an objdump that reads it)
set -u
program=$1
failures=0
passes=0
pass() { echo "PASS $1"; passes=$((passes + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
check() {  # check WHAT PATTERN TEXT: TEXT has a line matching the extended regular expression
    local line
    line=$(grep -m 1 -E -- "$2" <<<"$3")
    [[ -n $line ]] && pass "$1: $(sed 's/^ *//; s/  */ /g' <<<"$line")" || fail "$1: no /$2/"
}

header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program")

check "position independent" '^ *Type: +DYN ' "$header"
check "PIE flag" '\(FLAGS_1\).*\bPIE\b' "$dynamic"
check "RELRO segment" '^ *GNU_RELRO ' "$segments"
check "BIND_NOW" '\(FLAGS\).*\bBIND_NOW\b' "$dynamic"
check "non-executable stack" '^ *GNU_STACK( +[^ ]+){5} +RW +' "$segments"
check "stack protector" ' __stack_chk_fail\b' "$symbols"
check "fortified calls" ' __[a-z0-9_]+_chk\b' "$symbols"
# Control-flow protection: the program's code starts its functions with a
# landing pad (endbr64; on arm64 paciasp or bti). The program-wide marking
# (IBT, SHSTK or BTI in .note.gnu.property) is not to be had on Debian 12:
# the C library's start files crt1.o, crti.o and crtn.o carry none, and the
# linker marks a program only when every object is marked.
objdump=${OBJDUMP:-objdump}
entry=$("$objdump" -d --no-show-raw-insn --disassemble=main "$program" 2>/dev/null |
        awk '/<main>:/ { getline; sub(/^ *[0-9a-f]+:[ \t]*/, ""); print; exit }')
case $(sed -n 's/^ *Machine: *//p' <<<"$header") in
*X86-64*) pads='^endbr64' ;;
*AArch64*) pads='^(paciasp|bti|hint[[:space:]]+#(25|34))' ;;
*) pads='^$'; fail "machine: $(sed -n 's/^ *Machine: *//p' <<<"$header")" ;;
esac
if ! readelf -sW "$program" | grep -qE ' FUNC +GLOBAL +DEFAULT +[0-9]+ main$'; then
    # A stripped program (the package's) names no function; its code is
    # compared with the tested build's by same-code.sh.
    echo "SKIP control-flow protection: no symbol main (stripped)"
elif [[ $entry =~ $pads ]]; then
    pass "control-flow protection: main begins with $entry"
else
    fail "control-flow protection: main begins with '$entry'"
fi

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
