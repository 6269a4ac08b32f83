// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// 2^x − 1 in integer code for |x| ≤ 1, correctly rounded (see SoftExtended.h).
// A fast path computes it to about 88 bits with a proved error bound; where
// that does not decide the rounding (the approximation lies within the bound
// of a midpoint: about once in 2^15), the precise
// path (SoftExp2Precise.cpp) decides it. The bounds are proved in
// tests/oracle/exp2m1_bounds.sollya; the ctest oracle.exp2m1-bounds holds
// the constants below against it, and against the lines they name.
//
// For 2^-8 ≤ |x| ≤ 1: x × 2^71 = k × 2^64 + Y exactly (x's last bit weighs
// at least 2^-71), k = ⌊x × 128 + 1/2⌋ (−128 … 128), y = Y × 2^-71 in
// [−2^-8, 2^-8); with A = 2^(k/128) from the table (SoftExp2Tables.cpp,
// 4 KiB: A alone) and T = A − 1
//
//     2^x − 1 = T + A (2^y − 1)
//             = T + (A y) (c_0 + c_1 y + y² S),
//     S = (c_2 + c_3 y) + y² ((c_4 + c_5 y) + y² (c_6 + c_7 y)),
//
// c_n = (ln 2)^(n+1)/(n+1)!. All in signed words, y with its sign: S in 64
// bits; A y and c_0 + c_1 y in 128 beside it, then y² S added and the
// product by A y, in 128. Every product truncates.
// For |x| < 2^-8 (denormals included) the result is y P(y), y = x, P = Σ c_n
// y^n to y^10 (to y² for |x| < 2^-32) by Horner's scheme, each step a product
// by x's 64-bit significand alone: tiny x keep their full relative precision.
//
// Outside [−1, 1] f2xm1 is undefined; this x61 (measured) gives x itself
// with the precision flag, and so does this function: 2^x − 1 for |x| ≤ 1,
// +∞ for +∞, −1 for −∞ (both without a flag).

#include "extended/SoftExtended.h"
#include "extended/SoftOperand.h"
#include "extended/SoftPrecise.h"
#include "extended/SoftExp2Tables.h"
#include "extended/SoftWide.h"

