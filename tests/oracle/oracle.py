# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Exact models of the extended format, the power-of-ten scaling, the number
reader and the fixed-decimals writer, on Python fractions."""
from fractions import Fraction as F

MIN_Q = -16445          # unit of the last significand bit of denormals
MAX_FINITE = F((1 << 64) - 1) * F(2) ** (16383 - 63)


def round_ext(x):
    """x rounded to the nearest extended value (ties to even); None on overflow."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    # q: exponent of the last significand bit
    e = a.numerator.bit_length() - a.denominator.bit_length()
    # make 2^e <= a < 2^(e+1)
    if F(2) ** e > a:
        e -= 1
    elif F(2) ** (e + 1) <= a:
        e += 1
    q = max(e - 63, MIN_Q)
    scaled = a / F(2) ** q
    n = scaled.numerator // scaled.denominator
    rem = scaled - n
    if rem > F(1, 2) or (rem == F(1, 2) and n % 2 == 1):
        n += 1
    r = F(n) * F(2) ** q
    if r > MAX_FINITE:
        return None
    return sign * r


def la(x, negative_zero=False):
    """glibc's %La text of an extended value."""
    if x == 'inf':
        return 'inf'
    if x == '-inf':
        return '-inf'
    if x == 0:
        return '-0x0p+0' if negative_zero else '0x0p+0'
    sign = '-' if x < 0 else ''
    a = abs(x)
    # significand: 64-bit integer s with a = s * 2^q, top bit set unless denormal
    assert round_ext(a) == a
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if F(2) ** e > a:
        e -= 1
    q = max(e - 63, MIN_Q)
    s = a / F(2) ** q
    assert s.denominator == 1 and s.numerator < (1 << 64)
    s = s.numerator
    # normal: shift so that the top bit is set
    while s < (1 << 63) and q > MIN_Q:
        s <<= 1
        q -= 1
    digits = '%016x' % s
    first, rest = digits[0], digits[1:].rstrip('0')
    p = q + 60
    return '%s0x%s%s%sp%+d' % (sign, first, '.' if rest else '', rest, p)


def pow10_entry(n):
    return round_ext(F(10) ** n)


def scale(value, n, divide):
    """value × or ÷ 10^n factor by factor, each step rounded; None on overflow."""
    factors = [pow10_entry(n % 32), pow10_entry(32 * ((n // 32) % 16)), pow10_entry(512 * (n // 512))]
    for f in factors:
        if f == 1:
            continue
        value = round_ext(value / f if divide else value * f)
        if value is None:
            return None
    return value


def read_number(text):
    """(value text as %La, stop) or the fault line."""
    n = len(text)
    if n == 0:
        return '0x0p+0\t1'
    i = 0
    while i < n and text[i] == ' ':
        i += 1
    negative = False
    if i < n and text[i] in '+-':
        negative = text[i] == '-'
        i += 1
    value = F(0)

    def stop(pos):
        return '%s\t%d' % (la(value), pos + 1)

    if i == n:
        return stop(i)

    def digits(i):
        nonlocal value
        start = i
        while i < n and text[i].isdigit() and text[i] in '0123456789':
            product = round_ext(value * 10)
            if product is None:
                raise OverflowError
            value = round_ext(product + int(text[i]))
            if value is None:
                raise OverflowError
            i += 1
        return i, i - start

    try:
        i, _ = digits(i)
        places = 0
        if i < n and text[i] == '.':
            i += 1
            i, places = digits(i)
        exponent = 0
        if i < n and text[i] in 'Ee':
            i += 1
            eneg = False
            if i < n and text[i] in '+-':
                eneg = text[i] == '-'
                i += 1
            if i == n or text[i] not in '0123456789':
                return stop(i)
            while i < n and text[i] in '0123456789':
                exponent = exponent * 10 + int(text[i])
                i += 1
            if eneg:
                exponent = -exponent
        if i < n:
            return stop(i)
        # k exactly, however many digits: zero stays zero, and from 5120 on
        # every other value is too large, from -5120 down too small.
        k = exponent - places
        if value == 0 or k <= -5120:
            return ('-0x0p+0' if negative else '0x0p+0') + '\t0'
        if k >= 5120:
            raise OverflowError
        v = scale(value, abs(k), k < 0)
        if v is None:
            raise OverflowError
        if negative:
            return la(-v, negative_zero=(v == 0)) + '\t0'
        return la(v) + '\t0'
    except OverflowError:
        return 'EOverflow: Gleitkommaüberlauf'


def fixed_text(value, width, decimals):
    """The writer's text for an extended value (a Fraction, or 'nan'/'inf'/'-inf')."""
    width = min(max(width, 0), 255)
    decimals = min(max(decimals, 0), 216)
    if value in ('nan', 'inf', '-inf'):
        t = {'nan': 'Nan', 'inf': '+Inf', '-inf': '-Inf'}[value]
        return t.rjust(width)
    negative, value = (value[0] == '-', F(0)) if isinstance(value, str) else (value < 0, value)
    a = abs(value)
    e = 0
    if a >= 10:
        while True:
            b = 0
            while F(2) ** (b + 1) <= a:
                b += 1
            est = b * 19728 // 65536
            if est == 0:
                break
            a = scale(a, est, True)
            e += est
    assert 1 <= a < 16 or (e == 0 and a < 16)

    def digits_for(n):
        d = round_ext(a * 10 ** 17)
        di = d.numerator // d.denominator
        rem = d - di
        if rem > F(1, 2) or (rem == F(1, 2) and di % 2 == 1):
            di += 1
        carry = 0
        if di >= 10 ** 18:
            carry, di = 1, di - 10 ** 18
        ds = [int(c) for c in '%018d' % di]
        if n < 18:
            up = ds[n] >= 5
            ds = ds[:n]
            j = n - 1
            while up and j >= 0:
                ds[j] += 1
                if ds[j] == 10:
                    ds[j] = 0
                    j -= 1
                else:
                    up = False
            if up:
                assert carry == 0
                carry = 1
        else:
            ds = ds + [0] * (n - 18)
        return carry, ''.join(map(str, ds))

    if e >= 36:
        s = min(max(width - 8, 2), 18)
        carry, ds = digits_for(s)
        if carry:
            shown, ex = '1' + ds[:s - 1], e + 1
        else:
            shown, ex = ds, e
        t = ('-' if negative else ' ') + shown[0] + '.' + shown[1:] + 'E+%04d' % ex
        return t.rjust(width)
    n = e + 1 + decimals
    carry, ds = digits_for(n)
    intpart = ('1' if carry else '') + ds[:e + 1]
    t = ('-' if negative else '') + intpart
    if decimals > 0:
        t += '.' + ds[e + 1:]
    return t.rjust(width)
