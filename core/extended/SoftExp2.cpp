// 2^x − 1 in integer code, as f2xm1 gives it for |x| ≤ 1.
//
// With k = |x| × 128 rounded (0 … 128), y = x − ±k/128 (exact, |y| ≤ 2^-8)
// and T_k = 2^(±k/128) − 1 from the table:
//
//     2^x − 1 = T_k + 2^(±k/128) (2^y − 1),   2^y − 1 = y P(y),
//
// P(y) = Σ c_n y^n to y^11, c_n = (ln 2)^(n+1)/(n+1)!, directly in y: y is
// exact in 64 bits, |y| = Y × 2^-(71+s) (s = 0 where |x| ≥ 2^-8: x's last
// bit weighs at least 2^-71), so each Horner step multiplies by Y alone, a
// 64-bit factor. For |x| < 2^-8 (k = 0, denormals included) the result is
// y P(y) itself, y = x with s ≥ 1, so tiny x keep their full relative
// precision.
//
// Error bound (before the one rounding). P in 1.128-bit fixed point: 7
// steps of ≤ 2^-128 truncation and ≤ 2^-129 coefficient rounding, each damped
// by |y| ≤ 2^-8 afterwards; c_7 … c_11 in 64 bits with 2^-83 units (≤ 1.5 ×
// 2^-83 a step, damped by y^7 ≤ 2^-56); the tail from y^12 on below
// 2^-135.4: |δP| < 2^-127.3, relative (P > 0.69) below 2^-126.7. Where a
// table term enters: y P truncated to a unit of 2^-135, which 2^(±k/128)
// scales to at most 2^-126.5 of the result (2^(±k/128)/|2^x − 1| is largest,
// 2^8.53, at |x| = 2^-8); 2^(±k/128) taken from T_k within 2^-126, 2^-127 of
// itself, in a term at most 1.003 times the result; T_k and the sum within
// 2^-191. In all below 2^-125 relative (2^-126.6 the worst measured), under
// 2^-61 of the result's last place. So the rounding is the correct one unless
// the exact value lies that close to a midpoint.
//
// Outside [−1, 1] f2xm1 is undefined; this x87 (measured) gives x itself
// with the precision flag, and so does this function: 2^x − 1 for |x| ≤ 1,
// +∞ for +∞, −1 for −∞ (both without a flag).

#include "extended/SoftFloat.h"
#include "extended/SoftOperand.h"
#include "extended/SoftPrecise.h"
#include "extended/SoftTranscendentalTables.h"
#include "extended/SoftWide.h"

