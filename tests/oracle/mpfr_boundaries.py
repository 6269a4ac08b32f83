# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""The ctest oracle.mpfr-boundaries: ln and 2^x - 1 of the case runner
(`ext` mode) against MPFR (python3-gmpy2), bit for bit, on the operands
where the integer code changes its reduction, its table index or its path
(with neighbours), on tiny and denormal 2^x - 1, exact powers of two,
1 +- m 2^-k for small m and every k, and a fixed-seed random sample of the
whole range. Every build runs the same integer code for both functions, the
x87 build too; the test runs in each build with that build's runner.

The references: ln x is L log2 x, L = 0xB17217F7D1CF79AC x 2^-64 the ln 2
that fldln2 loads, rounded once to extended (nearest-even); 2^x - 1 rounded
once (denormals included). Each is bracketed by MPFR with directed roundings
at a working precision that grows until both ends round alike, so the
reference never guesses. Non-finite operands, faults and not-a-numbers are
modelled as in transcendental.py and gen_ext_transcendental.py.

Usage: mpfr_boundaries.py RUNNER [--seed N] [--random N]"""
import argparse
import pathlib
import random
import re
import subprocess
import sys
from fractions import Fraction as F

import gmpy2
from gmpy2 import mpfr

from gen_ext_transcendental import exp2m1_beyond, fault_or_value
from transcendental import decode, encode, exp2m1 as model_exp2m1, ln as model_ln

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parents[1] / 'core' / 'extended'

ONE = 1 << 63
TOP = (1 << 64) - 1

# ---- ln: today's reduction (core/extended/SoftLn.cpp). Update this block
# ---- when the logarithm's reduction changes; nothing else depends on it.
# x = m 2^e, m in [1, 2). First reduction: i = m's fraction rounded to
# LN_FIRST_BITS bits (0 ... 2^LN_FIRST_BITS), c_i = 1/(1 + i/2^bits) rounded
# to LN_RECIPROCAL_BITS bits (c_0 = 1 - 2^-bits, the top one 1/2),
# r1 = c_i m - 1. Second: j = r1 2^LN_SECOND_BITS rounded, |j| <=
# LN_SECOND_RANGE. The path near 1 is taken for i = 0 or top, j = 0,
# e + (i = top) = 0.
LN_FIRST_BITS = 7
LN_RECIPROCAL_BITS = 64
LN_SECOND_BITS = 14
LN_SECOND_RANGE = 64


def ln_reciprocal(i):
    """c_i as a fraction."""
    steps = 1 << LN_FIRST_BITS
    if i == 0:
        return 1 - F(1, 1 << LN_RECIPROCAL_BITS)
    if i == steps:
        return F(1, 2)
    c = F(steps, steps + i) * (1 << LN_RECIPROCAL_BITS)
    n = c.numerator // c.denominator
    if c - n >= F(1, 2):
        n += 1
    return F(n, 1 << LN_RECIPROCAL_BITS)


def ln_boundaries():
    """Significands m in [1, 2) (as fractions) where i or j changes."""
    steps = 1 << LN_FIRST_BITS
    points = [1 + F(2 * i + 1, 2 * steps) for i in range(steps)]      # i changes
    for i in range(steps + 1):
        c = ln_reciprocal(i)
        for j in range(-LN_SECOND_RANGE - 1, LN_SECOND_RANGE + 1):     # j changes
            r1 = F(2 * j + 1, 2 << LN_SECOND_BITS)
            m = (1 + r1) / c
            if 1 <= m < 2:
                points.append(m)
    return points
# ---- end of the ln block


def code_constant(path, name):
    """The value of `constexpr ... name = N;` in a source file (an integer)."""
    text = (SOURCE / path).read_text(encoding='utf-8')
    match = re.search(r'constexpr\s+[\w:]+\s+%s\s*=\s*(-?\d+)\s*;' % name, text)
    if not match:
        raise SystemExit('mpfr_boundaries: %s not found in %s' % (name, path))
    return int(match.group(1))


# 2^x - 1's reduction, read from its code (SoftExp2.cpp): |x| < 2^kTinyExponent
# by a series in x, the rest as k/kTableSteps + y, k = x kTableSteps rounded
# to nearest; the series is shorter below 2^kShortSeriesExponent.
EXP2_TABLE_STEPS = code_constant('SoftExp2.cpp', 'kTableSteps')
EXP2_TINY_EXPONENT = code_constant('SoftExp2.cpp', 'kTinyExponent')
EXP2_SHORT_EXPONENT = code_constant('SoftExp2.cpp', 'kShortSeriesExponent')


# ---- operands ------------------------------------------------------------

def ext(sign_exponent, significand):
    return '%04X%016X' % (sign_exponent, significand)


def neighbours(value, steps):
    """The extended values nearest a positive rational (below and above, or
    itself) and `steps` last places either side of them, as text."""
    e = value.numerator.bit_length() - value.denominator.bit_length()
    if F(2) ** e > value:
        e -= 1
    elif F(2) ** (e + 1) <= value:
        e += 1
    unit = F(2) ** (e - 63)
    low = value // unit  # the significand at or below
    texts = []
    for s in range(-steps, steps + 2):
        n = low + s
        exponent = e
        if n < ONE:  # below the binade: exact at the next lower exponent
            n, exponent = n * 2, e - 1
        if n > TOP:  # above it: the nearest lower value there
            n, exponent = n // 2, e + 1
        biased = exponent + 16383
        if 0 < biased < 0x7FFF:
            texts.append(ext(biased, n))
    return texts


def negative(text):
    return '%04X%s' % (int(text[:4], 16) | 0x8000, text[4:])


def ln_operands(rnd, count):
    groups = {}
    # Each reduction boundary at e = 0 and e = -1 (near 1 both sides), a
    # last place either side; the first reduction's also at far exponents.
    near = set()
    for m in ln_boundaries():
        for t in neighbours(m, 1):
            near.add(t)
            near.add(ext(int(t[:4], 16) - 1, int(t[4:], 16)))
    firsts = [1 + F(2 * i + 1, 2 << LN_FIRST_BITS) for i in range(1 << LN_FIRST_BITS)]
    for m in firsts:
        for t in neighbours(m, 1):
            for e in (-16382, -200, -2, 1, 2, 300, 16383):
                near.add(ext(int(t[:4], 16) + e, int(t[4:], 16)))
    groups['reduction boundaries and neighbours'] = sorted(near)
    # 1 +- m 2^-k, small m, every k that leaves them representable.
    ones = set()
    for k in range(1, 80):
        for m in range(1, 9):
            for v in (1 + F(m, 1 << k), 1 - F(m, 1 << k)):
                if v > 0:
                    ones.update(t for t in neighbours(v, 0) if decode(t)[2] == v)
    groups['1 +- m 2^-k'] = sorted(ones)
    # 1 - 2^-15 and 1 + 2^-15, where the path near 1 ends, with 2,000 last
    # places either side, and at every exponent from -40 to 40.
    edge = set()
    for v in (1 - F(1, 1 << 15), 1 + F(1, 1 << 15)):
        for t in neighbours(v, 2000):
            edge.add(t)
        for t in neighbours(v, 0):
            for e in range(-40, 41):
                edge.add(ext(int(t[:4], 16) + e, int(t[4:], 16)))
    groups['1 +- 2^-15: many neighbours, every nearby exponent'] = sorted(edge)
    # exact powers of two, every exponent, and the denormals' powers
    groups['powers of two'] = [ext(b, ONE) for b in range(1, 0x7FFF)] + [ext(0, 1 << n) for n in range(64)]
    groups['denormals'] = [ext(0, rnd.getrandbits(64) >> rnd.randrange(64) or 1) for _ in range(200)]
    groups['random, the whole range'] = [ext(1 + rnd.randrange(0x7FFE), rnd.getrandbits(64) | ONE) for _ in range(count)]
    groups['random, [1/2, 2)'] = [ext(0x3FFE + rnd.randrange(2), rnd.getrandbits(64) | ONE) for _ in range(count)]
    groups['specials'] = [ext(0, 0), ext(0x8000, 0), ext(0xBFFF, ONE), ext(0x8000, 1), ext(0x7FFF, ONE),
                          ext(0xFFFF, ONE), ext(0x7FFF, 0xC000000000000001), ext(0x7FFF, 0x8000000000000001),
                          ext(0x3FFF, 0x4000000000000000), ext(0x7FFF, 0)]
    return groups


def exp2m1_operands(rnd, count):
    groups = {}
    both = lambda texts: sorted({u for t in texts for u in (t, negative(t))})
    steps = EXP2_TABLE_STEPS
    # k changes at x = (k + 1/2)/steps, rounding to nearest: every one in
    # (0, 1], two last places either side.
    bounds = []
    for k in range(steps):
        bounds += neighbours(F(2 * k + 1, 2 * steps), 2)
    # the table's own points k/steps (y = 0) and beside them
    for k in range(1, steps + 1):
        bounds += neighbours(F(k, steps), 2)
    groups['table boundaries, its points, neighbours'] = both(t for t in bounds if decode(t)[2] <= 1)
    # the paths' thresholds: the table from 2^kTinyExponent, the short series
    # below 2^kShortSeriesExponent; 50 last places either side
    thresholds = []
    for e in (EXP2_TINY_EXPONENT, EXP2_SHORT_EXPONENT):
        thresholds += neighbours(F(2) ** e, 50)
    groups['path thresholds'] = both(thresholds)
    # exact powers of two, every exponent to the smallest denormal
    groups['powers of two'] = both([ext(b, ONE) for b in range(1, 0x3FFF + 1)] + [ext(0, 1 << n) for n in range(64)])
    groups['tiny and denormal'] = both([ext(rnd.randrange(1, 300), rnd.getrandbits(64) | ONE) for _ in range(300)]
                                       + [ext(0, rnd.getrandbits(64) >> rnd.randrange(64) or 1) for _ in range(300)])
    groups['1 - m 2^-k'] = both(t for k in range(1, 70) for m in range(1, 9) if F(m, 1 << k) < 1
                                for t in neighbours(1 - F(m, 1 << k), 0) if decode(t)[2] == 1 - F(m, 1 << k))
    groups['random, |x| < 1, every exponent'] = [
        ext((0x8000 if rnd.getrandbits(1) else 0) | rnd.randrange(1, 0x3FFF), rnd.getrandbits(64) | ONE)
        for _ in range(count)]
    uniform = []
    for _ in range(count):
        v = rnd.getrandbits(64) or 1  # |x| = v 2^-64
        b = v.bit_length()
        uniform.append(ext((0x8000 if rnd.getrandbits(1) else 0) | (0x3FFF + b - 65), v << (64 - b)))
    groups['random, |x| < 1 uniform'] = uniform
    groups['specials and beyond 1'] = [
        ext(0, 0), ext(0x8000, 0), ext(0x7FFF, ONE), ext(0xFFFF, ONE), ext(0x7FFF, 0xC000000000000001),
        ext(0x7FFF, 0x8000000000000001), ext(0x3FFE, 0), ext(0x7FFF, 0), ext(0x3FFF, ONE + 1), ext(0xC000, ONE),
        ext(0x3FFF, ONE), ext(0xBFFF, ONE)]
    return groups


# ---- references -----------------------------------------------------------

EXTENDED = gmpy2.context(precision=64, emin=-16444, emax=16384, subnormalize=True)
EXACT = gmpy2.context(precision=64, emin=-(1 << 30), emax=1 << 30)  # every extended value, scaled
L64 = EXACT.div_2exp(mpfr(0xB17217F7D1CF79AC, 64), 64)


def working(precision, direction):
    return gmpy2.context(precision=precision, round=direction, emin=-(1 << 30), emax=1 << 30)


def value_of(text):
    bits = int(text, 16)
    exponent, significand = (bits >> 64) & 0x7FFF, bits & TOP
    shift = 16445 if exponent == 0 else 16383 + 63 - exponent
    v = mpfr(significand, 64)  # exact, and so is the scaling
    v = EXACT.div_2exp(v, shift) if shift >= 0 else EXACT.mul_2exp(v, -shift)
    return EXACT.minus(v) if bits >> 79 else v


def bracketed(f):
    """The extended value that both ends of f's bracket round to, at a
    growing precision."""
    for precision in (160, 320, 1280):
        low = f(working(precision, gmpy2.RoundDown), working(precision, gmpy2.RoundUp), False)
        high = f(working(precision, gmpy2.RoundDown), working(precision, gmpy2.RoundUp), True)
        a, b = EXTENDED.plus(low), EXTENDED.plus(high)
        if a == b and (a != 0 or a.is_signed() == b.is_signed()):
            return a
    raise ArithmeticError('undecided at every precision')


def text_of(v, negative_zero=False):
    if v == 0:
        return ext(0x8000 if negative_zero else 0, 0)
    n, d = v.as_integer_ratio()
    return encode(F(int(n), int(d)))


def reference_ln(text):
    kind, negative_operand, value = decode(text)
    if kind != 'finite' or negative_operand or value == 1:
        return fault_or_value(model_ln(text))
    x = value_of(text)

    def f(down, up, upper):
        c = up if upper else down
        return c.mul(c.log2(x), L64)  # L > 0: monotone both ways
    return text_of(bracketed(f))


def reference_exp2m1(text):
    kind, negative_operand, value = decode(text)
    if kind != 'finite' or value == 0 or abs(value) > 1:
        return fault_or_value(exp2m1_beyond(text) if kind == 'finite' else model_exp2m1(text))
    x = value_of(text)

    def f(down, up, upper):
        c = up if upper else down
        # x ln 2 bracketed: ln 2 from the same direction for x > 0, the other for x < 0
        ln2 = (up if upper == (x > 0) else down).const_log2()
        return c.expm1(c.mul(x, ln2))
    return text_of(bracketed(f), negative_zero=value < 0)


# ---- the run --------------------------------------------------------------

def run(runner, op, operands):
    lines = ''.join('%s\t%s\n' % (op, x) for x in operands)
    done = subprocess.run([runner, 'ext'], input=lines.encode(), capture_output=True, check=False)
    if done.returncode != 0:
        raise SystemExit('mpfr_boundaries: %s ext exited %d: %s' % (runner, done.returncode, done.stderr.decode()))
    results = done.stdout.decode('utf-8').splitlines()
    if len(results) != len(operands):
        raise SystemExit('mpfr_boundaries: %d results for %d operands' % (len(results), len(operands)))
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('runner')
    parser.add_argument('--seed', type=int, default=20261218)
    parser.add_argument('--random', type=int, default=20000)
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    failures = 0
    for op, groups, reference in (('ln', ln_operands(rnd, args.random), reference_ln),
                                  ('exp2m1', exp2m1_operands(rnd, args.random), reference_exp2m1)):
        seen, total = set(), 0
        for name, operands in groups.items():
            operands = [x for x in operands if not (x in seen or seen.add(x))]
            if not operands:
                continue
            results = run(args.runner, op, operands)
            wrong = 0
            for x, got in zip(operands, results):
                want = reference(x)
                if got != want:
                    wrong += 1
                    if wrong <= 20:
                        print('%s %s: got %s, MPFR %s' % (op, x, got, want))
            total += len(operands)
            failures += wrong
            print('%-7s %-55s %6d operands, %d wrong' % (op, name, len(operands), wrong))
        print('%-7s %d operands in all' % (op, total))
    print('mpfr_boundaries: %s' % ('%d results differ from MPFR' % failures if failures else 'every result as MPFR'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