namespace rendite::soft {
namespace {

using detail::U128;
using detail::U256;
__extension__ typedef __int128 I128;

// The reduction and the paths (read by tests/oracle/mpfr_boundaries.py too).
constexpr int kTableSteps = 128;          // k/128
constexpr int kTinyExponent = -8;         // the series below 2^-8
constexpr int kShortSeriesExponent = -32; // P to y² below 2^-32
static_assert(sizeof detail::kExp2Table / sizeof detail::kExp2Table[0] == 2 * kTableSteps + 1);
static_assert(kTableSteps == 128, "the reduction below takes x × 2^71's top bits as k");

// The fast paths' error bounds, as powers of two, proved at the lines named
// (below 2^-88.05, 2^-92.98 and, below 2^-32, 2^-102.17).
constexpr int kTableErrorBit = -88; // absolute, |x| ≥ 2^-8: exp2m1_bounds.sollya line 61
constexpr int kTinyErrorBit = -92;  // relative, |x| < 2^-8: exp2m1_bounds.sollya line 87 (and 94)

constexpr int kNarrowFrom = 3; // P's coefficients from y^3 on in 64 bits
constexpr int kDegree = kNarrowFrom + static_cast<int>(sizeof detail::kExp2Narrow / sizeof detail::kExp2Narrow[0]) - 1;
static_assert(kDegree == 10 && sizeof detail::kExp2Wide / sizeof detail::kExp2Wide[0] == kNarrowFrom);

inline U128 Wide(const detail::Words128& c) noexcept { return (U128{c.high} << 64) | c.low; }

// ⌊q × y / 2^64⌋ but for the low product's carry (q < 2^128, y < 2^64).
inline U128 MultiplyShifted(U128 q, std::uint64_t y) noexcept
{
    return U128{detail::High64(q)} * y + detail::High64(U128{detail::Low64(q)} * y);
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

// Relative error below 2^kTinyErrorBit, in units of the top 128 bits (and one for their truncation).
constexpr std::uint64_t kTinyMargin = (std::uint64_t{1} << (128 + kTinyErrorBit)) + 1;

// 2^x − 1 for |x| < 2^-8 (see above); out of line, so that the common
// operands' path keeps a small frame.
[[gnu::noinline]] Float80 Exp2MinusOneTiny(detail::Unpacked x, unsigned& flags) noexcept
{
    // |y P(y)| = significand × P × 2^-(shift + 128), exactly.
    const int shift = 63 - x.exponent;
    // Below 2^-32, c_3 y³ and the rest stay below 2^-102.7: P to y² suffices.
    const U128 p = x.exponent < kShortSeriesExponent ? Exp2Series<kNarrowFrom - 1>(x.significand, shift, x.negative)
                                     : Exp2Series<kDegree>(x.significand, shift, x.negative);
    const U128 low = U128{detail::Low64(p)} * x.significand;
    const U128 high = U128{detail::High64(p)} * x.significand + detail::High64(low);
    const U256 product = {detail::High64(high), (high << 64) | detail::Low64(low)};
    Float80 result;
    if (detail::RoundFixedIfDecided(x.negative, product, 128 + shift, kTinyMargin, result, flags)) [[likely]]
        return result;
    return detail::Exp2Minus1Precise(x, flags);
}

// ⌊a × b / 2^64⌋, signed.
inline std::int64_t HighSigned(std::int64_t a, std::int64_t b) noexcept
{
    return static_cast<std::int64_t>((I128{a} * b) >> 64);
}

// v × y / 2^64 for a signed v (its high word signed) and a signed y, within
// 2^31 + 2^32 + 1 units: the low word's product from the top halves alone,
// |y / 2^32| ≤ 2^31 and the low word's top half below 2^32
// (exp2m1_bounds.sollya, "MultiplySigned").
inline I128 MultiplySigned(U128 v, std::int64_t y) noexcept
{
    const auto high = static_cast<std::int64_t>(detail::High64(v));
    const auto low = static_cast<std::int64_t>(detail::Low64(v) >> 32);
    return I128{high} * y + (y >> 32) * low;
}

// z × v / 2^128 for a signed z with |z| ≤ 2^125 and v < 3 × 2^125 (so that
// the cross products' sum fits a signed word), within 2^29 + 2^31 + 2^33 + 3
// units: the cross products from the top halves alone (exp2m1_bounds.sollya,
// "(A y) v").
inline I128 MultiplyWide(I128 z, U128 v) noexcept
{
    const auto zHigh = static_cast<std::int64_t>(static_cast<U128>(z) >> 64);
    const auto zLow = static_cast<std::uint64_t>(z);
    const auto vHigh = static_cast<std::int64_t>(detail::High64(v));
    const std::uint64_t vLow = detail::Low64(v);
    const std::int64_t cross = (zHigh >> 32) * static_cast<std::int64_t>(vLow >> 32)
                               + static_cast<std::int64_t>(zLow >> 32) * (vHigh >> 32);
    return I128{zHigh} * vHigh + cross;
}

// v or −v as the mask is 0 or all ones.
inline U128 Negate(U128 v, std::uint64_t mask) noexcept
{
    const U128 wide = U128{mask} << 64 | mask;
    return (v ^ wide) - wide;
}

// The precise path for an operand the table path leaves undecided; out of
// line, so that the table path needs neither x's unpacked form nor a frame.
[[gnu::noinline]] Float80 Exp2MinusOneUndecided(Float80 x, unsigned& flags) noexcept
{
    return detail::Exp2Minus1Precise(detail::Unpack(x), flags);
}

// 2^x − 1 for 2^-8 ≤ |x| ≤ 1, x normal, the precision flag raised by the caller.
[[gnu::always_inline]] inline Float80 Exp2MinusOneTable(Float80 x, unsigned& flags) noexcept
{
    const int exponent = detail::BiasedExponent(x) - kFloat80Bias; // −8 … −1
    const std::uint64_t significand = x.significand;
    // |x| × 2^71 = significand × 2^(exponent + 8): k = ±j, j the top bits
    // rounded, ties up for x > 0 and down for x < 0 (one less in the
    // significand takes a tie, an odd multiple of 2^(55 − exponent), below
    // it, and no other significand across a multiple); then Y, in [−2^63,
    // 2^63), is the low word with x's sign, k × 2^64 dropping out. Masks
    // rather than branches: the signs are as unpredictable as the operands.
    const std::uint64_t negative = detail::IsNegative(x) ? 1 : 0;
    const std::uint64_t xSign = 0 - negative;
    const std::uint64_t j = (((significand - negative) >> (55 - exponent)) + 1) >> 1;
    const std::uint64_t index = kTableSteps + ((j ^ xSign) - xSign);
    const auto y = static_cast<std::int64_t>(((significand << (exponent + 8)) ^ xSign) - xSign); // y × 2^71

    const U128 a = Wide(detail::kExp2Table[index]); // A × 2^125
    // S = c_2 + c_3 y + … + c_7 y⁵ in signed 64-bit words, each product's
    // high word: q_n × 2^(32 + 7 (7 − n)), y² × 2^78, S × 2^67, as
    // (c_2 + c_3 y) + y² ((c_4 + c_5 y) + y² (c_6 + c_7 y)): products side by side.
    const std::int64_t* c = detail::kExp2Fraction;
    const auto square = static_cast<U128>(I128{y} * y); // y² × 2^142, at most 2^126
    const auto y2 = static_cast<std::int64_t>(square >> 64);
    const std::int64_t s67 = c[4] + HighSigned(c[5], y);
    const std::int64_t s45 = c[2] + HighSigned(c[3], y);
    const std::int64_t s23 = c[0] + HighSigned(c[1], y);
    const std::int64_t s = s23 + HighSigned(s45 + HighSigned(s67, y2), y2);
    // Beside S: A y in 2^-132 units and c_0 + c_1 y in 2^-127; then
    // v = c_0 + c_1 y + y² S in 2^-127 (y² to 2^-79, S positive), and
    // T + (A y) v = A + (A y) v − 1 in 2^-125.
    const I128 ay = MultiplySigned(a, y);
    const U128 linear = Wide(detail::kExp2Linear[0]) + static_cast<U128>(MultiplySigned(Wide(detail::kExp2Linear[1]), y));
    const U128 v = linear + ((U128{static_cast<std::uint64_t>(square >> 63)} * static_cast<std::uint64_t>(s)) >> 19);
    const U128 sum = a + static_cast<U128>(MultiplyWide(ay, v) >> 6);
    // |sum − 1|: it has x's sign, as it lies within the error bound of 2^x − 1,
    // and |2^x − 1| ≥ 1 − 2^(-2^-8) > 2^-9: its high word is not 0.
    const U128 magnitude = Negate(Wide({detail::Low64(sum), detail::High64(sum) - (std::uint64_t{1} << 61)}), xSign);
    const int leading = __builtin_clzll(detail::High64(magnitude)); // 2 … 11, as |2^x − 1| ≤ 1
    const U128 normalized = magnitude << leading;
    std::uint64_t high = detail::High64(normalized);
    const std::uint64_t low = detail::Low64(normalized);
    // Within 2^kTableErrorBit (absolute), 2^(125 + kTableErrorBit + leading)
    // units of low, at most the margin: the bits below the significand decide
    // unless they lie that close to the midpoint. (One margin for every
    // leading saves its shifts; it sends at most 2^(11 − leading) times as
    // many operands to the precise path, about one in 2^15.)
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    constexpr std::uint64_t margin = std::uint64_t{1} << (125 + kTableErrorBit + 11);
    if (low + (margin - half) <= 2 * margin) [[unlikely]] // |low − half| ≤ margin
        return Exp2MinusOneUndecided(x, flags);
    // Off the midpoint by more than the error: up exactly when above it.
    high += low >> 63;
    int biased = 2 - leading + kFloat80Bias; // bit 127 weighs 2^2
    if (high == 0) [[unlikely]] { // all ones carried out
        high = kFloat80IntegerBit;
        ++biased;
    }
    return {high, static_cast<std::uint16_t>(biased | (xSign & kFloat80SignBit))};
}

// 2^x − 1, for a finite x ≠ 0 with |x| ≤ 1 by the fast path or (with
// `Reference`) always by the precise one.
template <bool Reference>
Float80 Finite(Float80 x, unsigned& flags) noexcept
{
    const detail::Unpacked unpacked = detail::Unpack(x);
    if (Reference)
        return detail::Exp2Minus1Precise(unpacked, flags);
    flags |= kPrecisionFlag; // even where the result is exact (±1), as the x61 does
    if (unpacked.exponent < kTinyExponent)
        return Exp2MinusOneTiny(unpacked, flags);
    return Exp2MinusOneTable(x, flags);
}

// Every operand but a normal one with 2^-8 ≤ |x| < 1; out of line, so that
// the common operands' path keeps a small frame.
template <bool Reference>
[[gnu::noinline]] Float80 Exp2Minus1Other(Float80 x, unsigned& flags) noexcept
{
    using detail::Kind;
    switch (detail::Classify(x)) {
    case Kind::Normal:
        if (detail::BiasedExponent(x) > kFloat80Bias
            || (detail::BiasedExponent(x) == kFloat80Bias && x.significand != kFloat80IntegerBit)) {
            flags |= kPrecisionFlag; // |x| > 1: x itself
            return x;
        }
        return Finite<Reference>(x, flags);
    case Kind::Denormal:
        flags |= kDenormalFlag;
        return Finite<Reference>(x, flags);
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

template <bool Reference>
Float80 Exp2Minus1Of(Float80 x, unsigned& flags) noexcept
{
    // The common case first: normal, 2^-8 ≤ |x| < 1 (biased exponents
    // bias − 8 … bias − 1), in one compare.
    constexpr unsigned kTableExponents = -kTinyExponent;
    if (!Reference && static_cast<unsigned>(detail::BiasedExponent(x) - (kFloat80Bias + kTinyExponent)) < kTableExponents
        && (x.significand & kFloat80IntegerBit)) [[likely]] {
        flags |= kPrecisionFlag;
        return Exp2MinusOneTable(x, flags);
    }
    return Exp2Minus1Other<Reference>(x, flags);
}

} // namespace

Float80 Exp2Minus1(Float80 x, unsigned& flags) noexcept { return Exp2Minus1Of<false>(x, flags); }
Float80 Exp2Minus1Reference(Float80 x, unsigned& flags) noexcept { return Exp2Minus1Of<true>(x, flags); }

} // namespace rendite::soft