namespace rendite::soft {
namespace {

using detail::U128;
using detail::U256;

constexpr int kNarrowFrom = 7; // P's coefficients from y^7 on in 64 bits
constexpr int kDegree = kNarrowFrom + static_cast<int>(sizeof detail::kExp2Narrow / sizeof detail::kExp2Narrow[0]) - 1;
static_assert(kDegree == 11 && sizeof detail::kExp2Wide / sizeof detail::kExp2Wide[0] == kNarrowFrom);

// ⌊q × Y / 2^64⌋, exactly (it fits: q < 2^128, Y < 2^64).
inline U128 MultiplyShifted(U128 q, std::uint64_t y) noexcept
{
    return U128{detail::High64(q)} * y + detail::High64(U128{detail::Low64(q)} * y);
}

// P(y) = (2^y − 1)/y = Σ c_n y^n in 1.128 fixed point, for |y| = Y ×
// 2^-(71+s) ≤ 2^-8. Every partial sum of the Horner scheme, q_n = c_n ±
// |y| q_(n+1), stays positive, below 1, and below 2^-19 in the narrow part.
// `Tiny`: s ≥ 1 (|x| < 2^-8); otherwise s = 0 and every shift a constant.
template <bool Tiny>
[[gnu::always_inline]] inline U128 Exp2Series(std::uint64_t y, int s, bool yNegative) noexcept
{
    const int shift = Tiny ? 7 + s : 7; // Y q × 2^-64 in the units of q, shifted down by this
    const std::uint64_t negate = 0 - static_cast<std::uint64_t>(yNegative); // c ± t as c + (t ^ m) − m
    std::uint64_t q = detail::kExp2Narrow[kDegree - kNarrowFrom];           // 2^-83 units
#pragma GCC unroll 8
    for (int n = kDegree - 1; n >= kNarrowFrom; --n) {
        std::uint64_t t = detail::High64(U128{q} * y);
        t = !Tiny || shift < 64 ? t >> shift : 0;
        q = detail::kExp2Narrow[n - kNarrowFrom] + ((t ^ negate) - negate);
    }
    U128 wide = U128{q} << 45; // 2^-128 units
    const U128 wideNegate = U128{0} - yNegative;
#pragma GCC unroll 8
    for (int n = kNarrowFrom - 1; n >= 0; --n) {
        U128 t = MultiplyShifted(wide, y);
        t = !Tiny || shift < 128 ? t >> shift : 0;
        const detail::Words128& c = detail::kExp2Wide[n];
        wide = ((U128{c.high} << 64) | c.low) + ((t ^ wideNegate) - wideNegate);
    }
    return wide;
}

// Within 2^-125 of the exact value, relative (see above).
constexpr std::uint64_t kMargin = (std::uint64_t{1} << (128 - 125)) + 1;

// ±v × 2^-scale rounded, where that decides the rounding; otherwise the
// precise path's result.
Float80 Round(bool negative, U256 v, int scale, detail::Unpacked x, unsigned& flags) noexcept
{
    Float80 result;
    if (detail::RoundFixedIfDecided(negative, v, scale, kMargin, result, flags)) [[likely]]
        return result;
    return detail::Exp2Minus1Precise(x, flags);
}

Float80 Exp2MinusOneFinite(detail::Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag; // even where the result is exact (±1), as the x87 does
    if (x.exponent <= -9) {
        // |y P(y)| = significand × P × 2^(exponent − 63 − 128), exactly.
        const U128 p = Exp2Series<true>(x.significand, -8 - x.exponent, x.negative);
        const U128 low = U128{detail::Low64(p)} * x.significand;
        const U128 high = U128{detail::High64(p)} * x.significand + detail::High64(low);
        const U256 product = {detail::High64(high), (high << 64) | detail::Low64(low)};
        return Round(x.negative, product, 191 - x.exponent, x, flags);
    }
    // |x| × 2^71, exact: x's last bit weighs at least 2^-71.
    const U128 magnitude = U128{x.significand} << (x.exponent + 8);
    const auto fraction = detail::Low64(magnitude); // below 1/128
    const bool yFlipped = fraction >> 63;           // |x| < k/128
    const int k = static_cast<int>(magnitude >> 64) + yFlipped; // 1 … 128
    const std::uint64_t y = yFlipped ? 0 - fraction : fraction; // |y| × 2^71 ≤ 2^63
    const bool yNegative = x.negative != yFlipped;

    const detail::Words192& t = detail::kExp2Table[128 + (x.negative ? -k : k)];
    U256 result = detail::FromWords(t); // |T_k| × 2^191, of x's sign
    if (y != 0) {
        // |2^y − 1| × 2^135, truncated: y P × 2^-64.
        const U128 e = MultiplyShifted(Exp2Series<false>(y, 0, yNegative), y);
        // 2^(±k/128) × 2^126 from T_k, then 2^(±k/128) |2^y − 1| in 2^-191 units.
        const U128 tTop = ((U128{t.high} << 64) | t.middle) >> 1;
        const U128 power = x.negative ? (U128{1} << 126) - tTop : (U128{1} << 126) + tTop;
        const U256 w = detail::ShiftRight(detail::Multiply(power, e), 126 + 135 - 191);
        result = yNegative == x.negative ? detail::Add(result, w) : detail::Subtract(result, w);
    }
    return Round(x.negative, result, 191, x, flags);
}

// 2^x − 1, for a finite x ≠ 0 with |x| ≤ 1 by the fast path or (with
// `Reference`) always by the precise one.
template <bool Reference>
Float80 Finite(detail::Unpacked x, unsigned& flags) noexcept
{
    if (Reference)
        return detail::Exp2Minus1Precise(x, flags);
    return Exp2MinusOneFinite(x, flags);
}

template <bool Reference>
Float80 Exp2Minus1Of(Float80 x, unsigned& flags) noexcept
{
    using detail::Kind;
    switch (detail::Classify(x)) {
    case Kind::Normal:
        if (detail::BiasedExponent(x) > kFloat80Bias
            || (detail::BiasedExponent(x) == kFloat80Bias && x.significand != kFloat80IntegerBit)) {
            flags |= kPrecisionFlag; // |x| > 1: x itself
            return x;
        }
        return Finite<Reference>(detail::Unpack(x), flags);
    case Kind::Denormal:
        flags |= kDenormalFlag;
        return Finite<Reference>(detail::Unpack(x), flags);
    case Kind::Zero:
        return x;
    case Kind::Infinity:
        return detail::IsNegative(x) ? Float80{kFloat80IntegerBit, kFloat80Bias | kFloat80SignBit} : x;
    case Kind::QuietNaN:
    case Kind::SignallingNaN: // made quiet, the signalling one invalid
        return detail::PropagateNaN(x, detail::Classify(x), x, Kind::Zero, flags);
    case Kind::Unsupported:
        break;
    }
    return detail::InvalidOperation(flags);
}

} // namespace

Float80 Exp2Minus1(Float80 x, unsigned& flags) noexcept { return Exp2Minus1Of<false>(x, flags); }
Float80 Exp2Minus1Reference(Float80 x, unsigned& flags) noexcept { return Exp2Minus1Of<true>(x, flags); }

} // namespace rendite::soft
