#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

# The hardening a Windows program declares in its PE header: address space
# layout randomisation with high-entropy (64-bit) addresses, which needs the
# relocations kept, and data execution prevention.
# Usage: packaging/check-pe.sh PROGRAM.exe   (OBJDUMP: the MinGW objdump)
set -u
program=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
headers=$("$objdump" -p "$program") || { echo "FAIL $objdump -p $program"; exit 1; }
failures=0
characteristics=$(sed -n 's/^DllCharacteristics\t*//p' <<<"$headers")
echo "DllCharacteristics $characteristics:" $(sed -n '/^DllCharacteristics/,/^[A-Z]/{/^\t\t/p}' <<<"$headers")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    if sed -n '/^DllCharacteristics/,/^[A-Z]/p' <<<"$headers" | grep -qw "$flag"; then
        echo "PASS $flag"
    else
        echo "FAIL $flag missing"; failures=$((failures + 1))
    fi
done
# Without a base relocation table the loader cannot move the image.
if grep -qE '^Entry 5 [0-9a-f]+ [0-9a-f]*[1-9a-f][0-9a-f]* Base Relocation Directory' <<<"$headers"; then
    echo "PASS base relocations: $(grep -E '^Entry 5 ' <<<"$headers")"
else
    echo "FAIL no base relocations: $(grep -E '^Entry 5 ' <<<"$headers")"; failures=$((failures + 1))
fi
[[ $failures -eq 0 ]]
