#pragma once

// Wide fixed-point arithmetic for the integer-code logarithm and 2^x − 1:
// 128-bit and 256-bit natural numbers, their exact products, and the
// rounding of a 256-bit magnitude with a binary scale to a Float80.
// Internal to core/extended.
//
// Example: ln 2 × 2^192 (kLn2) rounded to extended, as fldln2 loads it:
//
//     U256 v = FromWords(kLn2);
//     unsigned flags = 0;
//     Float80 ln2 = RoundFixed(false, v, 192, flags);
//     // ln2 == {0xB17217F7D1CF79AC, 0x3FFE}, flags == kPrecisionFlag

#include "extended/Float80.h"
#include "extended/SoftRound.h"
#include "extended/SoftTranscendentalTables.h"

#include <cstdint>

namespace rendite::soft::detail {

// A 256-bit natural number.
struct U256 {
    U128 high;
    U128 low;
};

inline std::uint64_t Low64(U128 x) noexcept { return static_cast<std::uint64_t>(x); }
inline std::uint64_t High64(U128 x) noexcept { return static_cast<std::uint64_t>(x >> 64); }

// a × b, exactly.
inline U256 Multiply(U128 a, U128 b) noexcept
{
    const std::uint64_t a0 = Low64(a), a1 = High64(a), b0 = Low64(b), b1 = High64(b);
    const U128 p00 = U128{a0} * b0;
    const U128 p01 = U128{a0} * b1;
    const U128 p10 = U128{a1} * b0;
    const U128 p11 = U128{a1} * b1;
    const U128 middle = (p00 >> 64) + Low64(p01) + Low64(p10); // below 3 × 2^64
    return {p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | Low64(p00)};
}

// ⌊a × b / 2^128⌋.
inline U128 MultiplyHigh(U128 a, U128 b) noexcept { return Multiply(a, b).high; }

inline U256 Add(U256 a, U256 b) noexcept
{
    const U128 low = a.low + b.low;
    return {a.high + b.high + (low < a.low), low};
}

// a − b for a ≥ b.
inline U256 Subtract(U256 a, U256 b) noexcept { return {a.high - b.high - (a.low < b.low), a.low - b.low}; }

// ⌊a / 2^n⌋ for 0 ≤ n.
inline U256 ShiftRight(U256 a, int n) noexcept
{
    if (n == 0)
        return a;
    if (n < 128)
        return {a.high >> n, (a.low >> n) | (a.high << (128 - n))};
    if (n < 256)
        return {0, a.high >> (n - 128)};
    return {0, 0};
}

// a × 2^n for 0 ≤ n < 128, the bits shifted out of the top lost.
inline U256 ShiftLeft(U256 a, int n) noexcept
{
    if (n == 0)
        return a;
    return {(a.high << n) | (a.low >> (128 - n)), a.low << n};
}

inline U256 FromWords(const Words192& w) noexcept { return {w.high, (U128{w.middle} << 64) | w.low}; }

// w × k, exactly (it fits: w < 2^192 and k < 2^64).
inline U256 MultiplyWords(const Words192& w, std::uint64_t k) noexcept
{
    const U128 p0 = U128{w.low} * k;
    const U128 p1 = U128{w.middle} * k + (p0 >> 64);
    const U128 p2 = U128{w.high} * k + (p1 >> 64);
    return {p2, (U128{Low64(p1)} << 64) | Low64(p0)};
}

// v + ⌊v × d / 2^128⌋, for v < 2^255 and d < 2^64: v scaled up by 1 + d/2^128.
inline U256 AddScaled(U256 v, std::uint64_t d) noexcept
{
    const U128 p0 = U128{Low64(v.low)} * d;
    const U128 p1 = U128{High64(v.low)} * d + (p0 >> 64);
    const U128 p2 = U128{Low64(v.high)} * d + (p1 >> 64);
    const U128 p3 = U128{High64(v.high)} * d + (p2 >> 64);
    // v × d = p3 × 2^192 + low64(p2) × 2^128 + …; its bits from 2^128 up:
    return Add(v, {p3 >> 64, (p3 << 64) | Low64(p2)});
}

// The top 128 bits of v ≠ 0, its leading one at bit 127, and the weight of
// that bit: v = top × 2^(shift) + rest, returned as (top, shift, rest ≠ 0).
struct Normalized {
    U128 top;
    int shift;
    bool sticky;
};

inline Normalized Normalize(U256 v) noexcept
{
    if (v.high == 0) {
        const int leading = CountLeadingZeros128(v.low);
        return {v.low << leading, -leading, false};
    }
    const int leading = CountLeadingZeros128(v.high);
    const U256 shifted = ShiftLeft(v, leading);
    return {shifted.high, 128 - leading, shifted.low != 0};
}

// ±v × 2^−scale rounded to extended, nearest-even (RoundToFloat80, with its
// flags); v = 0 gives a zero of the sign asked for.
inline Float80 RoundFixed(bool negative, U256 v, int scale, unsigned& flags) noexcept
{
    if (v.high == 0 && v.low == 0)
        return {0, static_cast<std::uint16_t>(negative ? kFloat80SignBit : 0)};
    const Normalized n = Normalize(v);
    // n.top × 2^(n.shift − scale): bit 127 of n.top weighs 2^(127 + n.shift − scale).
    return RoundToFloat80(negative, 127 + n.shift - scale, n.top, n.sticky, flags);
}

// RoundFixed for an approximation v ≠ 0 of an exact value, if that decides
// the exact value's rounding: true, with `result` and `flags` set, unless the
// bits below the 64-bit significand lie within `margin` units of their
// 128-bit top (the bits of Normalize's top) of the midpoint, or the result
// is below the normal range (where it rounds higher up). An approximation
// within 2^-R of the exact value, relative, is within 2^(128 − R) units;
// `margin` adds one for the truncation to the top 128 bits.
inline bool RoundFixedIfDecided(bool negative, U256 v, int scale, std::uint64_t margin, Float80& result,
                                unsigned& flags) noexcept
{
    const Normalized n = Normalize(v);
    const std::uint64_t below = Low64(n.top), half = std::uint64_t{1} << 63;
    const std::uint64_t distance = below >= half ? below - half : half - below;
    const int exponent = 127 + n.shift - scale; // the weight of n.top's bit 127
    if (distance <= margin || exponent + kFloat80Bias < 1) [[unlikely]]
        return false;
    result = RoundToFloat80(negative, exponent, n.top, n.sticky, flags);
    return true;
}

// ±v × 2^-scale rounded to nearest, for an approximation v ≥ 2^64 within
// 2^errorBit units of an exact value that is never a midpoint, if that
// decides the exact value's rounding: true, with `result` set; false where
// the bits below the 64-bit significand lie within the error of the
// midpoint. For results in the normal range only (the callers' are). Raises
// nothing: the callers raise the precision flag themselves.
inline bool RoundIfDecided(bool negative, U128 v, int scale, int errorBit, Float80& result) noexcept
{
    std::uint64_t high = High64(v), low = Low64(v);
    const int leading = __builtin_clzll(high);
    high = high << leading | (low >> 1) >> (63 - leading); // two steps: neither count reaches 64
    low <<= leading;
    const std::uint64_t half = std::uint64_t{1} << 63;
    const std::uint64_t distance = low >= half ? low - half : half - low;
    const int marginBit = errorBit + leading; // the error in units of low's last bit
    if (marginBit >= 62 || distance <= (std::uint64_t{1} << marginBit)) [[unlikely]]
        return false;
    // Off the midpoint by more than the error: up exactly when above it.
    high += low >> 63;
    int biased = 127 - leading - scale + kFloat80Bias;
    if (high == 0) { // all ones carried out
        high = kFloat80IntegerBit;
        ++biased;
    }
    result = {high, static_cast<std::uint16_t>(biased | (negative ? kFloat80SignBit : 0))};
    return true;
}

// round(2^bits / d), for the series' coefficients.
inline constexpr U128 RoundedQuotient(int bits, U128 d) { return ((U128{1} << bits) + d / 2) / d; }

} // namespace rendite::soft::detail
