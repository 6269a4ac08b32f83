# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""Proves the error bounds that decide the roundings of the integer-code
logarithm's fast path (core/extended/SoftLn.cpp), in exact rational
arithmetic, over every case of its reductions, the ends of every interval
included, and checks them against the bounds the code uses: it fails when a
bound in the code is smaller than the one proved here, when an intermediate
value can leave its word, or when the code cites a line of this file that
does not prove its bound. Python's standard library only; the tables come
from their generator (gen_soft_tables.py), which oracle.generated-files
holds the committed tables to.

Every truncation x -> floor(x / 2^k) is taken at its worst (an error in
[0, 1) of the unit kept), every table entry at half a unit (rounded to
nearest from 250 digits), every product of two bounded numbers at the
product of their bounds. Values are reals (Fractions), not units.

Usage: ln_bounds.py [CHECKOUT]   (default: the checkout this file is in)"""
import pathlib
import re
import sys
from fractions import Fraction as F

from gen_ext_transcendental import LN_R2_JUST_BELOW_ZERO
from gen_soft_tables import ln2_excess, reciprocal, second_step

HERE = pathlib.Path(__file__).resolve().parent
W = 1 << 64
U = F(1, 1 << 128)  # 2^-128
KAPPA_WORD = ln2_excess()  # kLn2Excess: (L/ln 2 - 1) 2^128, rounded
KAPPA_ERROR = F(1, 2) * U  # of the rounded kLn2Excess against the exact excess
KAPPA = F(KAPPA_WORD) * U + KAPPA_ERROR  # an upper bound of the exact excess
TABLE_ERROR = F(1, 2) * U * (1 + F(1, 1 << 64))  # nearest of a 250-digit value


def reciprocal_word(n, bits):
    """Reciprocal(n, bits) of SoftLn.cpp: round(2^bits / n)."""
    return ((1 << bits) + n // 2) // n


def fits(value, bits, what):
    """A signed value's magnitude below 2^(bits - 1)."""
    if not abs(value) < 1 << (bits - 1):
        raise AssertionError('%s leaves its %d-bit word: %s' % (what, bits, value))


def floor_shift(v, k):
    return v >> k


def code_r2(R1, D):
    """r2 × 2^128 as SoftLn.cpp computes it from r1 × 2^128 and d × 2^24."""
    high, low = R1 >> 64, (R1 & (W - 1)) >> 1
    fits(high * D, 128, 'r1High d')
    return R1 + (D << 104) + ((high * D) << 40) + ((low * D) >> 23)


def first_ranges():
    """For i = 0 ... 128, the range of R1 = r1 × 2^128 over the significands
    whose first index is i, as the code forms r1 (c_i m - 1, m - 1, m/2 - 1)."""
    ranges = {}
    for i in range(129):
        lo = max(0, i * (1 << 56) - (1 << 55))
        hi = min((1 << 63) - 1, (i + 1) * (1 << 56) - (1 << 55) - 1)
        ms = ((1 << 63) + lo, (1 << 63) + hi)
        if i == 0:
            r = [(m - (1 << 63)) << 65 for m in ms]
        elif i == 128:
            r = [-(((1 << 64) - m) << 64) for m in ms]
        else:
            c = reciprocal(i)
            r = [2 * (c * m - (1 << 127)) for m in ms]  # increasing in m
        ranges[i] = (r[0], r[1])
    return ranges


def reduction():
    """Every (i, j) case: the largest |r2| of the exact second reduction
    (1 + d_j)(1 + r1) - 1 at the ends of each r1 interval, and of the code's,
    and the largest |r1|."""
    r1_max = r2_max = F(0)
    cases = 0
    for i, (lo, hi) in first_ranges().items():
        r1_max = max(r1_max, abs(F(lo)) * U, abs(F(hi)) * U)
        for j in range(-64, 65):
            a = max(lo, j * (1 << 114) - (1 << 113))
            b = min(hi, (j + 1) * (1 << 114) - (1 << 113) - 1)
            if a > b:
                continue
            cases += 1
            D = second_step(j)
            for R1 in (a, b):
                exact = (1 + F(D, 1 << 24)) * (1 + F(R1) * U) - 1
                computed = F(code_r2(R1, D)) * U
                # the code's d r1: |error| < 1 + |d| units (d r1's two floors)
                assert abs(computed - exact) < (1 + F(abs(D), 1 << 24)) * U, (i, j)
                r2_max = max(r2_max, abs(exact) + (1 + F(abs(D), 1 << 24)) * U)
    return cases, r1_max, r2_max


