# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Writes random cases for the case runner's yield, click and ext modes, the
same for a given seed on every machine, to compare the runners of every
build with each other: the inputs mix ordinary bonds with tiny, huge,
negative and denormal terms and prices, and arbitrary 80-bit patterns for
the arithmetic.

Usage: gen_inputs.py MODE COUNT SEED > cases"""
import random
import struct
import sys


def double_text(rnd):
    """A C float literal: ordinary values most of the time, else a value
    from anywhere in the double range, a denormal, a zero or an integer."""
    pick = rnd.random()
    sign = -1 if rnd.random() < 0.25 else 1
    if pick < 0.45:
        return repr(sign * round(rnd.uniform(0, 200), rnd.choice((0, 1, 2, 4))))
    if pick < 0.65:
        return repr(sign * 10.0 ** rnd.uniform(-320, 308))
    if pick < 0.75:  # bits of any finite double, as a hex literal
        while True:
            bits = rnd.getrandbits(64)
            value = struct.unpack('<d', struct.pack('<Q', bits))[0]
            if value == value and abs(value) != float('inf'):
                return value.hex()
    if pick < 0.80:
        return repr(sign * rnd.randint(1, 20) * 5e-324)
    if pick < 0.85:
        return rnd.choice(('0', '-0', '1', '-1', '100', '1e-50', '-1e-50', '1e300'))
    return repr(sign * rnd.randint(0, 1000) / rnd.choice((1, 2, 4, 10, 100)))


def yield_line(rnd):
    return '\t'.join(double_text(rnd) for _ in range(3))


FIELD_NOISE = ('', ' ', '\\t', '\\xa0', 'e', '.', ',', '%', 'x', '-', '+', '1e999', '\\n')


def field_text(rnd):
    """A field's text: mostly a number, sometimes with blanks around it,
    sometimes broken."""
    text = double_text(rnd)
    if 'x' in text and rnd.random() < 0.9:  # hex literals are no field syntax: mostly decimal
        text = repr(float.fromhex(text))
    pick = rnd.random()
    if pick < 0.1:
        return ''
    if pick < 0.2:
        return rnd.choice(FIELD_NOISE[:4]) + text + rnd.choice(FIELD_NOISE[:4])
    if pick < 0.3:
        cut = rnd.randint(0, len(text))
        return text[:cut] + rnd.choice(FIELD_NOISE) + text[cut:]
    return text


def click_line(rnd):
    return '\t'.join(field_text(rnd) for _ in range(3))


SPECIAL_EXPONENTS = (0x0000, 0x0001, 0x3FFE, 0x3FFF, 0x4000, 0x7FFE, 0x7FFF)


def extended_text(rnd, near=None):
    """20 hex digits: random patterns, specials and unnormals included, or
    values near 1 and in [-1, 1] where the logarithm and 2^x - 1 are busy."""
    pick = rnd.random()
    if near == 'ln' and pick < 0.6:
        exponent = rnd.choice((0x3FFE, 0x3FFF, rnd.randint(0x3FF0, 0x400F)))
        return '%04X%016X' % (exponent, (1 << 63) | rnd.getrandbits(63))
    if near == 'exp2m1' and pick < 0.7:
        exponent = rnd.randint(0x3FB0, 0x3FFF)
        return '%04X%016X' % (exponent | (rnd.getrandbits(1) << 15), (1 << 63) | rnd.getrandbits(63))
    if pick < 0.75:
        exponent = rnd.choice((rnd.randint(0x3F00, 0x40FF), rnd.getrandbits(15), rnd.choice(SPECIAL_EXPONENTS)))
        significand = (1 << 63) | rnd.getrandbits(63)
    else:
        exponent = rnd.choice(SPECIAL_EXPONENTS + (rnd.getrandbits(15),))
        significand = rnd.choice((0, 1 << 63, (1 << 63) | 1, 3 << 62, rnd.getrandbits(64)))
    return '%04X%016X' % (exponent | (rnd.getrandbits(1) << 15), significand)


BINARY = ('add', 'sub', 'mul', 'div', 'lt', 'le', 'scale')
UNARY = ('store', 'roundint', 'ln', 'exp2m1')


def ext_line(rnd):
    op = rnd.choice(BINARY + UNARY + ('load', 'ln', 'exp2m1'))
    if op == 'load':
        return 'load\t%016X' % rnd.getrandbits(64)
    if op == 'scale':
        k = rnd.choice((rnd.randint(-70, 70), rnd.randint(-17000, 17000)))
        return 'scale\t%s\t%s' % (extended_text(rnd), integral_extended(k))
    if op in BINARY:
        return '%s\t%s\t%s' % (op, extended_text(rnd), extended_text(rnd))
    return '%s\t%s' % (op, extended_text(rnd, op))


def integral_extended(k):
    if k == 0:
        return '00000000000000000000'
    magnitude = abs(k)
    shift = magnitude.bit_length() - 1
    return '%04X%016X' % ((0x3FFF + shift) | (0x8000 if k < 0 else 0), magnitude << (63 - shift))


def main():
    mode, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    line = {'yield': yield_line, 'click': click_line, 'ext': ext_line}[mode]
    rnd = random.Random('%s-%d' % (mode, seed))
    out = sys.stdout
    for _ in range(count):
        out.write(line(rnd) + '\n')


if __name__ == '__main__':
    main()
