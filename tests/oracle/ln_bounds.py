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
TABLE_ERROR = F(1, 2) * F(1, 1 << 112) * (1 + F(1, 1 << 64))  # nearest of a 250-digit value, 2^-112 units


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
    """r2 x 2^127 as SoftLn.cpp computes it from r1 x 2^127 and d x 2^24."""
    high, low = R1 >> 64, R1 & (W - 1)
    fits(high * D, 128, 'r1High d')
    fits(high + D * (1 << 39), 64, 'r1High + d')
    fits((low >> 24) * D, 64, '(r1Low >> 24) d')
    return R1 + (D << 103) + ((high * D) << 40) + (low >> 24) * D


def first_ranges():
    """For i = 0 ... 128, the range of R1 = r1 x 2^127 = c_i m - 2^127 (m x
    2^63 and c_i x 2^64) over the significands whose first index is i,
    checked against the code's words: the product's high word less 2^63 (a
    flip of its top bit) is r1's signed high word."""
    ranges = {}
    for i in range(129):
        lo = max(0, i * (1 << 56) - (1 << 55))
        hi = min((1 << 63) - 1, (i + 1) * (1 << 56) - (1 << 55) - 1)
        ms = ((1 << 63) + lo, (1 << 63) + hi)
        assert all((((m >> 55) + 1) >> 1) - 128 == i for m in ms), i
        c = reciprocal(i)
        r = []
        for m in ms:  # increasing in m
            product = c * m
            assert 0 <= product < 1 << 128
            R1 = product - (1 << 127)
            fits(R1, 128, 'r1')
            assert R1 >> 64 == ((product >> 64) ^ (1 << 63)) - ((((product >> 64) ^ (1 << 63)) >> 63) << 64)
            r.append(R1)
        ranges[i] = (r[0], r[1])
    return ranges


def beside_one(i, e):
    """The code's test for the path beside 1 (with j = 0): i + 128 e = 0,
    which for i = 0 ... 128 is i = 0, e = 0 or i = 128, e = -1."""
    return i + 128 * e == 0


# (beyond e = -2 ... 2, i + 128 e only moves away from 0)
assert all(beside_one(i, e) == ((i, e) in ((0, 0), (128, -1))) for i in range(129) for e in range(-3, 4))


def second_index(R1):
    """j of SoftLn.cpp: r1 x 2^14 rounded, from r1's high word."""
    return ((R1 >> 64) + (1 << 48)) >> 49


def reduction():
    """Every (i, j) case: the largest |r2| of the code's second reduction
    (with its error against the exact (1 + d_j)(1 + r1) - 1) at the ends of
    each r1 interval, and the largest |r1| and |d|. The path beside 1 (i = 0
    or 128, j = 0, e + (i = 128) = 0) is in the table too: its cases are
    counted, not excluded, as e decides it."""
    r1_max = r2_max = F(0)
    d_max = 0
    cases = 0
    for i, (lo, hi) in first_ranges().items():
        r1_max = max(r1_max, abs(F(lo)) / (1 << 127), abs(F(hi)) / (1 << 127))
        for j in range(-64, 65):
            a = max(lo, j * (1 << 113) - (1 << 112))
            b = min(hi, (j + 1) * (1 << 113) - (1 << 112) - 1)
            if a > b:
                continue
            assert second_index(a) == j == second_index(b), (i, j)
            cases += 1
            D = second_step(j)
            d_max = max(d_max, abs(D))
            for R1 in (a, b):
                exact = (1 + F(D, 1 << 24)) * (1 + F(R1, 1 << 127)) - 1
                computed = F(code_r2(R1, D), 1 << 127)
                # the code's d r1: short of the exact by less than |d| units
                # of 2^-127 (the low word's 24 bits left out, times d)
                assert abs(computed - exact) <= F(abs(D), 1 << 127), (i, j)
                r2_max = max(r2_max, abs(exact) + F(abs(D), 1 << 127))
    return cases, r1_max, r2_max, d_max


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