def horner_error(coefficients, rho, delta, step_unit):
    """Bound of |q - Q(r)| for q = a_k + floor(q_(k+1) r_h) by Horner, a_k the
    rounded coefficients (exact A_k = coefficients), |r| <= rho, r_h = r - d
    with 0 <= d < delta, each step truncated to step_unit; and the bound of
    |Q| over |r| <= rho."""
    exact = [F(c) for c in coefficients]
    error = abs(F(reciprocal_word(abs(exact[-1].denominator), 63), 1 << 63) - abs(exact[-1]))
    tail = abs(exact[-1])  # |Q_(k+1)| bound
    for a in reversed(exact[:-1]):
        rounded = F(reciprocal_word(abs(a.denominator), 63), 1 << 63)
        error = abs(rounded - abs(a)) + error * (rho + delta) + tail * delta + step_unit
        tail = abs(a) + tail * rho
    return error, tail


def tail_bound(rho, first):
    """|sum of (-1)^(n+1) r^n / n for n >= first| for |r| <= rho < 1."""
    return rho ** first / (first * (1 - rho))


def table_path(r2_max):
    """The absolute error of v = (L log2 x) 2^112, in units of 2^-112, before
    its rounding, where the table path computes it (SoftLn.cpp)."""
    rho = r2_max
    assert rho < F(1, 1 << 14)
    fits(rho / U, 128, 'r2 x 2^128')
    # r^2 2^154 = rh^2 + floor(rh rl / 2^50), r = (rh 2^51 + rl) 2^-128, rl in
    # [0, 2^51), signed: short by less than 2 units (the floor, rl^2 / 2^102
    # left out), so at least -1 (rh = -1), which the shifts below floor as
    # any other square; rh^2 < 2^126, within the signed 128-bit word.
    assert (rho / U / (1 << 51) + 1) ** 2 < 1 << 126
    square_short = 2 * F(1, 1 << 154)
    # r^2/2 in 2^-128 units, floored: short by the square's error and 1 unit.
    half_error = square_short / 2 + U
    # Q = 1/3 - r/4 + r^2/5 - r^3/6 by Horner in r_h = rh 2^-77 (r floored to
    # 2^-77), each step floored to 2^-63.
    q_error, q_max = horner_error([F(1, 3), F(-1, 4), F(1, 5), F(-1, 6)], rho, F(1, 1 << 77), F(1, 1 << 63))
    assert q_max + q_error < 1, 'Q leaves its 64-bit word'
    # r^3 2^107 = floor(floor(square / 2^62) rh / 2^62): square/2^62 < 2^63.
    assert rho * rho * (1 << 92) < 1 << 63
    s62_error = (square_short * (1 << 154) + 1) / (1 << 92)  # of r^2, real
    cube_error = s62_error * (rho + F(1, 1 << 77)) + rho * rho * F(1, 1 << 77) + F(1, 1 << 107)
    # r^3 Q = floor(cube q / 2^42), 2^-128 units.
    cube_q_error = cube_error * (q_max + q_error) + rho ** 3 * q_error + U
    # ln(1 + r) - (r - r^2/2 + r^3 Q): the terms from r^7 on.
    series = tail_bound(rho, 7)
    log_error = half_error + cube_q_error + series
    # s = (ln(1 + r2) - ln(1 + d_j)) / 4 - ln(c_i) / 4 in 2^-126 units: the
    # r2 the code takes moves ln(1 + r2) by its error over 1 - rho (inside
    # r2_max already: the bound holds for the r2 computed), the two table
    # entries half a unit each, two floors of 2^-126.
    r2_error = (1 + F(1, 1 << 8)) * U / (1 - rho)  # ln(1 + r2) of the r2 computed against the exact one
    s_error = log_error + r2_error + 2 * TABLE_ERROR + 2 * F(1, 1 << 126)
    s_max = F(7, 10)
    # The exact s: |ln m'| <= ln 2 (m' = m or m/2 in [1 - 2^-9, 2 - 2^-8)).
    assert F(69316, 100000) + rho < s_max
    # s (1 + kappa): floor(floor(s / 2^64) K / 2^64) in 2^-126 units, short by
    # less than K / 2^64 + 1 units; K against kappa half a unit of 2^-128.
    kappa_error = (F(KAPPA_WORD, W) + 1) * F(1, 1 << 126) + s_max * KAPPA_ERROR
    total = s_error * (1 + KAPPA) + kappa_error
    # v = floor(s / 2^14) + L e 2^112, L e exact: one more unit of 2^-112.
    error = total * (1 << 112) + 1
    # RoundIfDecided takes v >= 2^64: |L log2 x| > 2^-16 on this path. With
    # x = m' 2^e', m' in [1 - 2^-9, 2 - 2^-8): e' != 0 gives |ln x| >=
    # -ln(1 - 2^-9) > 2^-9; e' = 0 and 0 < i < 128 gives ln m > ln(1 + 1/256);
    # e' = 0, i = 0 or 128, j != 0 gives |r1| >= 2^-15 (path beside 1 otherwise).
    smallest = F(1, 1 << 15) - F(1, 1 << 31)  # ln(1 + y) >= y - y^2/2, |ln(1 - y)| >= y
    assert smallest > F(1, 1 << 16) and smallest * (1 << 112) - error > W
    return error


