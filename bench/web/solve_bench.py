#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""The yield solve in WebAssembly against the native integer-code solve (a
benchmark, not a test).

    solve_bench.py WASM_RUNNER NATIVE_RUNNER [ROUNDS]

Both are the case runner (rendite-cases): WASM_RUNNER the WebAssembly one
(build/web/bin/rendite-cases.js, run under Node.js), NATIVE_RUNNER one built
with the integer-code arithmetic (RENDITE_ARITHMETIC=soft). Each gets SHORT
and LONG lines of one bond in `yield` mode; the difference of the two runs'
times over the difference of the counts is the time a line, without the
start-up (Node.js, compiling the module). A line is also reading it and
writing its result, which in WebAssembly goes through Node.js and costs
more than the solve: so the same is done with a par bond (5 %, 10 years,
100, whose start value is the answer: no Newton step, the same reading and
writing), and the solve is the difference of the two bonds' times a line
(5 %, 10 years, 95, the solver benchmark's first bond). Times are the
processes' CPU time (user and system, every thread), the fastest of ROUNDS
runs of each, taken alternately: the machine is shared, and the fastest is
the closest to the work's own cost.
"""
import os
import resource
import subprocess
import sys

SHORT, LONG = 2000, 22000
SOLVE, PAR = b"5\t10\t95\n", b"5\t10\t100\n"


def cpu_seconds(command, line, count):
    """The CPU time of one run of `command` on `count` copies of `line`."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run(command, input=line * count, stdout=subprocess.PIPE, check=True)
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
    for line in (SOLVE, PAR):
        outputs = {name: subprocess.run(command, input=line, stdout=subprocess.PIPE, check=True).stdout
                   for name, command in commands.items()}
        if outputs["WebAssembly"] != outputs["native"]:
            sys.exit(f"solve_bench: the results differ: {outputs}")
    keys = [(name, line, count) for name in commands for line in (SOLVE, PAR) for count in (SHORT, LONG)]
    best = dict.fromkeys(keys, float("inf"))
    for _ in range(rounds):
        for name, line, count in keys:
            best[name, line, count] = min(best[name, line, count], cpu_seconds(commands[name], line, count))
    a_line = {(name, line): (best[name, line, LONG] - best[name, line, SHORT]) / (LONG - SHORT) * 1e9
              for name in commands for line in (SOLVE, PAR)}
    print(f"Yield lines through the case runner ({LONG} - {SHORT} lines), CPU time, the fastest of {rounds} runs")
    solve = {}
    for name in commands:
        solve[name] = a_line[name, SOLVE] - a_line[name, PAR]
        print(f"  {name:12} 5%/10y/95 {a_line[name, SOLVE]:8.0f} ns a line, par bond {a_line[name, PAR]:8.0f} ns: "
              f"the solve {solve[name]:7.0f} ns")
    # A solve at or below zero is the noise of the lines' reading and writing
    # outweighing it: no figure, rather than a ratio that passes.
    if min(solve.values()) <= 0:
        print("Target: the solve, WebAssembly/native: NOT MEASURED (the noise of a line's reading and writing "
              "exceeds the solve; run on a quieter machine)")
        return
    ratio = solve["WebAssembly"] / solve["native"]
    print(f"Target: the solve, WebAssembly/native {ratio:.2f}x <= 2x: {'met' if ratio <= 2 else 'MISSED'}")

if __name__ == "__main__":
    main()
