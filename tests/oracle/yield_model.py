# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""An exact model of the yield solver (BondYield, PriceGap, PriceGapSlope,
Power) on three doubles: every extended operation rounded once to the
nearest extended value (64-bit significand, denormals, signed zeros,
infinities, not-a-numbers), every store rounded to double, each fault at
the operation that raises it (the first one ends the solve), and ln and
2^x - 1 from transcendental.py, the definitions of the program's own. The
result is what `rendite-cases yield` writes: the yield with %a, or
`Class: message`. Python fractions, standard library only.

Usage: yield_model.py RATE TERM PRICE   (C float literals; prints the result)"""
import sys
from decimal import Decimal
from fractions import Fraction as F

import transcendental
from oracle import round_ext

INVALID = 'EInvalidOp: Ungültige Gleitkommaoperation'
ZERO_DIVIDE = 'EZeroDivide: Gleitkommadivision durch Null'
OVERFLOW = 'EOverflow: Gleitkommaüberlauf'
NO_CONVERGENCE = 'ENoConvergence: Rendite nicht berechenbar'
MAX_NEWTON_STEPS = 2000


class Fault(Exception):
    """The first fault of a solve: its result line."""


class Value:
    """An extended (or double) value: kind 'finite' (a non-zero rational),
    'zero', 'inf' or 'nan', with its sign."""
    __slots__ = ('kind', 'negative', 'q')

    def __init__(self, kind, negative=False, q=None):
        self.kind, self.negative, self.q = kind, negative, q

    def __repr__(self):
        return 'Value(%s, %s, %s)' % (self.kind, self.negative, self.q)


def exact(q):
    """The rational q as a value; a zero is positive."""
    return Value('finite', q < 0, q) if q != 0 else Value('zero')


def zero(negative):
    return Value('zero', negative)


def infinity(negative):
    return Value('inf', negative)


NAN = Value('nan')


def rounded(q, negative_if_zero=False):
    """The exact non-zero rational q rounded to extended; overflow faults.
    A result that rounds to zero keeps the sign of q."""
    r = round_ext(q)
    if r is None:
        raise Fault(OVERFLOW)
    return Value('finite', r < 0, r) if r != 0 else zero(q < 0 or negative_if_zero)


def rational(v):
    """The rational value of a zero or finite value."""
    return v.q if v.kind == 'finite' else F(0)


def checked(v):
    """A result as the checked arithmetic takes it: a not-a-number (which
    only a not-a-number operand gives unflagged) is an invalid operation."""
    if v.kind == 'nan':
        raise Fault(INVALID)
    return v


def add(a, b):
    if a.kind == 'nan' or b.kind == 'nan':
        raise Fault(INVALID)
    if a.kind == 'inf' or b.kind == 'inf':
        if a.kind == 'inf' and b.kind == 'inf' and a.negative != b.negative:
            raise Fault(INVALID)
        return a if a.kind == 'inf' else b
    if a.kind == 'zero' and b.kind == 'zero':
        return zero(a.negative and b.negative)
    s = rational(a) + rational(b)
    if s == 0:
        return zero(False)  # an exact zero sum is +0 under rounding to nearest
    return rounded(s)


def negate(a):
    return Value(a.kind, not a.negative if a.kind != 'nan' else False, -a.q if a.kind == 'finite' else None)


def subtract(a, b):
    if b.kind == 'nan':
        raise Fault(INVALID)
    return add(a, negate(b))


def multiply(a, b):
    if a.kind == 'nan' or b.kind == 'nan':
        raise Fault(INVALID)
    negative = a.negative != b.negative
    if a.kind == 'inf' or b.kind == 'inf':
        if a.kind == 'zero' or b.kind == 'zero':
            raise Fault(INVALID)
        return infinity(negative)
    if a.kind == 'zero' or b.kind == 'zero':
        return zero(negative)
    return rounded(a.q * b.q)


def divide(a, b):
    if a.kind == 'nan' or b.kind == 'nan':
        raise Fault(INVALID)
    negative = a.negative != b.negative
    if a.kind == 'inf':
        if b.kind == 'inf':
            raise Fault(INVALID)
        return infinity(negative)
    if b.kind == 'inf':
        return zero(negative)
    if b.kind == 'zero':
        raise Fault(INVALID if a.kind == 'zero' else ZERO_DIVIDE)
    if a.kind == 'zero':
        return zero(negative)
    return rounded(a.q / b.q)


def less(a, b, or_equal=False):
    """a < b (or a <= b); a not-a-number operand is an invalid operation."""
    if a.kind == 'nan' or b.kind == 'nan':
        raise Fault(INVALID)

    def key(v):
        if v.kind == 'inf':
            return (1 if not v.negative else -1, F(0))
        return (0, rational(v))
    return key(a) <= key(b) if or_equal else key(a) < key(b)


def absolute(a):
    if a.kind == 'finite':
        return Value('finite', False, abs(a.q))
    return Value(a.kind, False)


def round_to_integer(a):
    """frndint: nearest, ties to even; a zero result keeps the sign."""
    if a.kind != 'finite':
        return checked(a)
    q = a.q
    n = q.numerator // q.denominator
    rest = q - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    return exact(F(n)) if n != 0 else zero(a.negative)


def scale(a, k):
    """fscale: a × 2^trunc(k), k finite here (an infinite k is invalid at
    t − k before it gets here)."""
    if a.kind == 'nan' or k.kind == 'nan':
        raise Fault(INVALID)
    assert k.kind != 'inf'
    if a.kind != 'finite':
        return a
    q = rational(k)
    n = abs(q.numerator) // q.denominator * (1 if q >= 0 else -1)
    if n > 40000:
        raise Fault(OVERFLOW)
    if n < -40000:
        return zero(a.negative)  # underflows quietly
    return rounded(a.q * F(2) ** n, a.negative)


def store(a):
    """The value rounded to double (nearest-even, denormals); beyond the
    double range overflow, a not-a-number invalid."""
    if a.kind == 'nan':
        raise Fault(INVALID)
    if a.kind != 'finite':
        return a
    q = abs(a.q)
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if F(2) ** e > q:
        e -= 1
    elif F(2) ** (e + 1) <= q:
        e += 1
    unit = max(e - 52, -1074)
    scaled = q / F(2) ** unit
    n = scaled.numerator // scaled.denominator
    rest = scaled - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    r = F(n) * F(2) ** unit
    if r > F((1 << 53) - 1) * F(2) ** (1023 - 52):
        raise Fault(OVERFLOW)
    if r == 0:
        return zero(a.negative)
    return Value('finite', a.negative, -r if a.negative else r)


def from_double(d):
    """A Python float (a double) as a value, exactly."""
    if d != d:
        return NAN
    negative = d < 0 or (d == 0 and str(d).startswith('-'))
    if d in (float('inf'), float('-inf')):
        return infinity(negative)
    if d == 0:
        return zero(negative)
    return Value('finite', negative, F(d))


def to_text(v):
    """The 20 hex digits transcendental.py takes."""
    if v.kind == 'nan':
        return 'FFFFC000000000000000'
    if v.kind == 'inf':
        return 'FFFF8000000000000000' if v.negative else '7FFF8000000000000000'
    if v.kind == 'zero':
        return '80000000000000000000' if v.negative else '00000000000000000000'
    return transcendental.encode(v.q)


def from_text(text):
    """A result of transcendental.py as a value, or its fault."""
    if ':' in text:
        raise Fault(text)
    kind, negative, q = transcendental.decode(text)
    if kind == 'qnan':
        return NAN
    if kind == 'inf':
        return infinity(negative)
    if kind == 'zero':
        return zero(negative)
    assert kind == 'finite'
    return Value('finite', negative, q)


def ln(a):
    return checked(from_text(transcendental.ln(to_text(a))))


def exp2m1(a):
    return checked(from_text(transcendental.exp2m1(to_text(a))))


# log2 e as fldl2e loads it under rounding to nearest.
LOG2E = exact(transcendental.round_approx(
    transcendental.CTX.divide(Decimal(1), transcendental.LN2)))
ONE = exact(F(1))
HUNDRED = exact(F(100))
# The solver's constants, held in extended: 0.01 and 0.0001, each the nearest value.
PRICE_TOLERANCE = exact(round_ext(F(1, 100)))
NEAR_ONE = exact(round_ext(F(1, 10000)))
NEAR_ONE_START = from_double(1.0001)


class PowersOf:
    """Power(base, exponent) for one base: e^(exponent × ln base) as
    2^k × ((2^f − 1) + 1), the logarithm taken at the first power asked for
    (so that its fault comes there), rounded to double."""

    def __init__(self, base):
        self.base = base
        self.ln = None

    def __call__(self, exponent):
        if self.ln is None:
            self.ln = ln(self.base)
        t = multiply(multiply(self.ln, exponent), LOG2E)
        k = round_to_integer(t)
        f = subtract(t, k)
        return store(scale(add(exp2m1(f), ONE), k))


def price_gap(price, nominal, rate_fraction, powers, v, years):
    beyond = powers(store(add(years, ONE)))
    coupons = divide(multiply(subtract(v, beyond), multiply(nominal, rate_fraction)), subtract(ONE, v))
    redemption = multiply(powers(years), nominal)
    return store(subtract(add(redemption, coupons), price))


def price_gap_slope(price, nominal, rate_fraction, powers, v, years):
    e = powers(years)
    t1 = add(v, multiply(subtract(ONE, multiply(e, add(years, ONE))), subtract(ONE, v)))
    beyond = powers(store(add(years, ONE)))
    one_less_v = subtract(ONE, v)
    t2 = divide(multiply(subtract(t1, beyond), multiply(nominal, rate_fraction)),
                multiply(one_less_v, one_less_v))
    redemption = multiply(powers(store(subtract(years, ONE))), multiply(years, nominal))
    return store(add(redemption, t2))


def solve(rate_percent, years, price):
    """(yield value, steps) of three doubles; raises Fault."""
    rate, years, price = from_double(rate_percent), from_double(years), from_double(price)
    nominal = HUNDRED
    rate_fraction = store(divide(rate, HUNDRED))
    simple = divide(divide(subtract(add(multiply(multiply(years, nominal), rate_fraction), HUNDRED), price),
                           price), years)
    v = store(divide(ONE, add(simple, ONE)))
    if less(absolute(subtract(ONE, v)), NEAR_ONE):
        v = NEAR_ONE_START
    steps = 0
    while True:
        powers = PowersOf(v)
        gap = price_gap(price, nominal, rate_fraction, powers, v, years)
        if less(absolute(gap), PRICE_TOLERANCE, or_equal=True):
            return store(subtract(divide(ONE, v), ONE)), steps
        if steps == MAX_NEWTON_STEPS:
            raise Fault(NO_CONVERGENCE)
        slope = price_gap_slope(price, nominal, rate_fraction, powers, v, years)
        v = store(subtract(v, divide(gap, slope)))
        steps += 1


def hex_double(v):
    """C's %a of a double value, as glibc writes it."""
    if v.kind == 'inf':
        return '-inf' if v.negative else 'inf'
    if v.kind == 'nan':
        return '-nan'
    sign = '-' if v.negative else ''
    if v.kind == 'zero':
        return sign + '0x0p+0'
    d = float(abs(v.q))
    assert F(d) == abs(v.q)
    text = d.hex()  # 0x1.8000000000000p+1, or 0x0.0000000000001p-1022
    mantissa, exponent = text[2:].split('p')
    lead, _, fraction = mantissa.partition('.')
    fraction = fraction.rstrip('0')
    return '%s0x%s%s%sp%+d' % (sign, lead, '.' if fraction else '', fraction, int(exponent))


def yield_line(rate_percent, years, price):
    """What `rendite-cases yield` writes for the three doubles."""
    try:
        result, _ = solve(rate_percent, years, price)
    except Fault as fault:
        return str(fault)
    return hex_double(result)


def read_double(text):
    """A C float literal as strtod reads it (decimal or hex)."""
    text = text.strip()
    try:
        return float(text)
    except ValueError:
        return float.fromhex(text)


def main():
    if len(sys.argv) != 4:
        print(__doc__.split('Usage: ')[1], file=sys.stderr)
        return 2
    print(yield_line(*(read_double(arg) for arg in sys.argv[1:])))
    return 0


if __name__ == '__main__':
    sys.exit(main())
