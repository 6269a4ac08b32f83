// 2^x − 1's precise path, for 0 < |x| ≤ 1: to about 430 bits, rounded once.
//
// As in the fast path (SoftExp2.cpp): for |x| ≥ 2^-8, k = |x| × 128
// rounded, y = x ∓ k/128 exactly (|y| ≤ 2^-8) and T_k = 2^(±k/128) − 1 from
// the table,
//
//     2^x − 1 = T_k + (1 + T_k)(2^y − 1),   2^y − 1 = y P(y),
//
// P = Σ c_n y^n to n = 30, c_n = (ln 2)^(n+1)/(n+1)!, in Horner form; for
// |x| < 2^-8, y = x and the result is y P(y), the product exact. Everything
// in 448-bit fixed point (SoftPrecise.h).
//
// Error bound, in units of 2^-448: P within 1.51 (a truncation of 1 and a
// coefficient rounding of 1/2 a step, damped by |y| ≤ 2^-8 after it) plus
// the tail, below 2^-381 relative; y P truncated by 1, (1 + T_k)(2^y − 1)
// by 1 more and T_k within 1/2. |2^x − 1| > 2^-8.6 where the table enters:
// the result is within 2^-370 of 2^x − 1, relative.
//
// The value is never a midpoint between two extended values: 2^x is
// irrational for every x that is not an integer, and for x = ±1 (k = 128,
// y = 0) the table's entry is exact.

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
    const U128 magnitude = U128{x.significand} << (x.exponent + 8); // |x| × 2^71
    const auto fraction = static_cast<std::uint64_t>(magnitude);
    const bool yFlipped = fraction >> 63;
    const int k = static_cast<int>(magnitude >> 64) + yFlipped;
    const std::uint64_t y = yFlipped ? 0 - fraction : fraction; // |y| × 2^71
    const bool yNegative = x.negative != yFlipped;

    const Precise t = Load(kExp2Precise[128 + (x.negative ? -k : k)]); // |T_k|
    Precise result = t;
    if (y != 0) {
        const Precise e = MultiplyShifted(Series(y, 71, yNegative), y, 71); // |2^y − 1|
        Precise one{};
        one.w[kPreciseWords - 1] = 1;
        const Precise power = x.negative ? Subtract(one, t) : Add(one, t);
        const Precise w = Multiply(power, e);
        // |T_k| > |(1 + T_k)(2^y − 1)|: the sign is x's.
        result = yNegative == x.negative ? Add(t, w) : Subtract(t, w);
    }
    return RoundPrecise(x.negative, result.w, kPreciseWords, kPreciseFraction, flags);
}

} // namespace rendite::soft::detail
