# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

from decimal import Decimal as D, getcontext
getcontext().prec = 60
def pw(b, e): return (b.ln() * e).exp()
def gap(P, N, r, v, n):
    T = (v - pw(v, n + 1)) * (N * r) / (1 - v)
    return pw(v, n) * N + T - P
def slope(P, N, r, v, n):
    E = pw(v, n)
    T1 = v + (1 - E * (n + 1)) * (1 - v)
    T2 = (T1 - pw(v, n + 1)) * (N * r) / ((1 - v) * (1 - v))
    return pw(v, n - 1) * (n * N) + T2
def yld(R, n, P):
    R, n, P = D(R), D(n), D(P)
    N = D(100); r = R / 100
    v = 1 / ((((n * N) * r + 100 - P) / P) / n + 1)
    if abs(1 - v) < D('0.0001'): v = D('1.0001')
    steps = 0
    while True:
        g = gap(P, N, r, v, n)
        if abs(g) <= D('0.01'): return 1 / v - 1, steps
        v = v - g / slope(P, N, r, v, n); steps += 1
for c in [(5,10,100),(5,1,100),(0,10,100),(5,10,95),(10,30,60),(5,'0.5',100),(5,'0.5',97),(3,'7.25',88),(0,'50.4','3.6')]:
    y, s = yld(*c); print(c, '%.20e' % y, s)