def table_path(r2_max, d_max):
    """The absolute error of v = (L log2 x) 2^112, in units of 2^-112, before
    its rounding, where the table path computes it (SoftLn.cpp). Every
    word's range is checked on the way (fits). Values are reals: r is the
    r2 the code computed, R = r 2^127 its word."""
    rho = r2_max
    assert rho < F(1, 1 << 14)
    R_max = rho * (1 << 127)
    fits(R_max, 128, 'r2 x 2^127')
    # rh = floor(R / 2^64), rl = floor((R mod 2^64) / 2): R = rh 2^64 + 2 rl + b.
    # square = rh^2 + floor(rh rl / 2^62), r^2 x 2^126 = R^2 / 2^128 =
    # rh^2 + rh rl / 2^62 + rh b / 2^63 + (2 rl + b)^2 / 2^128: the floor
    # takes less than 1, rh b / 2^63 is within |rh| / 2^63, the last term in
    # [0, 1). So square - r^2 2^126 lies in (-2 - |rh|/2^63, |rh|/2^63), for
    # r of either sign (rh = -1 just below 0: square may be -1).
    rh_max = R_max / W + 1
    fits(rh_max, 64, 'rh')
    fits(rh_max * rh_max, 128, 'rh^2')
    fits(rh_max * (1 << 63), 128, 'rh rl')
    fits(rh_max * rh_max + rh_max * 2, 128, 'square')
    square_low = -(2 + rh_max / (1 << 63))  # square - r^2 2^126, in units of 2^-126
    square_high = rh_max / (1 << 63)
    # w = R - square: r - r^2/2 in 2^-127 units, too large by -square_high
    # ... -square_low units.
    w_error = max(-square_low, square_high) * F(1, 1 << 127)
    fits(R_max + rh_max * rh_max + 2 * rh_max, 128, 'w')
    # Q = 1/3 - r/4 + r^2/5 - r^3/6 by Horner in rx = floor(R / 2^63), r
    # floored to 2^-64, each step floored to 2^-63; each product q rx
    # below 2^126.
    q_error, q_max = horner_error([F(1, 3), F(-1, 4), F(1, 5), F(-1, 6)], rho, F(1, 1 << 64), F(1, 1 << 63))
    assert q_max + q_error < 1, 'Q leaves its 64-bit word'
    rx_max = rho * (1 << 64) + 1
    fits(rx_max, 64, 'rx')
    fits((q_max + q_error) * (1 << 63) * rx_max, 128, 'q rx')
    # cube = floor(floor(square / 2^34) r77 / 2^62): r^3 2^107, r77 =
    # floor(R / 2^50), r floored to 2^-77. square / 2^34 against r^2 2^92:
    # its error over 2^34, and the floor, below 1.
    r77_max = rho * (1 << 77) + 1
    fits(r77_max, 64, 'r77')
    s92_max = (rho * rho * (1 << 126) + 2 + rh_max) / (1 << 34) + 1
    fits(s92_max, 64, 'square >> 34')
    fits(s92_max * r77_max, 128, '(square >> 34) r77')
    s92_error = (max(-square_low, square_high) / (1 << 34) + 1) * F(1, 1 << 92)  # of r^2, real
    cube_error = s92_error * (rho + F(1, 1 << 77)) + rho * rho * F(1, 1 << 77) + F(1, 1 << 107)
    cube_max = (rho ** 3 + cube_error) * (1 << 107)
    fits(cube_max, 64, 'cube')
    fits(cube_max * (q_max + q_error) * (1 << 63), 128, 'cube q')
    # r^3 Q = floor(cube q / 2^43), in 2^-127 units.
    cube_q_error = cube_error * (q_max + q_error) + rho ** 3 * q_error + F(1, 1 << 127)
    # ln(1 + r) - (r - r^2/2 + r^3 Q): the terms from r^7 on.
    series = tail_bound(rho, 7)
    # kappa w: floor(floor(w / 2^64) K / 2^64) in 2^-127 units, w's low word
    # left out (below 2^-63, times kappa), K against kappa (half of 2^-128,
    # times |w|), the floor; kappa r^3 Q left out.
    w_max = rho + rho * rho / 2 + w_error
    fits(w_max * (1 << 127), 128, 'w')
    fits(w_max * (1 << 63) * KAPPA_WORD, 128, 'w_h K')
    kappa_error = F(1, 1 << 63) * KAPPA + KAPPA_ERROR * w_max + F(1, 1 << 127) + KAPPA * rho ** 3 * (q_max + q_error)
    # p = w + kappa w + r^3 Q against (1 + kappa) ln(1 + r): with the
    # r computed against the exact r2 (less than |d| units of 2^-127, over
    # 1 - rho in ln(1 + r)).
    r2_error = F(d_max, 1 << 127) / (1 - rho)
    p_error = (w_error + cube_q_error + series + r2_error) * (1 + KAPPA) + kappa_error
    p_max = (rho / (1 - rho)) * (1 + KAPPA) + p_error
    fits(p_max * (1 << 127) + 1, 128, 'p')
    # v = (L e + T_i + T_j) + floor(p / 2^15), 2^-112 units: L e exact (its
    # product below 2^78 for |e| < 2^15, times 2^49), each entry within half
    # a unit (TABLE_ERROR), the floor one unit.
    fits((0xB17217F7D1CF79AC >> 1) * (1 << 15), 128, 'L e')
    fits(((0xB17217F7D1CF79AC >> 1) * (1 << 15)) << 49, 128, 'L e x 2^49')
    fits(F(0xB17217F7D1CF79AC, 1 << 64) * (16446 + 2) * (1 << 112), 128, 'v')
    # The rounding takes a negative v's ones' complement, one unit more.
    error = p_error * (1 << 112) + 2 * TABLE_ERROR * (1 << 112) + 1 + 1
    # RoundIfDecided (SoftLn.cpp) takes 2^96 <= |v| < 2^126, so that the
    # margin 2^kTableErrorBit, shifted with v's leading zeros (at most 31),
    # stays within its word, and takes v's sign from e (ln x < 0 exactly
    # where x < 1, e < 0, and |v| exceeds its error): |L log2 x| > 2^-16 on
    # this path. With
    # x = m' 2^e', m' in [1 - 2^-9, 2 - 2^-8): e' != 0 gives |ln x| >=
    # -ln(1 - 2^-9) > 2^-9; e' = 0 and 0 < i < 128 gives ln m > ln(1 + 1/256);
    # e' = 0, i = 0 or 128, j != 0 gives |r1| >= 2^-15 (path beside 1 otherwise),
    # and x >= 1 + 2^-15 (c_0 < 1) or x < 1 - 2^-15.
    smallest = F(1, 1 << 15) - F(1, 1 << 31)  # ln(1 + y) >= y - y^2/2, |ln(1 - y)| >= y
    assert smallest > F(1, 1 << 16) and smallest * (1 << 112) - error >= 1 << 96
    fits(F(0xB17217F7D1CF79AC, 1 << 64) * (16446 + 2) * (1 << 112), 127, '|v|')
    return error


