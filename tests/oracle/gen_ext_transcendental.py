# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Writes tests/cases/ext-ln.cases and tests/cases/ext-exp2m1.cases: the
logarithm and 2^x - 1 of the extended arithmetic on hard operands, each
expected result from the exact model in transcendental.py, rounded once.

Every build computes both with the same integer code, the x87 build too, so
every row holds exactly on every build: no operand is left out, not where
this machine's x87 rounds the other way (kept below, marked), nor where
L64 log2 x and ln x itself round apart."""
import random
from fractions import Fraction as F

from casefile import write_cases
from transcendental import INVALID, decode, exp2m1, ln

ONE = 1 << 63
TOP = (1 << 64) - 1

# Where this machine's x87 (AMD EPYC) does not give the correctly rounded
# result: fyl2x and f2xm1 are not one function across processors.
X87_LN_MISROUNDED = ['1E3CBA8DBA96B7547654', '1870D89363E42F5A7F60']
X87_EXP2M1_MISROUNDED = ['3FFEFD00000000000000', 'BFFC8000000000000000', '3FDBC964FB0708BAE0B6']

# Operands whose exact value lies closest to a midpoint between two extended
# values, within 2^-k of a last place (k after each), found by sampling on
# the precise path.
# Operands the fast path does not decide and hands to the precise one, found
# by sampling where its margin is widest (ln: 1 +- 2^-15 ... 2^-14, where the
# result is smallest for its error; 2^x - 1: |x| just above 2^-8).
LN_UNDECIDED = ['3FFEFFFD647D05900FA1', '3FFEFFFD33E77F8E67C5', '3FFEFFFD4693CB90509F', '3FFF8001567111D24F42',
                '3FFEFFFC1A80ED93C485', '3FFEFFFCCDDB72EBB553', '3FFEFFFC34CDFC8D978B']
# An earlier form of the fast path handed these on.
LN_UNDECIDED_EARLIER = ['3FFF8001144D91FD5049', '3FFF800197B91D637F79', '3FFF8001063DFB43C745', '3FFEFFFDDF1B23C0DC4D',
                        '3FFF8001C480F9212272']
# The table path of 2^x - 1 by k/256 hands these on (about 1 in 2^17 near 2^-8);
# the list after them, the earlier path by k/512.
EXP2M1_UNDECIDED_TABLE = ['3FF7A7E91382014EF89D', '3FF78CE9659B65BA6C00', '3FF7850CA8F6BAB75B4C', 'BFF7B260D0C053954AF2',
                          'BFF7BA7701513C31033B', 'BFF7FF8B41F619910B82']
EXP2M1_UNDECIDED = ['BFF78C18DD024D8C2443', '3FF7B046E160577DE248', 'BFF7B89FA68B04689982', 'BFF7AE2C851BF8F2B241', 'BFF7A7ED047BE3928012', '3FF796BFD6A4E9BFF753']

# Significands m (any exponent) whose reduced r2 lies within 2^-77 below 0,
# found by a search of every pair of table intervals (tests/oracle/ln_bounds.py,
# which fails if one is missing here).
LN_R2_JUST_BELOW_ZERO = [
    '80BF801017F00203', '80FDFC080FDFC081', '81EFC00040F7E000', '82103FFFBEF7E000', '83041820C1060830',
    '8404202101080840', '8DFDC808DFDC808E', '9102440910244091', '9FEC00004FF60000', 'A013FFFFAFF60000',
    'B005802C01600B00', 'B9FD180B9FD180BA', 'C006003001800C00', 'CD03340CD03340CD', 'CFE6000067F30000',
    'D019FFFF97F30000', 'D4FCAC0D4FCAC0D5', 'E203880E203880E2', 'F7F8403DFE100F80', 'FDFC080FDFC080FE',
    'FF80001FF00003FE']
LN_NEAR_MIDPOINT = [
    ('3FFEF7A6A0BE7F1BEC0F', 28),
    ('3FFFB1D304A0DCA83D5A', 28),
    ('1F0DBC0EC8F0CAA721AD', 26),
    ('3FFE9A174B2890A82A95', 25),
    ('3FFF8000000002157B21', 25),
    ('3FFF80000007169420CC', 25),
    ('3FFFA615B13EF9FC5457', 25),
    ('6B42C00A6A131FB53355', 25),
    ('6CE0AFEFCC5B766B7C4B', 25),
    ('0023FB139A4869A433E8', 24),
]
EXP2M1_NEAR_MIDPOINT = [
    ('2BE4C9B897C19874F025', 29),
    ('3FF9E042EE203AD18720', 27),
    ('3FFD8AD162A3FA44A374', 27),
    ('1BE49E481EF9045E799E', 26),
    ('3FACBC56CE4EB3EDC0C5', 26),
    ('3FD181EA2C2FA058517F', 26),
    ('3FFD897A0FBBE969DEEB', 26),
    ('3FFD96E6BEBC7E1E2B35', 26),
    ('BFDB939AECB9E1C76146', 26),
    ('0AB6E1F21D1749A02450', 25),
]


def ext(sign_exponent, significand):
    return '%04X%016X' % (sign_exponent, significand)


def negative(text):
    return '%04X%s' % (int(text[:4], 16) | 0x8000, text[4:])


def power_of_two(k, steps=0):
    """2^k moved by `steps` last places (k a normal exponent)."""
    if steps >= 0:
        return ext(k + 16383, ONE + steps)
    return ext(k + 16382, TOP + 1 + steps)


def ln_operands():
    """(comment, operands) groups."""
    rnd = random.Random(20261217)
    groups = [
        ('zeros: the logarithm of zero is a division by zero', [ext(0, 0), ext(0x8000, 0)]),
        ('negative operands, infinities and not-a-numbers', [
            ext(0xBFFF, ONE), ext(0x8000, 1), ext(0x8001, ONE), ext(0xFFFE, TOP), ext(0xFFFF, ONE),
            ext(0x7FFF, ONE), ext(0x7FFF, 0xC000000000000001), ext(0x7FFF, 0x8000000000000001),
            ext(0xFFFF, 0xC000000000000000)]),
        ('encodings the x87 does not support: unnormal, pseudo-zero, pseudo-infinity, pseudo-not-a-number',
         [ext(0x3FFF, 0x4000000000000000), ext(0x3FFF, 0), ext(0x7FFF, 0), ext(0x7FFF, 0x4000000000000000)]),
        ('1, exactly 0, and beside 1: the result keeps its relative precision',
         [ext(0x3FFF, ONE)] + [power_of_two(0, s) for s in (1, 2, 3, 1000, 1 << 20, 1 << 40, 1 << 62)]
         + [power_of_two(0, -s) for s in (1, 2, 3, 1000, 1 << 20, 1 << 40, 1 << 61)]),
        ('1 + 2^-j and 1 - 2^-j', [power_of_two(0, 1 << (63 - j)) for j in range(1, 63, 4)]
         + [power_of_two(-1, (1 << (64 - j)) - (1 << 63)) for j in range(2, 64, 4)]),
        ('denormals and pseudo-denormals (the denormal flag does not fault)', [
            ext(0, 1), ext(0, 2), ext(0, 3), ext(0, 1 << 32), ext(0, 0x4000000000000000), ext(0, ONE - 1),
            ext(0, ONE), ext(0, 0xC000000000000001)] + [ext(0, rnd.getrandbits(64) >> rnd.randrange(64)) for _ in range(6)]),
        ('powers of two and their neighbours, smallest normal to largest finite',
         [power_of_two(k, s) for k in (-16382, -1000, -64, -1, 1, 2, 63, 1000, 16383) for s in (0, 1, -1)]),
        ('the ends of the reduction intervals, m = 1 + (i +- 1/2)/128, and a last place each side',
         [ext(0x3FFF, ONE + (((2 * i + d) << 63) >> 8) + s) for i in (1, 2, 63, 64, 126, 127) for d in (-1, 1) for s in (-1, 0, 1)]),
        ('values of everyday size', [
            ext(0x3FFE, ONE), ext(0x3FFF, 0xC000000000000000), ext(0x4000, 0xADF85458A2BB4A9A),
            ext(0x4002, 0xA000000000000000), ext(0x4005, 0xC800000000000000), ext(0x4020, 0x9502F90000000000),
            ext(0x3FFB, 0xCCCCCCCCCCCCCCCD), ext(0x3FFF, 0x8666666666666666)]),
        ('random operands over the whole range', [
            ext(1 + rnd.randrange(0x7FFE), rnd.getrandbits(64) | ONE) for _ in range(40)]),
        ('random operands in [0.5, 2)', [
            ext(0x3FFE + rnd.randrange(2), rnd.getrandbits(64) | ONE) for _ in range(30)]),
        ('where this machine\'s x87 rounds the other way', X87_LN_MISROUNDED),
        ('exact values closest to a midpoint', [x for x, _ in LN_NEAR_MIDPOINT]),
        ('operands the fast path hands to the precise one', LN_UNDECIDED),
        ('operands an earlier fast path handed to the precise one', LN_UNDECIDED_EARLIER),
        ('r2 = (1 + d_j)(c_i m) - 1 within 2^-77 below 0, where r2^2 from r2\'s own words went below 0, at three exponents',
         [ext(e, int(m, 16)) for m in LN_R2_JUST_BELOW_ZERO for e in (0x3FFF, 0x3FFE, 0x4000)]),
        ('1 -+ 2^-15 and neighbours: m/2 - 1 = -2^-15 exactly is the edge of the path beside 1',
         [ext(0x3FFE, TOP - (1 << 49) + 1 + s) for s in (-1, 0, 1)]
         + [power_of_two(0, (1 << 48) + s) for s in (-1, 0, 1)]),
    ]
    return groups


def exp2m1_operands():
    rnd = random.Random(20261218)
    both = lambda values: [v for x in values for v in (x, negative(x))]
    groups = [
        ('zeros keep their sign; +inf gives +inf and -inf gives -1',
         [ext(0, 0), ext(0x8000, 0), ext(0x7FFF, ONE), ext(0xFFFF, ONE)]),
        ('not-a-numbers and unsupported encodings', [
            ext(0x7FFF, 0xC000000000000001), ext(0x7FFF, 0x8000000000000001), ext(0xFFFF, 0xC000000000000000),
            ext(0x3FFF, 0x4000000000000000), ext(0x3FFE, 0), ext(0x7FFF, 0), ext(0x7FFF, 0x4000000000000000)]),
        ('+-1 (exact: 1 and -0.5), +-1/2, +-1/4, and 1 a last place less',
         both([ext(0x3FFF, ONE), ext(0x3FFE, ONE), ext(0x3FFD, ONE), ext(0x3FFE, TOP), ext(0x3FFE, TOP - 1)])),
        ('tiny x: 2^x - 1 is x ln 2 to full precision', both([power_of_two(k) for k in (-20, -64, -100, -1000, -16000)]
                                                            + [power_of_two(k, 1) for k in (-30, -200)])),
        ('the smallest normal and the denormals: the result is a denormal (underflow does not fault)', both([
            ext(1, ONE), ext(1, TOP), ext(2, ONE), ext(0, 1), ext(0, 2), ext(0, 3), ext(0, 1 << 40), ext(0, ONE - 1),
            ext(0, ONE), ext(0, 0x4000000000000000)])),
        ('around 1/256, where the table takes over, and the ends of its intervals (k +- 1/2)/256',
         both([power_of_two(-8, s) for s in (-1, 0, 1)]
              + [ext(0x3FFF - 9 + (m.bit_length() - 1), (m << (64 - m.bit_length())) + s)
                 for m in (3, 5, 127, 129, 255, 257, 511) for s in (-1, 0, 1)])),
        ('powers of two between', both([power_of_two(k) for k in (-2, -3, -7, -9, -15, -33, -63)])),
        ('random operands, |x| < 1, exponents down to 2^-80', [
            ext((0x8000 if rnd.getrandbits(1) else 0) | (0x3FFE - rnd.randrange(80)), rnd.getrandbits(64) | ONE)
            for _ in range(60)]),
        ('where this machine\'s x87 rounds the other way', X87_EXP2M1_MISROUNDED),
        ('exact values closest to a midpoint', [x for x, _ in EXP2M1_NEAR_MIDPOINT]),
        ('operands the fast path hands to the precise one', EXP2M1_UNDECIDED + EXP2M1_UNDECIDED_TABLE),
        ('beyond +-1 f2xm1 is not defined; this x87 gives the operand itself, and so does the integer code',
         [ext(0x3FFF, ONE + 1), ext(0xC000, ONE), ext(0x4020, 0x9502F90000000000)]),
    ]
    return groups


def exp2m1_beyond(text):
    kind, _, value = decode(text)
    if kind == 'finite' and abs(value) > 1:
        return text
    return exp2m1(text)


def fault_or_value(result):
    """The ext mode's line: a not-a-number result faults in the checked
    operations, as an invalid operation."""
    if result.startswith('E'):
        return result
    if result[1:4] == 'FFF' and int(result[4:], 16) != ONE and result[0] in '7F':
        return INVALID
    return result


def build(op, groups, model):
    rows, seen = [], set()
    for comment, operands in groups:
        first = True
        for x in operands:
            if x in seen:
                continue
            seen.add(x)
            rows.append((comment if first else None, '%s\t%s' % (op, x), fault_or_value(model(x))))
            first = False
    return rows


def header(lines):
    return ''.join('# %s\n' % line if line else '#\n' for line in lines)


def main():
    text = header([
        'The logarithm of the extended arithmetic, generated by tests/oracle/gen_ext_transcendental.py',
        'from the exact model in tests/oracle/transcendental.py. Do not edit. Result: L64 log2 x rounded',
        'once to extended (nearest-even), L64 the ln 2 that fldln2 loads (ln 2 rounded to 64 bits), or',
        'the fault. A not-a-number result is an invalid operation. Every row holds exactly on every build.',
    ])
    write_cases('ext-ln.cases', text, build('ln', ln_operands(), ln))
    text = header([
        '2^x - 1 of the extended arithmetic, generated by tests/oracle/gen_ext_transcendental.py from the',
        'exact model in tests/oracle/transcendental.py. Do not edit. Result: 2^x - 1 rounded once to',
        'extended (nearest-even, denormals included), or the fault. A not-a-number result is an invalid',
        'operation. Every row holds exactly on every build.',
    ])
    write_cases('ext-exp2m1.cases', text, build('exp2m1', exp2m1_operands(), exp2m1_beyond))


if __name__ == '__main__':
    main()
