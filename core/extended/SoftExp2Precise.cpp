// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// 2^x − 1's precise path, for 0 < |x| ≤ 1: to about 430 bits, rounded once.
//
// x = y × 2^h with |y| < 2^-8, h = 0 for |x| < 2^-8 and otherwise the
// exponent that brings |y| into [2^-9, 2^-8) (h ≤ 9), both exact. Then
//
//     2^y − 1 = y P(y),   P = Σ c_n y^n to n = 30,   c_n = (ln 2)^(n+1)/(n+1)!,
//
// in Horner form, and h doublings 2^(2z) − 1 = (2^z − 1)(2 + (2^z − 1)),
// that is |d| ← 2|d| ± |d|², + for x > 0 and − for x < 0. Everything in
// 448-bit fixed point (SoftPrecise.h); for h = 0 the product y P is exact.
//
// Error bound: P within 1.51 units of 2^-448 (a truncation of 1 and a
// coefficient rounding of 1/2 a step, damped by |y| < 2^-8 after it) plus
// the tail, below 2^-381 relative; y P truncated by 1 unit where it is not
// exact, |y P| ≥ 2^-9.6. A doubling multiplies the relative error by at most
// 4/3 and truncates |d|² by 1 unit, |d| ≥ 2^-9.6 throughout: after nine
// the result is within 2^-420 of 2^x − 1, relative.
//
// The value is never a midpoint between two extended values: 2^x is
// irrational for every x that is not an integer, and for x = ±1 the
// approximation lies within 2^-420 of 1 or −1/2, which it rounds to.

#include "extended/SoftPrecise.h"
#include "extended/SoftTranscendentalTables.h"

namespace rendite::soft::detail {

namespace {

constexpr int kExp2Degree = static_cast<int>(sizeof kExp2SeriesPrecise / sizeof kExp2SeriesPrecise[0]) - 1;

// P(y) for |y| = y × 2^-shift ≤ 2^-8: every partial sum stays positive.
Precise Series(std::uint64_t y, int shift, bool yNegative) noexcept
{
    Precise q = Load(kExp2SeriesPrecise[kExp2Degree]);
    for (int n = kExp2Degree - 1; n >= 0; --n) {
        const Precise t = MultiplyShifted(q, y, shift);
        const Precise c = Load(kExp2SeriesPrecise[n]);
        q = yNegative ? Subtract(c, t) : Add(c, t);
    }
    return q;
}

} // namespace

Float80 Exp2Minus1Precise(Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag;
    if (x.exponent <= -9) {
        // y P(y) = significand × P × 2^(exponent − 63 − 448), exactly.
        const int shift = 63 - x.exponent;
        const Precise product = MultiplyShifted(Series(x.significand, shift, x.negative), x.significand, 0);
        return RoundPrecise(x.negative, product.w, kPreciseWords, kPreciseFraction + shift, flags);
    }
    // y = significand × 2^-72, |2^y − 1| = |y| P(y).
    Precise d = MultiplyShifted(Series(x.significand, 72, x.negative), x.significand, 72);
    for (int h = x.exponent + 9; h > 0; --h) {
        const Precise square = Multiply(d, d);
        const Precise twice = Add(d, d);
        d = x.negative ? Subtract(twice, square) : Add(twice, square);
    }
    return RoundPrecise(x.negative, d.w, kPreciseWords, kPreciseFraction, flags);
}

} // namespace rendite::soft::detail
