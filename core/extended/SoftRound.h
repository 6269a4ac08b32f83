// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The one rounding step of the integer-code extended arithmetic: a sign, a
// binary exponent and a wide significand in, the value the x87 stores out,
// with the flags it raises under the program's control word (rounding to
// nearest-even, underflow and precision masked).
//
// Internal to core/extended; the operations in Soft*.cpp share it.
//
// Example: 1/3 from the 128-bit quotient of 2^127 by 3 (its leading one at
// bit 125; bit 127 weighs 2^0) and the remainder as the sticky bit:
//
//     detail::U128 q = (detail::U128{1} << 127) / 3;
//     unsigned flags = 0;
//     Float80 third = detail::RoundToFloat80(false, 0, q, (detail::U128{1} << 127) % 3 != 0, flags);
//     // third == {0xAAAAAAAAAAAAAAAB, 0x3FFD}, flags == kPrecisionFlag

#include "extended/Float80.h"
#include "extended/FloatEnvironment.h"

#include <cstdint>

namespace rendite::soft::detail {

// Every compiler Rendite targets (g++ on x86-64 and aarch64, clang/em++ on
// wasm32) has a 128-bit integer type.
__extension__ typedef unsigned __int128 U128;

inline int CountLeadingZeros64(std::uint64_t x) noexcept { return x ? __builtin_clzll(x) : 64; }

inline int CountLeadingZeros128(U128 x) noexcept
{
    auto high = static_cast<std::uint64_t>(x >> 64);
    return high ? __builtin_clzll(high) : 64 + CountLeadingZeros64(static_cast<std::uint64_t>(x));
}

// Whether the x87 detects a tiny result (underflow) after rounding: the
// result is tiny when, rounded to the full significand with an unbounded
// exponent, it is still below the smallest normal. (Before rounding it would
// be tiny whenever the exact value is below the smallest normal.) Measured on
// the x87; see SoftExtendedTest.
inline constexpr bool kTininessAfterRounding = true;

// A rounded value in a binary format with a `Precision`-bit significand:
// `significand` has the integer bit at Precision−1 for normals, below it for
// denormals (then `exponent` is 0); `exponent` is the biased exponent, and
// MaxExponent with significand = integer bit stands for infinity.
struct Rounded {
    std::uint64_t significand;
    int exponent;
};

// Rounds the value
//
//     significand × 2^(exponent − 127)   (+ sticky: something nonzero below bit 0)
//
// — `exponent` is the weight of bit 127 of `significand`, wherever its leading
// one is — to nearest-even in a format with a `Precision`-bit significand,
// exponent bias `Bias` and the biased exponent `MaxExponent` for infinities.
// Below the smallest normal it gives a denormal (gradual underflow, the x87's
// masked response); beyond the largest finite it gives infinity with
// kOverflowFlag | kPrecisionFlag. ORs into `flags`: kPrecisionFlag when the
// result is inexact, kUnderflowFlag when it is also tiny (see
// kTininessAfterRounding). A significand of 0 with `sticky` set is taken as a
// positive amount below half the smallest denormal (the caller keeps enough
// bits that this is so): it rounds to zero, inexact and tiny.
//
// The magnitude only: the sign is the caller's.
template <int Precision, int Bias, int MaxExponent>
inline Rounded RoundSignificand(int exponent, U128 significand, bool sticky, unsigned& flags) noexcept
{
    static_assert(Precision >= 2 && Precision <= 64);
    if (significand == 0) [[unlikely]] {
        if (sticky)
            flags |= kUnderflowFlag | kPrecisionFlag;
        return {0, 0};
    }
    const int leading = CountLeadingZeros128(significand);
    significand <<= leading;
    int biased = exponent - leading + Bias;

    int shift = 128 - Precision; // the bits that do not fit
    bool tiny = false;
    if (biased < 1) [[unlikely]] {
        if constexpr (kTininessAfterRounding) {
            // Not tiny only if rounding at full precision carries up to the
            // smallest normal: exponent just below it and the top
            // Precision + 1 bits all ones.
            tiny = !(biased == 0 && (significand >> (127 - Precision)) == (U128{1} << (Precision + 1)) - 1);
        } else {
            tiny = true;
        }
        shift += 1 - biased;
        biased = 0;
    }

    std::uint64_t kept;
    bool half;
    bool below;
    if (shift < 128) [[likely]] {
        kept = static_cast<std::uint64_t>(significand >> shift);
        half = (significand >> (shift - 1)) & 1;
        below = sticky || (significand << (129 - shift)) != 0;
    } else if (shift == 128) {
        kept = 0;
        half = significand >> 127;
        below = sticky || (significand << 1) != 0;
    } else {
        kept = 0;
        half = false;
        below = true;
    }

    const std::uint64_t integerBit = std::uint64_t{1} << (Precision - 1);
    if (half || below) {
        flags |= kPrecisionFlag;
        if (tiny)
            flags |= kUnderflowFlag;
        if (half && (below || (kept & 1))) {
            ++kept;
            if (biased == 0) {
                // A denormal that rounds up to the smallest normal.
                if (kept == integerBit)
                    biased = 1;
            } else if (kept == integerBit << 1 || (Precision == 64 && kept == 0)) {
                kept = integerBit;
                ++biased;
            }
        }
    }
    if (biased >= MaxExponent) [[unlikely]] {
        flags |= kOverflowFlag | kPrecisionFlag;
        return {integerBit, MaxExponent};
    }
    return {kept, biased};
}

// The extended format: ±significand × 2^(exponent − 127) rounded to a
// Float80 (see RoundSignificand). `negative` gives the sign, zeros included.
//
// Inline for the common case, a leading one in the top 64 bits (every
// product and quotient of normal values, nearly every sum) and a normal
// result: the top 64 bits after normalising are the result, the low ones
// decide the rounding. That path has no branch on the data but the rare
// carry out of the significand: a mispredicted branch costs more than the
// whole rounding.
inline Float80 RoundToFloat80(bool negative, int exponent, U128 significand, bool sticky, unsigned& flags) noexcept
{
    auto high = static_cast<std::uint64_t>(significand >> 64);
    auto low = static_cast<std::uint64_t>(significand);
    const std::uint16_t sign = negative ? kFloat80SignBit : 0;
    if (high != 0) [[likely]] {
        const int leading = __builtin_clzll(high);
        int biased = exponent + kFloat80Bias - leading;
        // A carry of the rounding can raise the exponent by one: up to
        // 0x7FFE it stays finite.
        if (static_cast<unsigned>(biased - 1) < kFloat80MaxExponent - 2u) [[likely]] {
            // Shifted by `leading` (0 … 63): two steps, so that neither
            // shift count reaches 64.
            high = high << leading | (low >> 1) >> (63 - leading);
            low <<= leading;
            const std::uint64_t inexact = (low != 0) | sticky;
            flags |= static_cast<unsigned>(inexact) * kPrecisionFlag;
            // Up when above the midpoint, or on it and odd.
            high += (low >> 63) & (((low << 1) != 0) | sticky | (high & 1));
            if (high == 0) [[unlikely]] { // all ones carried out
                high = kFloat80IntegerBit;
                ++biased;
            }
            return {high, static_cast<std::uint16_t>(biased | sign)};
        }
    }
    const Rounded r = RoundSignificand<64, kFloat80Bias, kFloat80MaxExponent>(exponent, significand, sticky, flags);
    return {r.significand, static_cast<std::uint16_t>(r.exponent | sign)};
}

} // namespace rendite::soft::detail