def near_one_path():
    """The relative error of (1 + kappa) r P(r) on the path beside 1, for
    every r = rho 2^-64 in [-2^-15, 2^-15] (both ends included: j rounds
    -2^-15 to 0, and c_0 < 1 takes r1 of m = 1 + 2^-15 below 2^-15): e = 0
    gives r in [0, 2^-15], e = -1 (i = 128) gives [-2^-15, 0)."""
    lo, hi = -(1 << 49), 1 << 49  # rho
    rho = F(1, 1 << 15)
    # Q = 1/3 - r/4 + r^2/5 - r^3/6 + r^4/7 by Horner in the exact r, each
    # step floored to 2^-63.
    q_error, q_max = horner_error([F(1, 3), F(-1, 4), F(1, 5), F(-1, 6), F(1, 7)], rho, F(0), F(1, 1 << 63))
    assert q_max + q_error < F(1, 2), 'Q leaves its 63 bits'
    # square = rho^2 exact; floor(square / 2^34) may reach 2^64 (at rho =
    # -2^49 and 2^49): the product with q is 65 x 63 bits, below 2^128.
    for end in (lo, hi):
        assert (end * end >> 34) * reciprocal_word(3, 63) < 1 << 128
    assert (lo * lo >> 34) >= 1 << 64, 'the edge case is no longer in range: recheck the path'
    square_q_error = F(1, 1 << 94) * (q_max + q_error) + rho * rho * q_error + F(1, 1 << 127)
    # P = 1 - r/2 + r^2 Q exact but for r^2 Q; the series from r^7/8 on.
    p_error = square_q_error + tail_bound(rho, 8) / rho
    p_min = 1 - rho / 2 - p_error
    # p (1 + kappa): short by K / 2^64 + 1 units of 2^-127, K half a unit.
    p_max = 1 + rho / 2 + rho * rho
    kappa_error = (F(KAPPA_WORD, W) + 1) * F(1, 1 << 127) + p_max * KAPPA_ERROR
    relative = (p_error * (1 + KAPPA) + kappa_error) / p_min
    # p x 2^127 in [2^126, 2^128): times n = |rho| 2^leading in [2^63, 2^64),
    # the top 128 bits floor(p n / 2^64) = p_h n + floor(p_l n / 2^64), below
    # 2^128 and at least 2^125, shifted by 0 ... 2 to bit 127: their
    # truncation (below one unit) at most 4 units there, the error below
    # relative 2^128 units.
    p_low = p_min * (1 - relative) * (1 << 127)
    p_high = p_max * (1 + KAPPA) * (1 + relative) * (1 << 127)
    assert p_low >= 1 << 126 and p_high < 1 << 128
    assert p_low * (1 << 63) / W >= 1 << 125
    return relative, relative * (1 << 128) + 4