def near_one_path():
    """The relative error of (1 + kappa) r P(r) on the path beside 1, for
    every r = rho 2^-64 in [-2^-15, 2^-15) (r = -2^-15 included: there j
    rounds to 0): i = 0 gives r in [0, 2^-15), i = 128 gives [-2^-15, 0)."""
    lo, hi = -(1 << 49), (1 << 49) - 1  # rho
    rho = F(1, 1 << 15)
    # Q = 1/3 - r/4 + r^2/5 - r^3/6 + r^4/7 by Horner in the exact r, each
    # step floored to 2^-63.
    q_error, q_max = horner_error([F(1, 3), F(-1, 4), F(1, 5), F(-1, 6), F(1, 7)], rho, F(0), F(1, 1 << 63))
    assert q_max + q_error < F(1, 2), 'Q leaves its 63 bits'
    # square = rho^2 exact; floor(square / 2^34) may reach 2^64 (at rho =
    # -2^49): the product with q is 65 x 63 bits, below 2^128.
    assert (lo * lo >> 34) * reciprocal_word(3, 63) < 1 << 128
    assert (lo * lo >> 34) >= 1 << 64, 'the edge case is no longer in range: recheck the path'
    square_q_error = F(1, 1 << 94) * (q_max + q_error) + rho * rho * q_error + F(1, 1 << 127)
    # P = 1 - r/2 + r^2 Q exact but for r^2 Q; the series from r^7/8 on.
    p_error = square_q_error + tail_bound(rho, 8) / rho
    p_min = 1 - rho / 2 - p_error
    # p (1 + kappa): short by K / 2^64 + 1 units of 2^-127, K half a unit.
    p_max = 1 + rho / 2 + rho * rho
    kappa_error = (F(KAPPA_WORD, W) + 1) * F(1, 1 << 127) + p_max * KAPPA_ERROR
    return (p_error * (1 + KAPPA) + kappa_error) / p_min


def r2_just_below_zero():
    """The significands (any exponent) whose r2, as the code computes it,
    lies in [-2^-77, 0): the r whose own words would give r^2 < 0 (rh = -1).
    By search of every table pair: m near 1/(c_i (1 + d_j))."""
    found = []
    for i in range(1, 128):
        c = reciprocal(i)
        for j in range(-64, 65):
            D = second_step(j)
            m0 = (1 << 151) // (c * ((1 << 24) + D))
            for m in range(m0 - 2, m0 + 3):
                if not (1 << 63) <= m < W or ((m - (1 << 63) + (1 << 55)) >> 56) != i:
                    continue
                R1 = 2 * (c * m - (1 << 127))
                if (R1 + (1 << 113)) >> 114 == j and -(1 << 51) <= code_r2(R1, D) < 0:
                    found.append('%016X' % m)
    return found


