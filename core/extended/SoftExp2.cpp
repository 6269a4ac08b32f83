// 2^x − 1 in integer code for |x| ≤ 1, correctly rounded (see SoftFloat.h).
// A fast path computes it to 92 bits or more with a known error bound; where
// that does not decide the rounding (the approximation lies within the bound
// of a midpoint: about once in 2^21 at worst, near |x| = 2^-8), the precise path
// (SoftExp2Precise.cpp) decides it.
//
// For 2^-8 ≤ |x| ≤ 1: x × 2^73 = k × 2^64 + Y exactly (x's last bit weighs
// at least 2^-71), k = ⌊512 x⌋ in −512 … 512 and y = Y × 2^-73 in [0, 2^-9)
// whatever x's sign, and with T_k = 2^(k/512) − 1 from the table
//
//     2^x − 1 = T_k + 2^(k/512) (2^y − 1),
//     2^y − 1 = c_0 y + c_1 y² + y³ (c_2 + y N(y)),   c_n = (ln 2)^(n+1)/(n+1)!,
//
// N = c_3 + c_4 y + … + c_7 y^4 by Estrin's scheme in 64 bits (2^-70 units),
// the rest in 128: every term adds, and the products run side by side.
// For |x| < 2^-8 (denormals included) the result is y P(y), y = x, P = Σ c_n
// y^n to y^10 (to y² for |x| < 2^-32) by Horner's scheme, each step a product
// by x's 64-bit significand alone: tiny x keep their full relative precision.
//
// Error bound (before the one rounding). N: each product truncated (one
// unit) and each coefficient rounded (half a unit), within 2.51 units; the
// terms from c_8 y^5 on, left out, below 3.42 units: 2^-67.4 in all, and
// y^4 N within 2^-103.4. c_2 + y N, c_1 + y (…) and the two products of
// 2^y − 1 add truncations of 2^-128 (damped by y³ and y²) and 6 × 2^-137:
// 2^y − 1 (< 2^-9.5) within 2^-103.4. Times 2^(k/512) < 2, T_k rounded and
// the products truncated to 2^-126: the result within 2^-102.4 absolute
// (the rounding check allows 2^-94), and at least 2^-8.53 in size.
// Tiny x: Horner's steps from c_10 to c_3 in 2^-70 units, q_3 within
// 2^-69.4, then three in 2^-128 units, each damping the error before it by
// |y| < 2^-8: P within 2^-93.4 (the tail below 2^-123), 2^-92 relative.
// Below 2^-32, c_2 rounded and two truncations in 2^-128 units, the tail
// from c_3 y³ on below 2^-102.7: P within 2^-102.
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

constexpr int kNarrowFrom = 3; // P's coefficients from y^3 on in 64 bits
constexpr int kDegree = kNarrowFrom + static_cast<int>(sizeof detail::kExp2Narrow / sizeof detail::kExp2Narrow[0]) - 1;
static_assert(kDegree == 10 && sizeof detail::kExp2Wide / sizeof detail::kExp2Wide[0] == kNarrowFrom);

inline U128 Wide(const detail::Words128& c) noexcept { return (U128{c.high} << 64) | c.low; }

// ⌊q × y / 2^64⌋ but for the low product's carry (q < 2^128, y < 2^64).
inline U128 MultiplyShifted(U128 q, std::uint64_t y) noexcept
{
    return U128{detail::High64(q)} * y + detail::High64(U128{detail::Low64(q)} * y);
}

// ⌊a × b / 2^128⌋ less at most 3, from three of the four 64-bit products.
inline U128 MultiplyHigh(U128 a, U128 b) noexcept
{
    using detail::High64;
    using detail::Low64;
    return U128{High64(a)} * High64(b) + High64(U128{High64(a)} * Low64(b)) + High64(U128{Low64(a)} * High64(b));
}

// v >> n, 0 for n ≥ 128.
inline U128 ShiftRight(U128 v, int n) noexcept { return n < 128 ? v >> n : 0; }

// P(y) = (2^y − 1)/y = Σ c_n y^n to y^Degree in 0.128 fixed point, for |y|
// = Y × 2^-shift < 2^-8, shift ≥ 72. Every partial sum of the Horner scheme,
// q_n = c_n ± |y| q_(n+1), stays positive, below 1, and below 2^-6 in the
// narrow part.
template <int Degree>
U128 Exp2Series(std::uint64_t y, int shift, bool yNegative) noexcept
{
    static_assert(Degree >= kNarrowFrom - 1 && Degree <= kDegree);
    const std::uint64_t negate = 0 - static_cast<std::uint64_t>(yNegative); // c ± t as c + (t ^ m) − m
    const U128 wideNegate = U128{0} - yNegative;
    U128 wide = Wide(detail::kExp2Wide[kNarrowFrom - 1]);
    if constexpr (Degree >= kNarrowFrom) {
        std::uint64_t q = detail::kExp2Narrow[Degree - kNarrowFrom]; // 2^-70 units
#pragma GCC unroll 8
        for (int n = Degree - 1; n >= kNarrowFrom; --n) {
            const auto t = static_cast<std::uint64_t>(ShiftRight(U128{q} * y, shift));
            q = detail::kExp2Narrow[n - kNarrowFrom] + ((t ^ negate) - negate);
        }
        // q_2 = c_2 ± q_3 Y 2^-shift, in 2^-128 units: q_3 Y is in 2^-(70 + shift).
        const U128 t = ShiftRight(U128{q} * y, shift - 58);
        wide += (t ^ wideNegate) - wideNegate;
    }
#pragma GCC unroll 2
    for (int n = kNarrowFrom - 2; n >= 0; --n) {
        const U128 t = ShiftRight(MultiplyShifted(wide, y), shift - 64);
        wide = Wide(detail::kExp2Wide[n]) + ((t ^ wideNegate) - wideNegate);
    }
    return wide;
}