def r2_just_below_zero():
    """The significands (any exponent) whose r2, as the code computes it,
    lies in [-2^-77, 0): r2's high words are -1 there, and its square, from
    them, may come out below 0. By search of every table pair: m near
    1/(c_i (1 + d_j))."""
    found = []
    for i in range(129):
        c = reciprocal(i)
        for j in range(-64, 65):
            D = second_step(j)
            m0 = (1 << 151) // (c * ((1 << 24) + D))
            for m in range(m0 - 2, m0 + 3):
                if not (1 << 63) <= m < W or (((m >> 55) + 1) >> 1) - 128 != i:
                    continue
                R1 = c * m - (1 << 127)
                if second_index(R1) == j and -(1 << 50) <= code_r2(R1, D) < 0:
                    found.append('%016X' % m)
    return found


def code_constants(checkout):
    """{name: (value, cited line)} for kTableErrorBit and kNearOneErrorBit;
    and the code's other facts this proof takes: its copy of kLn2Excess (a
    signed factor there), and the first table's reciprocals (c_0 = 1 -
    2^-64, c_128 = 1/2)."""
    text = (checkout / 'core/extended/SoftLn.cpp').read_text(encoding='utf-8')
    m = re.search(r'constexpr std::int64_t kLn2ExcessWord = (0x[0-9A-F]+);', text)
    assert m and int(m.group(1), 16) == KAPPA_WORD < 1 << 63, 'SoftLn.cpp: kLn2ExcessWord is not kLn2Excess'
    tables = (checkout / 'core/extended/SoftTranscendentalTables.cpp').read_text(encoding='utf-8')
    first = re.search(r'const LnEntry kLnFirst\[129\] = \{\n((?:    \{0x[0-9A-F]{16}, .*\n){129})\};', tables)
    assert first, 'kLnFirst is not 129 entries'
    words = [int(w, 16) for w in re.findall(r'^    \{(0x[0-9A-F]{16}),', first.group(1), re.M)]
    assert words == [reciprocal(i) for i in range(129)], 'kLnFirst\'s reciprocals are not those of this proof'
    constants = {}
    m = re.search(r'constexpr std::uint64_t kNearOneMargin = \(std::uint64_t\{1\} << \(128 - kNearOneErrorBit\)\) \+ (\d+);',
                  text)
    assert m, 'SoftLn.cpp: kNearOneMargin is not 2^(128 - kNearOneErrorBit) + a count of units'
    constants['kNearOneMargin'] = lambda bit, units=int(m.group(1)): (1 << (128 - bit)) + units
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

    cases, r1_max, r2_max, d_max = reduction()
    print('reductions: %d (i, j) cases; |r1| < 2^%.3f, |r2| < 2^%.3f' % (cases, log2_float(r1_max), log2_float(r2_max)))
    below = r2_just_below_zero()
    missing = sorted(set(below) - set(LN_R2_JUST_BELOW_ZERO))
    if missing:
        print('r2 just below 0 for significands the case file lacks: %s' % missing)
        problems += 1

    table = table_path(r2_max, d_max)
    bit, _ = constants['kTableErrorBit']
    ok = table < 2 ** bit and bit + 31 < 63  # PROVES kTableErrorBit
    print('table path: error below %.4f units of 2^-112 (2^%.3f); the code allows 2^%d' % (table, log2_float(table), bit))
    if not ok:
        print('kTableErrorBit = %d is smaller than the proved bound' % bit)
        problems += 1
    problems += not cited('kTableErrorBit')

    near, margin = near_one_path()
    bit, _ = constants['kNearOneErrorBit']
    ok = near <= F(1, 2 ** bit) and margin <= constants['kNearOneMargin'](bit)  # PROVES kNearOneErrorBit
    print('path beside 1: relative error below 2^%.3f; the code allows 2^-%d' % (log2_float(near), bit))
    if not ok:
        print('kNearOneErrorBit = %d claims less error than proved, or kNearOneMargin leaves out units' % bit)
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
