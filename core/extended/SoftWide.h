// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// Wide fixed-point arithmetic for the integer-code logarithm and 2^x − 1:
// 256-bit natural numbers, the exact product of two 128-bit ones, and the
// rounding of a wide magnitude with a binary scale to a Float80, where an
// approximation's error bound decides it. Internal to core/extended.
//
// Example: ln 8 as the logarithm defines it, 3 L with L = fldln2's ln 2 =
// 0xB17217F7D1CF79AC × 2^-64, from the exact product:
//
//     unsigned flags = 0;
//     Float80 ln8 = RoundFixed(false, {0, U128{0xB17217F7D1CF79AC} * 3}, 64, flags);
//     // ln8 == {0x851591F9DD5B9B41, 0x4000}, flags == 0 (3 L has 64 bits)

#include "extended/Float80.h"
#include "extended/SoftRound.h"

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

// a × 2^n for 0 ≤ n < 128, the bits shifted out of the top lost.
inline U256 ShiftLeft(U256 a, int n) noexcept
{
    if (n == 0)
        return a;
    return {(a.high << n) | (a.low >> (128 - n)), a.low << n};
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

} // namespace rendite::soft::detail
