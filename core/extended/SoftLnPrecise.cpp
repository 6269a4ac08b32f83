// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The logarithm's precise path: L log2 x, L = 0xB17217F7D1CF79AC × 2^-64
// the ln 2 that fldln2 loads, to about 370 bits, rounded once.
//
// x = m × 2^e, m in [1, 2). For m < 3/2, v = m; otherwise v = m/2 and e + 1,
// so that L e and ln v never cancel. v is taken towards 1 by factors 1 − 2^-j
// (v ≥ 1) or 1 + 2^-j (v < 1), j = 2 … 16, each applied while the product
// stays on v's side of 1 (a shift and a subtraction or an addition), until
// |v − 1| < 2^-16 (1.0001 × 2^-16: each j needs at most two of its factor).
// With F the sum of the factors' logarithms from the table and r = v − 1,
//
//     L log2 x = L e + (L/ln 2)(F + ln(1 + r)),   ln(1 + r) = Σ (−1)^(n+1) r^n/n,
//
// L e exact, L/ln 2 = 1 + κ, the series summed until r^n vanishes in 448-bit
// fixed point (SoftPrecise.h; at most 29 terms), its odd and even terms apart
// where they alternate, so that every sum stays positive.
//
// Error bound, in units of 2^-448: each step towards 1 truncates v by less
// than 1, which moves ln v by less than 1 (v ≥ 3/4), at most 30 steps; the
// table's entries within 1/2 each; each power of r within 1.01 and each term
// truncated by 1 more; the products by κ truncated by 1. Where no factor
// enters, |ln v| ≥ 2^-64 and the series alone errs, by less than 60; where
// one does, |ln v| > 2^-16; where e ≠ 0 after the reduction, the result's
// magnitude is above 1/4. The result is within 2^-370 of L log2 x,
// relative.
//
// The value is never a midpoint between two extended values: log2 x is
// irrational unless x is a power of two, and then v = 1 and L e is computed
// exactly (and rounded to even if it lies on a midpoint).

#include "extended/SoftPrecise.h"
#include "extended/SoftTranscendentalTables.h"
#include "extended/SoftWide.h"

namespace rendite::soft::detail {

namespace {

constexpr std::uint64_t kFldln2 = 0xB17217F7D1CF79AC; // ln 2 rounded to 64 bits
constexpr int kFirstFactor = 2, kLastFactor = 16;

// v (1 + κ), truncated.
Precise TimesFldln2OverLn2(const Precise& v) noexcept
{
    return Add(v, MultiplyShifted<kPreciseWords>(v, kLn2ExcessPrecise, kPreciseFraction + 64));
}

Precise One() noexcept
{
    Precise one{};
    one.w[kPreciseWords - 1] = 1;
    return one;
}

} // namespace

Float80 LnPrecise(Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag;
    const std::uint64_t m = x.significand;
    int e = x.exponent;
    const bool below = m >= 0xC000000000000000; // v = m/2 < 1
    Precise v{};
    if (below) {
        ++e;
        v.w[kPreciseWords - 2] = m;
    } else {
        v.w[kPreciseWords - 2] = m << 1;
        v.w[kPreciseWords - 1] = m >> 63;
    }

    const Precise one = One();
    Precise factors{}; // |F|
    for (int j = kFirstFactor; j <= kLastFactor; ++j) {
        for (;;) {
            const Precise step = ShiftedRight(v, j);
            const Precise next = below ? Add(v, step) : Subtract(v, step);
            if (below ? Less(one, next) : Less(next, one))
                break;
            v = next;
            factors = Add(factors, Load(below ? kLnAbovePrecise[j - kFirstFactor] : kLnBelowPrecise[j - kFirstFactor]));
        }
    }

    // ln(1 + r), r = v − 1: for v < 1 every term is negative, for v ≥ 1 they alternate.
    const Precise r = below ? Subtract(one, v) : Subtract(v, one);
    Precise added = r, subtracted{};
    Precise power = r;
    for (std::uint32_t n = 2;; ++n) {
        power = Multiply(power, r);
        if (IsZero(power))
            break;
        const Precise term = DividedBy(power, n);
        if (below || n % 2 == 1)
            added = Add(added, term);
        else
            subtracted = Add(subtracted, term);
    }
    SignedPrecise s = {below, Add(factors, Subtract(added, subtracted))};
    s.magnitude = TimesFldln2OverLn2(s.magnitude);
    if (e != 0) {
        const SignedPrecise le = {e < 0, PreciseFromU128(U128{kFldln2} * static_cast<unsigned>(e < 0 ? -e : e), 6)};
        s = Add(le, s);
    }
    return RoundPrecise(s.negative, s.magnitude.w, kPreciseWords, kPreciseFraction, flags);
}

} // namespace rendite::soft::detail
