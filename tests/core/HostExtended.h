// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended/Arithmetic.h"

// The tests write expected values as long double literals. The host's long
// double holds every extended value exactly: it is the x87 format itself on
// x86-64, and binary128 (a 113-bit significand, the same exponent range)
// on ARM64 and WebAssembly. These convert between it and the arithmetic's
// Extended, whichever arithmetic the build uses.

namespace rendite::test {

static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113, "long double is x87 extended or binary128");

// The host value as extended: exact for every extended value; a binary128
// value with more bits is rounded to 64, ties to even.
inline Extended Ext80(long double x) noexcept
{
    Float80 bits;
    if constexpr (LDBL_MANT_DIG == 64) {
        std::memcpy(&bits.significand, &x, 8);
        std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    } else {
        std::uint64_t low, high; // binary128: sign, 15-bit exponent, 112-bit fraction
        std::memcpy(&low, &x, 8);
        std::memcpy(&high, reinterpret_cast<const char*>(&x) + 8, 8);
        const auto signExponent = static_cast<std::uint16_t>(high >> 48);
        const int biased = signExponent & kFloat80MaxExponent;
        const std::uint64_t fractionHigh = high & 0xFFFFFFFFFFFF; // 48 bits, then 64 in `low`
        if (biased == kFloat80MaxExponent) {
            const bool nan = fractionHigh != 0 || low != 0;
            bits = {kFloat80IntegerBit | (nan ? std::uint64_t{1} << 62 : 0), signExponent};
        } else if (biased == 0) {
            // A binary128 denormal below 2^-16382: the extended denormals
            // reach down to 2^-16445, with the same exponent field.
            std::uint64_t significand = fractionHigh << 15 | low >> 49;
            const bool round = (low >> 48) & 1, sticky = (low & 0xFFFFFFFFFFFF) != 0;
            if (round && (sticky || (significand & 1)))
                ++significand;
            bits = {significand, static_cast<std::uint16_t>(signExponent | (significand >> 63))};
        } else {
            std::uint64_t significand = kFloat80IntegerBit | fractionHigh << 15 | low >> 49;
            const bool round = (low >> 48) & 1, sticky = (low & 0xFFFFFFFFFFFF) != 0;
            auto exponentField = signExponent;
            if (round && (sticky || (significand & 1)) && ++significand == 0) {
                significand = kFloat80IntegerBit;
                ++exponentField;
            }
            bits = {significand, exponentField};
        }
    }
    return FromBits(bits);
}

// The extended value as the host's long double, exactly.
inline long double Host(Extended e) noexcept
{
    const Float80 bits = ToBits(e);
    long double x = 0;
    if constexpr (LDBL_MANT_DIG == 64) {
        std::memcpy(&x, &bits.significand, 8);
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.signExponent, 2);
    } else {
        const int biased = bits.signExponent & kFloat80MaxExponent;
        std::uint64_t high = std::uint64_t{bits.signExponent} << 48;
        std::uint64_t low = 0;
        if (biased == kFloat80MaxExponent) {
            if ((bits.significand << 1) != 0)
                high |= std::uint64_t{1} << 47; // a quiet not-a-number
        } else {
            // Normal values drop the integer bit; extended denormals and
            // zeros (exponent field 0) are binary128 denormals with the same
            // fraction.
            const std::uint64_t fraction = biased == 0 ? bits.significand : bits.significand << 1 >> 1;
            high |= (fraction >> 15) & 0xFFFFFFFFFFFF;
            low = fraction << 49;
            if (biased == 0 && (bits.significand >> 63)) // a pseudo-denormal is 2^-16382 and up
                high = (high & ~std::uint64_t{0x7FFF} << 48) | std::uint64_t{1} << 48 | ((fraction << 1 >> 16) & 0xFFFFFFFFFFFF);
        }
        std::memcpy(&x, &low, 8);
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &high, 8);
    }
    return x;
}

} // namespace rendite::test
