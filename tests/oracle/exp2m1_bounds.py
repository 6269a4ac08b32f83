# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""The ctest oracle.exp2m1-bounds: runs exp2m1_bounds.sollya (Debian's
sollya) and fails where a bound the fast path of core/extended/SoftExp2.cpp
decides its rounding with is smaller than the proved one, where the script's
premises (the table's steps, the paths' thresholds, the coefficients) are not
the code's, or where a bound in the code names a line of the script that
does not prove it.

Usage: exp2m1_bounds.py [SOLLYA]   (default: sollya on the PATH)"""
import pathlib
import re
import subprocess
import sys
from fractions import Fraction as F

HERE = pathlib.Path(__file__).resolve().parent
SCRIPT = HERE / 'exp2m1_bounds.sollya'
CODE = HERE.parents[1] / 'core' / 'extended' / 'SoftExp2.cpp'
TABLES = HERE.parents[1] / 'core' / 'extended' / 'SoftExp2Tables.cpp'

# a bound of the code -> the script's variables it must not be below
BOUNDS = {'kTableErrorBit': ['table'], 'kTinyErrorBit': ['tiny', 'short']}


def constant(text, name):
    match = re.search(r'constexpr\s+int\s+%s\s*=\s*(-?\d+)\s*;' % name, text)
    if not match:
        raise SystemExit('exp2m1_bounds: %s not found in SoftExp2.cpp' % name)
    return int(match.group(1))


def dyadic(text):
    """'N * 2^(-E)', 'N * 2^E' or 'N' as a fraction."""
    match = re.fullmatch(r'(-?\d+)(?: \* 2\^\(?(-?\d+)\)?)?', text.strip())
    if not match:
        raise SystemExit('exp2m1_bounds: not a dyadic number: %r' % text)
    n, e = int(match.group(1)), int(match.group(2) or 0)
    return F(n) * F(2) ** e


def main():
    sollya = sys.argv[1] if len(sys.argv) > 1 else 'sollya'
    done = subprocess.run([sollya, '--warnonstderr', str(SCRIPT)], cwd=HERE, capture_output=True, text=True,
                          check=False, stdin=subprocess.DEVNULL)
    output = done.stdout
    print(output, end='')
    problems = []
    if done.returncode != 0 or 'error' in output or done.stderr.strip():
        problems.append('sollya failed: %s' % done.stderr.strip())
    values = dict(re.findall(r'^([a-z ()0-9]+?) = (.+)$', output, re.M))
    code = CODE.read_text(encoding='utf-8')
    script = SCRIPT.read_text(encoding='utf-8').splitlines()

    # The premises: |y| <= 1/(2 steps), the thresholds, the coefficients
    # (the series' words and c_0, c_1 of the table path).
    premises = {'h': F(1, 2 * constant(code, 'kTableSteps')), 'g': F(2) ** constant(code, 'kTinyExponent'),
                's': F(2) ** constant(code, 'kShortSeriesExponent')}
    for name, want in premises.items():
        line = next((l for l in script if l.startswith('%s = ' % name)), None)
        match = line and re.match(r'%s = 2\^(-?\d+);' % name, line)
        if not match or F(2) ** int(match.group(1)) != want:
            problems.append('the script\'s %s is not the code\'s %s' % (name, want))
    tables = TABLES.read_text(encoding='utf-8')
    match = re.search(r'kExp2Fraction\[\d+\] = \{([^}]*)\}', tables)
    code_fraction = [int(v, 16) for v in match.group(1).split(',')] if match else None
    proved_fraction = [int(v) for v in values.get('fraction', '').split()]
    if code_fraction != proved_fraction:
        problems.append('kExp2Fraction %s is not what the script assumes %s' % (code_fraction, proved_fraction))
    match = re.search(r'kExp2Linear\[\d+\] = \{(.*)\};', tables)
    code_linear = [int(low, 16) + (int(high, 16) << 64)
                   for low, high in re.findall(r'\{(0x[0-9A-F]+), (0x[0-9A-F]+)\}', match.group(1))] if match else None
    proved_linear = [int(v) for v in values.get('linear', '').split()]
    if code_linear != proved_linear:
        problems.append('kExp2Linear %s is not what the script assumes %s' % (code_linear, proved_linear))
    if values.get('table formats') != 'ok':
        problems.append('a format of the table path overflows')

    # Each bound: at least the proved one, and the script line it names proves it.
    for name, proved_names in BOUNDS.items():
        bit = constant(code, name)
        for proved_name in proved_names:
            if proved_name not in values:
                problems.append('the script printed no %s' % proved_name)
                continue
            proved = dyadic(values[proved_name])
            if not 0 < proved <= F(2) ** bit:
                problems.append('%s = %d, but the proved bound %s is %s (above 2^%d)'
                                % (name, bit, proved_name, values.get(proved_name + ' (log2)'), bit))
        line = re.search(r'%s = -?\d+;.*exp2m1_bounds\.sollya line (\d+)' % name, code)
        if not line:
            problems.append('%s names no line of exp2m1_bounds.sollya' % name)
            continue
        number = int(line.group(1))
        named = script[number - 1] if 0 < number <= len(script) else ''
        if not named.startswith('%s = ' % proved_names[0]):
            problems.append('%s names line %d, which is %r, not the bound %s' % (name, number, named, proved_names[0]))
    for problem in problems:
        print('exp2m1_bounds: %s' % problem)
    if not problems:
        print('exp2m1_bounds: every bound in SoftExp2.cpp at least the proved one')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
