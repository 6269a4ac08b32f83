#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""The yield solve in WebAssembly against the native integer-code solve (a
benchmark, not a test).

    solve_bench.py WASM_RUNNER NATIVE_RUNNER [ROUNDS]

Both are the case runner (rendite-cases): WASM_RUNNER the WebAssembly one
(build/web/bin/rendite-cases, run under Node.js), NATIVE_RUNNER one built
with the integer-code arithmetic (RENDITE_ARITHMETIC=soft). Each gets the
same yield lines (5 %, 10 years, 95, the solver benchmark's first bond) in
`yield` mode, SHORT and LONG lines of them; the time per line is the
difference of the two runs' times over the difference of the counts, so
that start-up (Node.js, compiling the module) drops out, and what remains is
the solve with reading its line and writing its result, the same work on
both sides. Times are the processes' CPU time (user and system, every
thread), the fastest of ROUNDS runs of each count, taken alternately: the
machine is shared, and the fastest is the closest to the work's own cost.
"""
import os
import resource
import subprocess
import sys

SHORT, LONG = 2000, 22000
LINE = b"5\t10\t95\n"


def cpu_seconds(command, count):
    """The CPU time of one run of `command` on `count` yield lines."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run(command, input=LINE * count, stdout=subprocess.PIPE, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    lines = result.stdout.count(b"\n")
    if lines != count:
        sys.exit(f"solve_bench: {command[-2]} gave {lines} lines for {count}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[3].strip())
    wasm, native = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 7
    node = os.environ.get("NODE", "/usr/bin/node")
    commands = {
        "WebAssembly": [node, "--no-experimental-fetch", wasm, "yield"],
        "native": [native, "yield"],
    }
    outputs = {name: subprocess.run(command, input=LINE, stdout=subprocess.PIPE, check=True).stdout
               for name, command in commands.items()}
    if outputs["WebAssembly"] != outputs["native"]:
        sys.exit(f"solve_bench: the results differ: {outputs}")
    best = {(name, count): float("inf") for name in commands for count in (SHORT, LONG)}
    for _ in range(rounds):
        for name, command in commands.items():
            for count in (SHORT, LONG):
                best[name, count] = min(best[name, count], cpu_seconds(command, count))
    per_line = {name: (best[name, LONG] - best[name, SHORT]) / (LONG - SHORT) * 1e9 for name in commands}
    print(f"Yield lines through the case runner, 5%/10y/95, ({LONG} - {SHORT} lines), "
          f"CPU time, the fastest of {rounds} runs")
    for name in commands:
        print(f"  {name:12} {per_line[name]:8.1f} ns a line  (start-up and {SHORT} lines "
              f"{best[name, SHORT] * 1e3:.1f} ms)")
    ratio = per_line["WebAssembly"] / per_line["native"]
    print(f"Target: WebAssembly/native {ratio:.2f}x <= 2x: {'met' if ratio <= 2 else 'MISSED'}")


if __name__ == "__main__":
    main()
