# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

from fractions import Fraction as F
import math
def rnd(x, bits, emin):
    # round Fraction x to nearest with `bits` significand bits, ties to even; emin = min exponent of normal (for denormals)
    if x == 0: return F(0)
    s = -1 if x < 0 else 1; x = abs(x)
    e = math.floor(math.log2(x.numerator) - math.log2(x.denominator))
    while F(2)**e > x: e -= 1
    while F(2)**(e+1) <= x: e += 1
    e = max(e, emin)
    q = x / F(2)**(e - bits + 1)
    n = math.floor(q); r = q - n
    if r > F(1,2) or (r == F(1,2) and n % 2 == 1): n += 1
    return s * n * F(2)**(e - bits + 1)
X = lambda v: rnd(F(v), 64, -16382)
D = lambda v: rnd(F(v), 53, -1022)
def hexa(v):
    return float(v).hex()
def yield0(R, n, P):
    R, n, P = F(R), F(n), F(P)
    RF = D(X(R / 100))
    s = X(X(X(X(n * 100) * RF) + 100) - P); s = X(s / P); s = X(s / n)
    v = D(X(1 / X(s + 1)))
    return D(X(X(1 / v) - 1)), v
for c in [(5,10,100),(5,1,100),(150,1,100),(5,'0.5',100),(10,3,100)]:
    y, v = yield0(*c); print(c, hexa(y), float(y), 'v', float(v))
