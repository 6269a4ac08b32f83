// The logarithm's precise path: L log2 x, L = 0xB17217F7D1CF79AC × 2^-64
// the ln 2 that fldln2 loads, to about 330 bits, rounded once.
//
// x = m × 2^e, m in [1, 2), reduced as in the fast path (SoftLn.cpp): c_i
// ≈ 1/(1 + i/128) from the table, i from m's first 7 bits after the point
// rounded, r = c_i m − 1 exactly, |r| < 2^-8 (i = 0: c = 1; i = 128: c =
// 1/2 and e + 1). Then
//
//     L log2 x = L e + (L/ln 2)(−ln c_i + ln(1 + r)),
//
// L e exact, L/ln 2 = 1 + κ, and ln(1 + r) = r (1 − r Q(r)), Q = Σ
// (−r)^(n−1)/(n + 1) to n = 42, in Horner form. Everything in 448-bit fixed
// point (SoftPrecise.h).
//
// Error bound, in units of 2^-448: Q within 1.51 (a truncation of 1 and a
// coefficient rounding of 1/2 a step, each damped by |r| ≤ 2^-8 after it)
// plus the tail, below 2^-341 absolute; r Q and r P truncated by 1 each;
// −ln c_i within 1/2; the products by κ truncated by 1. Where a table term
// enters, |−ln c_i + ln(1 + r)| = |ln m| > 2^-8.1; where none does, |r P| ≥
// 2^-64.1. The result is within 2^-330 of L log2 x, relative.
//
// The value is never a midpoint between two extended values: log2 x is
// irrational unless x is a power of two, and then r = 0 and L e is computed
// exactly (and rounded to even if it lies on a midpoint).

#include "extended/SoftPrecise.h"
#include "extended/SoftTranscendentalTables.h"
#include "extended/SoftWide.h"

namespace rendite::soft::detail {

namespace {

constexpr std::uint64_t kFldln2 = 0xB17217F7D1CF79AC; // ln 2 rounded to 64 bits
constexpr int kLnDegree = static_cast<int>(sizeof kLnSeriesPrecise / sizeof kLnSeriesPrecise[0]);

// v (1 + κ), truncated.
Precise TimesFldln2OverLn2(const Precise& v) noexcept
{
    return Add(v, MultiplyShifted<kPreciseWords>(v, kLn2ExcessPrecise, kPreciseFraction + 64));
}

} // namespace

Float80 LnPrecise(Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag;
    const std::uint64_t m = x.significand;
    const std::uint64_t fraction = m - kFloat80IntegerBit;
    const int i = static_cast<int>((fraction + (std::uint64_t{1} << 55)) >> 56);
    int e = x.exponent;
    U128 r; // |r| × 2^128
    bool rNegative;
    if (i == 0) {
        r = U128{fraction} << 65;
        rNegative = false;
    } else if (i == 128) {
        ++e;
        r = U128{0 - m} << 64;
        rNegative = true;
    } else {
        const U128 product = U128{kLnTable[i].reciprocal} * m;
        const U128 one = U128{1} << 127;
        rNegative = product < one;
        r = (rNegative ? one - product : product - one) << 1;
    }
    const std::uint64_t rWords[2] = {static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(r >> 64)};

    // Q, then P = 1 ∓ r Q and ln(1 + r) = r P; with r < 0 every term adds.
    Precise q = Load(kLnSeriesPrecise[kLnDegree - 1]);
    for (int n = kLnDegree - 2; n >= 0; --n) {
        const Precise t = MultiplyShifted<2>(q, rWords, 128);
        const Precise c = Load(kLnSeriesPrecise[n]);
        q = rNegative ? Add(c, t) : Subtract(c, t);
    }
    Precise one{};
    one.w[kPreciseWords - 1] = 1;
    const Precise rq = MultiplyShifted<2>(q, rWords, 128);
    const Precise p = rNegative ? Add(one, rq) : Subtract(one, rq);
    const SignedPrecise lnOnePlusR = {rNegative, MultiplyShifted<2>(p, rWords, 128)};

    SignedPrecise s = lnOnePlusR;
    if (i != 0 && i != 128)
        s = Add(SignedPrecise{false, Load(kLnPrecise[i])}, lnOnePlusR);
    s.magnitude = TimesFldln2OverLn2(s.magnitude);
    if (e != 0) {
        const SignedPrecise le = {e < 0, PreciseFromU128(U128{kFldln2} * static_cast<unsigned>(e < 0 ? -e : e), 6)};
        s = Add(le, s);
    }
    return RoundPrecise(s.negative, s.magnitude.w, kPreciseWords, kPreciseFraction, flags);
}

} // namespace rendite::soft::detail
