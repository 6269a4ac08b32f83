# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Writes tests/cases/fixed-examples.cases and fixed-forms.cases: the
fixed-decimals writer's cases, each text from the exact model in oracle.py,
checked against the text stated by hand where there is one."""
from fractions import Fraction as F

from casefile import esc, write_cases
from oracle import fixed_text, round_ext

def parse_hex(s):
    neg = s.startswith('-')
    s = s.lstrip('-')
    assert s.startswith('0x')
    mant, exp = s[2:].split('p')
    if '.' in mant:
        a, b = mant.split('.')
    else:
        a, b = mant, ''
    v = F(int(a + b or '0', 16), 16 ** len(b)) * F(2) ** int(exp)
    assert round_ext(v) == v
    return -v if neg else v

def literal(v):
    """(runner literal, oracle value)"""
    if isinstance(v, float):
        return v.hex(), ('-0' if str(v) == '-0.0' else F(v))
    if v in ('nan', 'inf', '-inf'):
        return v, v
    return v, ('-0' if v.startswith('-') and parse_hex(v) == 0 else parse_hex(v))

def table(cases):
    out = []
    for c in cases:
        comment, v, w, d, want = c
        lit, val = literal(v)
        got = fixed_text(val, w, d)
        if want != 'oracle':
            assert got == want, (c, got)
        out.append((comment, '%s\t%d\t%d' % (lit, w, d), esc(got)))
    return out

examples = [
    ('the command\'s width 5 and 2 decimals', 5.0000000000000044, 5, 2, ' 5.00'),
    (None, 5.668, 5, 2, ' 5.67'),
    (None, 16.7719, 5, 2, '16.77'),
    (None, 123.456, 5, 2, '123.46'),
    (None, 9.999, 5, 2, '10.00'),
    (None, 0.0, 5, 2, ' 0.00'),
    (None, -1.5, 5, 2, '-1.50'),
    ('the sign bit shows even when every digit is zero', -0.0000045, 5, 2, '-0.00'),
    ('half away from zero', 0.125, 5, 2, ' 0.13'),
    ('from 2^120 on: the exponent form', 1.5e36, 5, 2, ' 1.5E+0036'),
    ('below 2^120: a 37-digit integer part, only 19 digits of it from the value (the double is 1199999999999999962.36... x 10^18)', 1.2e36, 5, 2,
     '1199999999999999962000000000000000000.00'),
    ('rounding acts on the 18-digit form, whose half-way points these doubles hit', 0.015, 5, 2, ' 0.02'),
    (None, 0.045, 5, 2, ' 0.05'),
    ('and these stay below it', 1.005, 5, 2, ' 1.00'),
    (None, 2.675, 5, 2, ' 2.67'),
    ('never shortened', 100.0, 5, 2, '100.00'),
    (None, 99.999, 5, 2, '100.00'),
    (None, -10.0, 5, 2, '-10.00'),
    (None, -9.999, 5, 2, '-10.00'),
    ('a carry digit in the exponent form: rounded at the second digit of D, not shown', 1.06e37, 5, 2, ' 1.0E+0037'),
]
blanks = ' ' * 254
forms = [
    ('no decimals: no point, half away from zero', 5.668, 0, 0, '6'),
    (None, 2.5, 0, 0, '3'),
    (None, 0.5, 0, 0, '1'),
    (None, -0.5, 0, 0, '-1'),
    (None, 9.5, 0, 0, '10'),
    (None, 0.49999999999999994, 0, 0, '0'),
    ('0.5 - 2^-65: D rounds to 5 x 10^16, so the 18-digit form is half-way', '0xf.fffffffffffffffp-5', 0, 0, '1'),
    ('negative width and decimals count as 0', 5.668, -3, -1, '6'),
    (None, -1.5, -100, 2, '-1.50'),
    ('padding, and no cutting', 5.668, 10, 2, '      5.67'),
    (None, 123.456, 3, 2, '123.46'),
    (None, 5.668, 8, 5, ' 5.66800'),
    ('the double of 99.995 is 99.99500000000000454...', 99.995, 5, 2, '100.00'),
    ('width above 255 counts as 255', 1.0, 300, 0, blanks + '1'),
    ('beyond the 18 digits of D only zeros', 0.1, 0, 20, '0.10000000000000001000'),
    (None, 1e17, 0, 2, '100000000000000000.00'),
    (None, 123456789012345678901234567890.0, 0, 0, 'oracle'),
    ('decimals above 216 count as 216', 1.0, 0, 300, '1.' + '0' * 216),
    (None, 1.0 / 3.0, 0, 216, 'oracle'),
    ('the longest text: sign, 37 integer digits, point, 216 decimals', -1.2e36, 0, 216, 'oracle'),
    ('not a number and infinities, right-aligned', 'nan', 5, 2, '  Nan'),
    (None, 'inf', 5, 2, ' +Inf'),
    (None, '-inf', 5, 2, ' -Inf'),
    (None, 'inf', 0, 0, '+Inf'),
    (None, 'nan', 2, 2, 'Nan'),
    ('zero and denormals', '-0x0p+0', 5, 2, '-0.00'),
    (None, '0x0.000000000000001p-16385', 5, 2, ' 0.00'),
    (None, '-0x0.000000000000001p-16385', 5, 2, '-0.00'),
    ('2^120 and the largest values below it', '0x1p+120', 5, 2, ' 1.3E+0036'),
    (None, '0xf.fffffffffffffffp+116', 5, 2, 'oracle'),
    (None, 2.0 ** 120 - 2.0 ** 67, 5, 2, 'oracle'),
    ('exponent form: s = width - 8 significant digits, from 2 to 18 (the double of 1.5e36 is 1.49999999999999998984... x 10^36)', 1.5e36, 0, 2, ' 1.5E+0036'),
    (None, 1.5e36, 11, 2, ' 1.50E+0036'),
    (None, -1.5e36, 10, 0, '-1.5E+0036'),
    (None, 1.5e36, 26, 2, ' 1.49999999999999999E+0036'),
    (None, 1.5e36, 30, 2, '     1.49999999999999999E+0036'),
    (None, 1.06e37, 26, 2, 'oracle'),
    ('rounding up into a carry digit', 9.96e36, 5, 2, ' 1.0E+0037'),
    (None, 9.94e36, 5, 2, ' 9.9E+0036'),
    (None, 9.95e36, 5, 2, 'oracle'),
    ('up to the end of the range', '0xd.1ba8323fe558c61p+13284', 5, 2, ' 1.0E+4000'),
    (None, '0xd.1ba8323fe558c61p+13284', 26, 2, 'oracle'),
    ('the largest extended value, 1.18973... x 10^4932: A = 11.8973... has a carry digit, so D = 189731... is rounded at its 2nd digit, which is not shown', '0xf.fffffffffffffffp+16380', 5, 2, ' 1.1E+4932'),
    (None, '-0xf.fffffffffffffffp+16380', 26, 2, 'oracle'),
    ('the estimate 19728/65536 (not log10 2) sets the chain of divisions, and so the last digit', '0x9.a1afe878b33e968p+6355', 26, 0, 'oracle'),
    (None, '0x8.a0a8c9632ea6928p+15869', 26, 0, 'oracle'),
    (None, '0xb.266aa3bb0cde917p+15985', 26, 0, 'oracle'),
]


def main():
    write_cases('fixed-examples.cases', '''# The fixed-decimals writer on the documented examples. Input: the value as
# a hex literal of the nearest double of the decimal named, width, decimals.
''', table(examples))
    write_cases('fixed-forms.cases', '''# The fixed-decimals writer on widths, decimals, the limits, the exponent
# form and values that are no finite numbers. Input: value (hex literal),
# width, decimals. Where no result is stated by hand, it was computed with
# exact rational arithmetic: A scaled by the nearest extended powers of ten
# (each quotient rounded to extended), D = A x 10^17 rounded to extended and
# then to an integer (ties to even), and the digits rounded as the writer does.
''', table(forms))


if __name__ == '__main__':
    main()
