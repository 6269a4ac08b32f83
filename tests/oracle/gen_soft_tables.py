# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Writes core/extended/SoftTranscendentalTables.cpp, the constants of the
integer-code logarithm (SoftLn.cpp) and the precise paths, from exact
decimal arithmetic at 250 digits, each rounded to nearest:

- the x87's ln 2 (fldln2: ln 2 rounded to a 64-bit significand, L) over the
  exact one, less 1, times 2^128: the logarithm's result is L log2 x =
  ln x (1 + that);
- for i = 0 ... 128, c_i = 1/(1 + i/128) to 64 bits (c_0 = 1 - 2^-64, the
  largest 64-bit one; c_128 = 1/2) and -(L/ln 2) ln c_i to 112 bits (that of
  c_128 is L exactly): the logarithm reduces a significand m in
  [1 + (i - 1/2)/128, 1 + (i + 1/2)/128) to c_i m = 1 + r with |r| < 2^-8
  (checked here at both ends of every interval);
- for j = -64 ... 64, d_j = 1/(1 + j/2^14) - 1 to 24 bits after the point
  and -(L/ln 2) ln(1 + d_j) to 112 bits (two's complement): the second
  reduction takes r in [(j - 1/2)/2^14, (j + 1/2)/2^14] to
  (1 + d_j)(1 + r) = 1 + r' with |r'| < 1.006 x 2^-15 (checked here at both
  ends);
- for the precise paths (SoftLnPrecise.cpp, SoftExp2Precise.cpp), in 448-bit
  fixed point (eight words, seven after the point): -ln(1 - 2^-j) and
  ln(1 + 2^-j) for j = 2 ... 16, the excess of the x87's ln 2 to 512 bits,
  and c_n for n = 0 ... 30."""
import math

from decimal import Context, Decimal
from fractions import Fraction as F

from casefile import write_file

CTX = Context(prec=250)
LN2 = CTX.ln(Decimal(2))


def fixed(value, bits):
    """round(value * 2^bits) for a Decimal value >= 0."""
    scaled = F(value) * (1 << bits)
    n = scaled.numerator // scaled.denominator
    if scaled - n >= F(1, 2):
        n += 1
    return n


def limbs(n, count):
    """n as `count` 64-bit words, least significant first."""
    assert 0 <= n < 1 << (64 * count)
    return ['0x%016X' % ((n >> (64 * j)) & ((1 << 64) - 1)) for j in range(count)]


def reciprocal(i):
    """c_i as a 64-bit integer C, c_i = C / 2^64: 1/(1 + i/128) rounded, but
    1 - 2^-64 for i = 0, which 64 bits hold."""
    c = F(128, 128 + i) * 2 ** 64
    n = c.numerator // c.denominator
    if c - n >= F(1, 2):
        n += 1
    n = min(n, (1 << 64) - 1)
    lo, hi = max(1 + F(2 * i - 1, 256), F(1)), min(1 + F(2 * i + 1, 256), F(2))
    for m in (lo, hi):
        assert abs(F(n, 2 ** 64) * m - 1) <= F(1, 256), i
    return n


def second_step(j):
    """d_j as an integer D, d_j = D / 2^24, checked: every r of its interval
    (and |r| < 2^-8) goes to |(1 + d_j)(1 + r) - 1| < 1.006 x 2^-15."""
    d = F(1, 1) / (1 + F(j, 2 ** 14)) - 1
    n = fixed(d, 24) if d >= 0 else -fixed(-d, 24)
    for r in (F(2 * j - 1, 2 ** 15), F(2 * j + 1, 2 ** 15)):
        r = max(min(r, F(1, 256)), -F(1, 256))
        assert abs((1 + F(n, 2 ** 24)) * (1 + r) - 1) < F(1006, 1000) * F(1, 2 ** 15), j
    return n


def ln2_excess():
    """(L/ln 2 - 1) 2^128, rounded, L the nearest 64-bit value of ln 2."""
    scaled = F(LN2) * 2 ** 64
    n = scaled.numerator // scaled.denominator
    if scaled - n >= F(1, 2):
        n += 1
    assert n == 0xB17217F7D1CF79AC
    excess = (F(n, 2 ** 64) / F(LN2) - 1) * 2 ** 128
    assert 0 < excess < 2 ** 64
    return fixed(excess, 0)


L_OVER_LN2 = CTX.divide(Decimal(0xB17217F7D1CF79AC), CTX.multiply(Decimal(1 << 64), LN2))
LN_TABLE_BITS = 112


def ln_entry(ln_value):
    """-(L/ln 2) ln_value x 2^112, rounded to nearest, as 128-bit two's complement."""
    minus = CTX.minus(CTX.multiply(L_OVER_LN2, ln_value))
    n = fixed(CTX.abs(minus), LN_TABLE_BITS)
    return (1 << 128) - n if minus < 0 else n


PRECISE_BITS = 448
PRECISE_WORDS = 8
PRECISE_LN_FACTORS = range(2, 17)
PRECISE_EXP2_DEGREE = 30


def precise(value):
    return words(fixed(value, PRECISE_BITS), PRECISE_WORDS)


def precise_lines():
    lines = [
        '// The precise paths\' tables, 448 bits after the point (× 2^448), least',
        '// significant word first, the last one the integer part.',
        '',
        '// −ln(1 − 2^-j) and ln(1 + 2^-j) at j − 2, j = 2 … 16: the logarithm\'s',
        '// factors.',
        'const std::uint64_t kLnBelowPrecise[%d][8] = {' % len(PRECISE_LN_FACTORS),
    ]
    power = lambda j: CTX.divide(Decimal(1), Decimal(2 ** j))
    lines += ['    %s,' % precise(CTX.minus(CTX.ln(CTX.subtract(1, power(j))))) for j in PRECISE_LN_FACTORS]
    lines[-1] = lines[-1].rstrip(',')
    lines += ['};', 'const std::uint64_t kLnAbovePrecise[%d][8] = {' % len(PRECISE_LN_FACTORS)]
    lines += ['    %s,' % precise(CTX.ln(CTX.add(1, power(j)))) for j in PRECISE_LN_FACTORS]
    lines[-1] = lines[-1].rstrip(',')
    excess = F(0xB17217F7D1CF79AC, 2 ** 64) / F(LN2) - 1
    lines += [
        '};',
        '',
        '// L/ln 2 − 1 × 2^512, L = fldln2\'s ln 2.',
        'const std::uint64_t kLn2ExcessPrecise[8] = %s;' % words(fixed(excess, 512), PRECISE_WORDS),
    ]
    c = [CTX.divide(CTX.power(LN2, n + 1), Decimal(math.factorial(n + 1))) for n in range(PRECISE_EXP2_DEGREE + 1)]
    lines += ['', '// c_n = (ln 2)^(n + 1)/(n + 1)!, n = 0 … %d: (2^y − 1)/y = Σ c_n y^n.' % PRECISE_EXP2_DEGREE,
              'const std::uint64_t kExp2SeriesPrecise[%d][8] = {' % (PRECISE_EXP2_DEGREE + 1)]
    lines += ['    %s,' % precise(v) for v in c]
    lines[-1] = lines[-1].rstrip(',')
    lines += ['};', '']
    return lines


def words(n, count):
    return '{' + ', '.join(limbs(n, count)) + '}'


def tables():
    lines = [
        '// Generated by tests/oracle/gen_soft_tables.py from exact decimal arithmetic',
        '// (250 digits), each entry rounded to nearest. Do not edit.',
        '',
        '#include "extended/SoftTranscendentalTables.h"',
        '',
        'namespace rendite::soft::detail {',
        '',
        '// (L/ln 2 − 1) × 2^128, L = ln 2 rounded to 64 bits (what fldln2 loads).',
        'const std::uint64_t kLn2Excess = 0x%016X;' % ln2_excess(),
        '',
        '// c_i × 2^64 and −(L/ln 2) ln c_i × 2^112, c_i ≈ 1/(1 + i/128), i = 0 … 128',
        '// (c_0 = 1 − 2^-64, c_128 = 1/2: −(L/ln 2) ln c_128 = L).',
        'const LnEntry kLnFirst[129] = {',
    ]
    for i in range(129):
        c = reciprocal(i)
        entry = ln_entry(CTX.ln(CTX.divide(Decimal(c), Decimal(1 << 64))))
        if i == 128:
            assert entry == 0xB17217F7D1CF79AC << 48, 'the entry of 1/2 is not L'
        lines.append('    {0x%016X, %s},' % (c, words(entry, 2)))
    lines[-1] = lines[-1].rstrip(',')
    lines += [
        '};',
        '',
        '// d_j × 2^24 and −(L/ln 2) ln(1 + d_j) × 2^112 (two\'s complement) at j + 64,',
        '// d_j ≈ 1/(1 + j/2^14) − 1, j = −64 … 64.',
        'const LnSecondEntry kLnSecond[129] = {',
    ]
    for j in range(-64, 65):
        d = second_step(j)
        n = ln_entry(CTX.ln(CTX.add(1, CTX.divide(Decimal(d), Decimal(1 << 24)))))
        lines.append('    {%d, %s},' % (d, words(n, 2)))
    lines[-1] = lines[-1].rstrip(',')
    lines += [
        '};',
        '',
    ]
    lines += precise_lines()
    lines += ['} // namespace rendite::soft::detail', '']
    return '\n'.join(lines)


def main():
    write_file('core/extended/SoftTranscendentalTables.cpp', tables())


if __name__ == '__main__':
    main()
