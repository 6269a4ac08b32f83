# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Exact models of the extended arithmetic's natural logarithm and 2^x - 1
(for |x| <= 1), as every build defines them: L64 log2 x, L64 the x87's
64-bit ln 2 (what fldln2 loads, 0xB17217F7D1CF79AC x 2^-64), and 2^x - 1,
each rounded once to the nearest extended value (ties to even, denormals
below 2^-16382), with the x87's answers for zeros, infinities,
not-a-numbers, negative operands and operand encodings it does not support.
Values in and out are 20 hex digits: sign and 15-bit exponent, then the
64-bit significand with its explicit integer bit. Python's decimal module at
250 digits, well beyond what the rounding to 64 bits needs; a value too
close to a rounding boundary to decide raises instead of guessing."""
from decimal import Context, Decimal
from fractions import Fraction as F

from oracle import round_ext

INVALID = 'EInvalidOp: Ungültige Gleitkommaoperation'
ZERO_DIVIDE = 'EZeroDivide: Gleitkommadivision durch Null'
DEFAULT_NAN = 'FFFFC000000000000000'
CTX = Context(prec=250)
LN2 = CTX.ln(Decimal(2))
# What fldln2 loads: ln 2 rounded to a 64-bit significand. The logarithm is
# defined as L64 log2 x, what fyl2x would give for it correctly rounded.
L64 = F(0xB17217F7D1CF79AC, 1 << 64)
L64_OVER_LN2 = CTX.divide(CTX.divide(Decimal(L64.numerator), Decimal(L64.denominator)), LN2)
# the decimal values' relative error is far below this
MARGIN = F(1, 10 ** 200)


def decode(text):
    """('zero'|'finite'|'inf'|'qnan'|'snan'|'unsupported', negative, value):
    value the exact rational of a finite operand, denormal or not."""
    bits = int(text, 16)
    se, sig = bits >> 64, bits & ((1 << 64) - 1)
    negative, exponent = bool(se >> 15), se & 0x7FFF
    integer_bit = sig >> 63
    if exponent == 0x7FFF:
        if not integer_bit:
            return 'unsupported', negative, None
        if sig == 1 << 63:
            return 'inf', negative, None
        return ('qnan' if (sig >> 62) & 1 else 'snan'), negative, None
    if exponent == 0:
        if sig == 0:
            return 'zero', negative, F(0)
        # denormal, or pseudo-denormal (integer bit set): both at 2^-16445
        value = F(sig) * F(2) ** -16445
    else:
        if not integer_bit:
            return 'unsupported', negative, None
        value = F(sig) * F(2) ** (exponent - 16383 - 63)
    return 'finite', negative, -value if negative else value


def encode(value, negative=None):
    """The 20 hex digits of an extended value (a rational that is one)."""
    if negative is None:
        negative = value < 0
    a = abs(value)
    se = 0x8000 if negative else 0
    if a == 0:
        return '%04X%016X' % (se, 0)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    elif F(2) ** (e + 1) <= a:
        e += 1
    biased = e + 16383
    if biased <= 0:
        sig = a / F(2) ** -16445
        biased = 0
    else:
        sig = a / F(2) ** (e - 63)
    assert sig.denominator == 1 and sig.numerator < (1 << 64)
    return '%04X%016X' % (se | biased, sig.numerator)


def quiet(text):
    """A not-a-number made quiet."""
    bits = int(text, 16) | (1 << 62)
    return '%020X' % bits


def round_approx(approx):
    """The nearest extended value of the real that the Decimal `approx`
    stands for, or an exception where the margin straddles a boundary."""
    v = F(approx)
    low, high = round_ext(v - abs(v) * MARGIN), round_ext(v + abs(v) * MARGIN)
    if low != high:
        raise ArithmeticError('too close to a rounding boundary: %s' % approx)
    return low


def split(value):
    """(n, q) with |value| = n * 2^q, n an integer."""
    a = abs(value)
    q = -(a.denominator.bit_length() - 1)   # the denominator is a power of two
    return a.numerator, q


def exact_ln(value):
    """ln of a positive rational n 2^q, to 250 digits: ln n + q ln 2."""
    n, q = split(value)
    return CTX.add(CTX.ln(Decimal(n)), CTX.multiply(Decimal(q), LN2))


def exact_exp2m1(value):
    """2^x - 1 for a rational |x| <= 1, to 250 digits with relative accuracy."""
    n, q = split(value)
    x = CTX.multiply(Decimal(-n if value < 0 else n), CTX.power(Decimal(2), q))
    z = CTX.multiply(x, LN2)
    if abs(z) < Decimal('1e-40'):
        # e^z - 1 by its series: the terms after z^6/720 are below 1e-280 relative
        total, term = Decimal(0), Decimal(1)
        for k in range(1, 8):
            term = CTX.divide(CTX.multiply(term, z), k)
            total = CTX.add(total, term)
        return total
    return CTX.subtract(CTX.exp(z), 1)


def ln(text):
    """The ln of the extended value `text`, L64 log2 x rounded once: result
    text or fault."""
    kind, negative, value = decode(text)
    if kind == 'qnan':
        return text.upper()
    if kind == 'snan':
        return INVALID
    if kind == 'unsupported':
        return INVALID
    if kind == 'zero':
        return ZERO_DIVIDE
    if negative:
        return INVALID
    if kind == 'inf':
        return text.upper()
    if value == 1:
        return encode(F(0))
    value = CTX.multiply(exact_ln(value), L64_OVER_LN2)
    return encode(round_approx(value))


def exp2m1(text):
    """2^x - 1 of `text` for |x| <= 1, the infinities and the not-a-numbers
    (f2xm1's answers): result text or fault."""
    kind, negative, value = decode(text)
    if kind == 'qnan':
        return text.upper()
    if kind in ('snan', 'unsupported'):
        return INVALID
    if kind == 'zero':
        return text.upper()
    if kind == 'inf':
        return encode(F(-1)) if negative else text.upper()
    if abs(value) > 1:
        raise ValueError('f2xm1 is defined for |x| <= 1 only')
    return encode(round_approx(exact_exp2m1(value)), negative)