def code_constants(checkout):
    """{name: (value, cited line)} for kTableErrorBit and kNearOneErrorBit;
    and the code's other facts this proof takes: its copy of kLn2Excess (a
    signed factor there), and entry 0 of the first table (c = 1, -ln c = 0),
    which stands for i = 128 too."""
    text = (checkout / 'core/extended/SoftLn.cpp').read_text(encoding='utf-8')
    m = re.search(r'constexpr std::int64_t kLn2ExcessWord = (0x[0-9A-F]+);', text)
    assert m and int(m.group(1), 16) == KAPPA_WORD < 1 << 63, 'SoftLn.cpp: kLn2ExcessWord is not kLn2Excess'
    tables = (checkout / 'core/extended/SoftTranscendentalTables.cpp').read_text(encoding='utf-8')
    assert 'const LnEntry kLnTable[128] = {\n    {0, {0, 0}},\n' in tables, 'kLnTable[0] is not c = 1, -ln c = 0'
    constants = {}
    for name in ('kTableErrorBit', 'kNearOneErrorBit'):
        m = re.search(r'ln_bounds\.py:(\d+)[^\n]*\n(?:\s*//[^\n]*\n)*\s*constexpr int %s = (-?\d+);' % name, text)
        if not m:
            raise AssertionError('SoftLn.cpp: no %s citing ln_bounds.py:LINE' % name)
        constants[name] = (int(m.group(2)), int(m.group(1)))
    return constants


def main():
    checkout = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parents[1]
    constants = code_constants(checkout)
    lines = (HERE / 'ln_bounds.py').read_text(encoding='utf-8').splitlines()
    problems = 0

    def cited(name):
        marker = '# ' + 'PROVES ' + name  # only the line that proves it holds this whole
        line = constants[name][1]
        if not (1 <= line <= len(lines) and marker in lines[line - 1]):
            print('SoftLn.cpp cites ln_bounds.py:%d for %s, which does not prove it (look for "%s")'
                  % (line, name, marker))
            return False
        return True

    cases, r1_max, r2_max = reduction()
    print('reductions: %d (i, j) cases; |r1| < 2^%.3f, |r2| < 2^%.3f' % (cases, log2_float(r1_max), log2_float(r2_max)))
    below = r2_just_below_zero()
    missing = sorted(set(below) - set(LN_R2_JUST_BELOW_ZERO))
    if missing:
        print('r2 just below 0 for significands the case file lacks: %s' % missing)
        problems += 1

    table = table_path(r2_max)
    bit, _ = constants['kTableErrorBit']
    ok = table <= 2 ** bit  # PROVES kTableErrorBit
    print('table path: error below %.4f units of 2^-112 (2^%.3f); the code allows 2^%d' % (table, log2_float(table), bit))
    if not ok:
        print('kTableErrorBit = %d is smaller than the proved bound' % bit)
        problems += 1
    problems += not cited('kTableErrorBit')

    near = near_one_path()
    bit, _ = constants['kNearOneErrorBit']
    ok = near <= F(1, 2 ** bit)  # PROVES kNearOneErrorBit
    print('path beside 1: relative error below 2^%.3f; the code allows 2^-%d' % (log2_float(near), bit))
    if not ok:
        print('kNearOneErrorBit = %d claims less error than proved' % bit)
        problems += 1
    problems += not cited('kNearOneErrorBit')

    if problems:
        print('ln_bounds: %d problems' % problems)
        return 1
    print('ln_bounds: every bound of SoftLn.cpp holds')
    return 0


def log2_float(x):
    """log2 of a positive Fraction, for the report only."""
    import math
    return math.log2(x.numerator) - math.log2(x.denominator)


if __name__ == '__main__':
    sys.exit(main())