// (2^y − 1) × 2^137 for y = Y × 2^-73 in [0, 2^-9), as c_0 y + y² (c_1 +
// y (c_2 + y N(y))), N = c_3 + c_4 y + y² (c_5 + c_6 y + c_7 y²) by Estrin's
// scheme in 64 bits (2^-70 units), its products side by side rather than one
// after another (c_8 y^9 < 2^-104 and the rest are left to the error bound).
inline U128 Exp2MinusOneOfFraction(std::uint64_t y) noexcept
{
    const std::uint64_t* c = detail::kExp2Narrow; // c_3 … c_7 of it
    auto times = [](std::uint64_t a, std::uint64_t b) { return static_cast<std::uint64_t>((U128{a} * b) >> 73); };
    const U128 square = U128{y} * y;                          // y² × 2^146
    const auto y2 = static_cast<std::uint64_t>(square >> 73); // y² × 2^73
    const std::uint64_t high = c[2] + times(c[3], y) + times(c[4], y2);
    const std::uint64_t n = c[0] + times(c[1], y) + times(high, y2);
    // In 2^-128 units: c_2 + y N, then c_1 + y (c_2 + y N).
    const U128 q2 = Wide(detail::kExp2Wide[2]) + ((U128{n} * y) >> 15);
    const U128 q1 = Wide(detail::kExp2Wide[1]) + (MultiplyShifted(q2, y) >> 9);
    return MultiplyShifted(Wide(detail::kExp2Wide[0]), y) // c_0 y
           + (MultiplyHigh(q1, square) >> 9);            // y² q_1
}

// Relative error below 2^-92 for tiny x (see above).
constexpr std::uint64_t kTinyMargin = (std::uint64_t{1} << (128 - 92)) + 1;

// 2^x − 1 for |x| < 2^-8 (see above); out of line, so that the common
// operands' path keeps a small frame.
[[gnu::noinline]] Float80 Exp2MinusOneTiny(detail::Unpacked x, unsigned& flags) noexcept
{
    // |y P(y)| = significand × P × 2^-(shift + 128), exactly.
    const int shift = 63 - x.exponent;
    // Below 2^-32, c_3 y³ and the rest stay below 2^-102.7: P to y² suffices.
    const U128 p = x.exponent <= -33 ? Exp2Series<kNarrowFrom - 1>(x.significand, shift, x.negative)
                                     : Exp2Series<kDegree>(x.significand, shift, x.negative);
    const U128 low = U128{detail::Low64(p)} * x.significand;
    const U128 high = U128{detail::High64(p)} * x.significand + detail::High64(low);
    const U256 product = {detail::High64(high), (high << 64) | detail::Low64(low)};
    Float80 result;
    if (detail::RoundFixedIfDecided(x.negative, product, 128 + shift, kTinyMargin, result, flags)) [[likely]]
        return result;
    return detail::Exp2Minus1Precise(x, flags);
}

[[gnu::always_inline]] inline Float80 Exp2MinusOneFinite(detail::Unpacked x, unsigned& flags) noexcept
{
    flags |= kPrecisionFlag; // even where the result is exact (±1), as the x87 does
    if (x.exponent <= -9)
        return Exp2MinusOneTiny(x, flags);
    // x × 2^73 = k × 2^64 + y, exactly (x's last bit weighs at least 2^-71):
    // k = ⌊512 x⌋ and y = x − k/512 in [0, 2^-9), whatever x's sign, so
    // that every term of the series adds.
    const U128 magnitude = U128{x.significand} << (x.exponent + 10);
    const U128 scaled = x.negative ? 0 - magnitude : magnitude;
    const int k = static_cast<int>(static_cast<std::int64_t>(detail::High64(scaled))); // −512 … 512
    const std::uint64_t y = detail::Low64(scaled);                                    // y × 2^73

    const U128 tMagnitude = Wide(detail::kExp2Table[512 + k]); // |T_k| × 2^126
    // T_k + (1 + T_k)(2^y − 1) × 2^126, as a two's complement: T_k < 0 for k < 0.
    U128 sum = k < 0 ? 0 - tMagnitude : tMagnitude;
    if (y != 0) {
        const U128 e = Exp2MinusOneOfFraction(y); // (2^y − 1) × 2^137
        // 2^(k/512) × 2^126, then 2^(k/512) (2^y − 1) in 2^-126 units.
        const U128 power = (U128{1} << 126) + sum;
        sum += MultiplyHigh(power, e) >> 9;
    }
    const bool negative = sum >> 127;
    sum = negative ? 0 - sum : sum;
    // Within 2^-102.4: decided, with bits to spare, where 2^-94 decides it.
    Float80 result;
    if (detail::RoundIfDecided(negative, sum, 126, 32, result)) [[likely]]
        return result;
    return detail::Exp2Minus1Precise(x, flags);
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
    const int exponent = detail::BiasedExponent(x) - kFloat80Bias;
    if (!Reference && detail::IsNormal(x) && exponent < 0) [[likely]] // |x| < 1, the common case first
        return Exp2MinusOneFinite({detail::IsNegative(x), exponent, x.significand}, flags);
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
