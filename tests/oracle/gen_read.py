# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Writes tests/cases/read-examples.cases, read-syntax.cases and
read-range.cases: the number reader's cases, each result from the exact
model in oracle.py, checked against the value stated by hand where there is
one."""
from fractions import Fraction as F

from casefile import esc, write_cases
from oracle import read_number, la, round_ext


def expect(value, stop):
    """expected line from a decimal/rational value stated independently"""
    if value.startswith('E'):
        return value
    if value == '-0':
        return '-0x0p+0\t%d' % stop
    return la(round_ext(F(value))) + '\t%d' % stop

OVERFLOW = 'EOverflow: Gleitkommaüberlauf'


def alike(comment, value, *texts):
    """Rows for texts that all read as `value`, the comment before the first."""
    return [(comment if i == 0 else None, text, value) for i, text in enumerate(texts)]


# The documented examples: value and stop position stated by hand.
examples = [
    ('', '0', 1), ('   5', '5', 0), ('+5', '5', 0), ('-5', '-5', 0), ('5.25', '5.25', 0),
    ('.5', '0.5', 0), ('5.', '5', 0), ('.', '0', 0), ('-', '0', 2), ('1e3', '1000', 0),
    ('1.5E-2', '0.015', 0), ('2.5e', '25', 5), ('1.5e2x', '15', 6), ('5,5', '5', 2),
    ('5.5%', '55', 4), ('5.25 ', '525', 5), ('-2.5x', '25', 5), ('abc', '0', 1),
    ('\t5', '0', 1), ('E5', '0', 0), ('e', '0', 2),
]

def example_rows():
    rows = []
    for text, v, stop in examples:
        line = expect(v, stop)
        assert read_number(text) == line, (text, read_number(text), line)
        rows.append(('%s, stop %d' % (v, stop), esc(text), line))
    return rows


def table(cases):
    out = []
    for c in cases:
        comment, text, v = c[0], c[1], c[2]
        if v == 'oracle':
            line = read_number(text)
        else:
            line = expect(v, c[3]) if len(c) > 3 else expect(v, 0)
            assert read_number(text) == line, (text, read_number(text), line)
        out.append((comment, esc(text), line))
    return out

syntax = [
    ('only blanks: the text ends before any number', '   ', '0', 4),
    ('a sign alone', '+', '0', 2),
    ('a second sign stops', '--5', '0', 2),
    (None, '+-5', '0', 2),
    ('a blank after the sign stops', '- 5', '0', 2),
    ('leading blanks, then the sign', '  -5', '-5'),
    ('leading zeros', '007', '7'),
    ('zero keeps the sign bit of its sign', '-0', '-0'),
    (None, '-.', '-0'),
    ('a point with no integer digits, negative', '-.5', '-0.5'),
    ('trailing blank after an integer', '5 ', '5', 2),
    ('a second point stops; the digits so far are a whole number', '12.34.5', '1234', 6),
    (None, '5..5', '5', 3),
    ('the exponent with its signs and leading zeros', '5e+2', '500'),
    (None, '5E-0', '5'),
    (None, '1.25e1', '12.5'),
    (None, '.5e1', '5'),
    (None, '1e0000000000005', '100000'),
    ('an exponent mark with no digits before it', '.e5', '0'),
    (None, '-E5', '-0'),
    (None, '+E', '0', 3),
    ('the exponent is cut short', '5e', '5', 3),
    (None, '5e+', '5', 4),
    (None, '5ex', '5', 3),
    (None, '5e-x', '5', 4),
    (None, '1.5e-', '15', 6),
    ('a point or a mark after the exponent digits stops', '5e2.5', '5', 4),
    (None, '5e2e', '5', 4),
    ('other characters: tab, comma, bytes above 0x7f', '5\t', '5', 2),
    (None, '1,000', '1', 2),
    (None, '\xe45', '0', 1),
    (None, '5\xb0', '5', 2),
    (None, '12x34', '12', 3),
    *alike('an exponent of any length: too large for a 32-bit integer is still too large, or too small',
           OVERFLOW, '1e4294967296', '1e4294967301', '12e8589934593', '1e2147483648', '1e' + '9' * 38),
    *alike(None, '0', '1e-4294967291', '1e-4294967295', '1.5e-2147483648'),
    *alike(None, '-0', '-1.5e-2147483648', '-1e-' + '9' * 38),
    *alike('zero with such an exponent is zero', '0', '0e4294967296'),
    *alike(None, '-0', '-0.000e' + '9' * 38),
    ('a text that stops after such an exponent stops where it always did', '1e4294967296x', '1', 13),
    (None, '1.5e-99999999999999999999,', '15', 26),
]

rangecases = [
    *alike('from k = 5120 on: too large, whatever the digits, unless they are zero',
           OVERFLOW, '1e5120', '1.0e5121', '-0.1e5121'),
    *alike(None, '0', '0e5120'),
    *alike(None, '-0', '-0e5120'),
    *alike(None, '0', '0.00e5122'),
    *alike('just below: the scaling itself overflows', OVERFLOW, '1e5119', '0.1e5120'),
    ('from k = -5120 down: zero', '1e-5120', '0'),
    (None, '-1e-5120', '-0'),
    (None, '1000e-5123', '0'),
    ('just inside: zero times the factors, no fault', '0e5119', '0'),
    ('one above the largest finite extended value faults', '1e4933', 'EOverflow: Gleitkommaüberlauf'),
    (None, '-1.2e4932', 'EOverflow: Gleitkommaüberlauf'),
    ('the largest power of ten in range: 10^4 x 10^320 x 10^4608, each product rounded', '1e4932', 'oracle'),
    (None, '1.1e4932', 'oracle'),
    ('all three factors, multiplying and dividing', '12345.6789e1234', 'oracle'),
    (None, '3.25e-1000', 'oracle'),
    (None, '7e-4000', 'oracle'),
    ('factors of 10^32 and 10^512 alone', '1e32', 'oracle'),
    (None, '1e512', 'oracle'),
    (None, '1e-544', 'oracle'),
    ('near and below the smallest normal value: denormal results, no fault', '3.3621031431120935063e-4932', 'oracle'),
    (None, '1e-4950', 'oracle'),
    (None, '4e-4951', 'oracle'),
    (None, '1e-4952', '0'),
    ('digits beyond 2^64 are accumulated with rounding at each step', '123456789012345678901234567890', 'oracle'),
    (None, '0.1', 'oracle'),
    (None, '98.5', '98.5'),
    (None, '95', '95'),
    (None, '10', '10'),
    ('2^64 + 1: the last step rounds to even, to 2^64', '18446744073709551617', '18446744073709551616'),
    ('53 decimal places, zeros included, against an exponent of 50', '0.00000000000000000000000000000000000000000000000000001e50', '0.001'),
]


def main():
    write_cases('read-examples.cases', '''# The number reader on the documented examples. Result: the value as %La
# (exact extended bits: the nearest extended value of the number in the
# comment before each case) and the stop position.
''', example_rows())
    write_cases('read-syntax.cases', '''# The number reader where the text leaves the number syntax, and on the
# exponent's signs and length. Result: the value as %La and the stop
# position (0: the whole text was a number; length + 1: it ended too early),
# or the fault. Every value here is exact in extended.
''', table(syntax))
    write_cases('read-range.cases', '''# The number reader at the ends of the extended range and on the scaling by
# powers of ten. Result: the value as %La and the stop position, or the fault.
# Where no exact value is obvious the expected bits were computed with exact
# rational arithmetic: each digit step value * 10 + d, and each factor
# 10^(|k| mod 32), 10^(32 ((|k| div 32) mod 16)), 10^(512 (|k| div 512)),
# rounded to the nearest extended value (64-bit significand, denormals below
# 2^-16382, ties to even).
''', table(rangecases))


if __name__ == '__main__':
    main()
