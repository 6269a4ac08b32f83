// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The precise paths of the integer-code logarithm and 2^x − 1, and the
// 448-bit fixed point they compute in. Internal to core/extended.
//
// The fast paths (SoftLn.cpp, SoftExp2.cpp) know a bound on their error;
// where their approximation lies within that bound of a midpoint between two
// extended values, the rounding is not decided by it and they hand the
// operand to these, which compute the same value to about 320 bits (bounds
// in SoftLnPrecise.cpp and SoftExp2Precise.cpp). Neither value is ever
// exactly a midpoint but for the operands that the paths answer exactly
// (see there), so a precise enough approximation decides every rounding.

#include "extended/Float80.h"
#include "extended/SoftOperand.h"
#include "extended/SoftRound.h"

#include <cstdint>

namespace rendite::soft::detail {

inline constexpr int kPreciseWords = 8;  // least significant first
inline constexpr int kPreciseFraction = 448; // bits after the point: the last word is the integer part

// A natural number in 448-bit fixed point: w × 2^-448.
struct Precise {
    std::uint64_t w[kPreciseWords];
};

inline Precise Load(const std::uint64_t (&t)[kPreciseWords]) noexcept
{
    Precise p;
    for (int i = 0; i < kPreciseWords; ++i)
        p.w[i] = t[i];
    return p;
}

inline Precise PreciseZero() noexcept { return Precise{}; }

// n × 2^-448 × 2^(64 × word), n < 2^128 (for placing an exact integer product).
inline Precise PreciseFromU128(U128 n, int word) noexcept
{
    Precise p{};
    p.w[word] = static_cast<std::uint64_t>(n);
    if (word + 1 < kPreciseWords)
        p.w[word + 1] = static_cast<std::uint64_t>(n >> 64);
    return p;
}

inline Precise Add(const Precise& a, const Precise& b) noexcept
{
    Precise s;
    unsigned carry = 0;
    for (int i = 0; i < kPreciseWords; ++i) {
        const U128 t = U128{a.w[i]} + b.w[i] + carry;
        s.w[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<unsigned>(t >> 64);
    }
    return s;
}

// a − b for a ≥ b.
inline Precise Subtract(const Precise& a, const Precise& b) noexcept
{
    Precise d;
    unsigned borrow = 0;
    for (int i = 0; i < kPreciseWords; ++i) {
        const std::uint64_t t = a.w[i] - b.w[i];
        const unsigned next = (a.w[i] < b.w[i]) | (t < borrow);
        d.w[i] = t - borrow;
        borrow = next;
    }
    return d;
}

inline bool Less(const Precise& a, const Precise& b) noexcept
{
    for (int i = kPreciseWords - 1; i >= 0; --i)
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i];
    return false;
}

inline bool IsZero(const Precise& a) noexcept
{
    std::uint64_t any = 0;
    for (int i = 0; i < kPreciseWords; ++i)
        any |= a.w[i];
    return any == 0;
}

// ⌊a / 2^bits⌋, 0 < bits < 64.
inline Precise ShiftedRight(const Precise& a, int bits) noexcept
{
    Precise r;
    for (int i = 0; i < kPreciseWords - 1; ++i)
        r.w[i] = (a.w[i] >> bits) | (a.w[i + 1] << (64 - bits));
    r.w[kPreciseWords - 1] = a.w[kPreciseWords - 1] >> bits;
    return r;
}

// ⌊a / d⌋ for a small d > 0.
inline Precise DividedBy(const Precise& a, std::uint32_t d) noexcept
{
    Precise q;
    std::uint64_t remainder = 0;
    for (int i = kPreciseWords - 1; i >= 0; --i) {
        // Two 32-bit halves at a time: the divisions stay within 64 bits,
        // which every target divides in one instruction.
        const std::uint64_t high = (remainder << 32) | (a.w[i] >> 32);
        const std::uint64_t qHigh = high / d;
        const std::uint64_t low = ((high % d) << 32) | (a.w[i] & 0xFFFFFFFF);
        q.w[i] = (qHigh << 32) | (low / d);
        remainder = low % d;
    }
    return q;
}

// A signed number: the sign apart, as the fast paths keep it.
struct SignedPrecise {
    bool negative;
    Precise magnitude;
};

inline SignedPrecise Add(const SignedPrecise& a, const SignedPrecise& b) noexcept
{
    if (a.negative == b.negative)
        return {a.negative, Add(a.magnitude, b.magnitude)};
    if (Less(a.magnitude, b.magnitude))
        return {b.negative, Subtract(b.magnitude, a.magnitude)};
    return {a.negative, Subtract(a.magnitude, b.magnitude)};
}

// The product a × b (b of `Words` words) as a wide number, shifted down by
// `shift` bits (0 ≤ shift) and truncated to eight words; what is shifted out
// of the top is lost (the callers keep their values in range).
template <int Words>
inline Precise MultiplyShifted(const Precise& a, const std::uint64_t* b, int shift) noexcept
{
    constexpr int kLength = kPreciseWords + Words;
    std::uint64_t p[kLength] = {};
    for (int j = 0; j < Words; ++j) {
        std::uint64_t carry = 0;
        for (int i = 0; i < kPreciseWords; ++i) {
            const U128 t = U128{a.w[i]} * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[j + kPreciseWords] = carry;
    }
    Precise r{};
    const int words = shift / 64, bits = shift % 64;
    for (int i = 0; i < kPreciseWords; ++i) {
        const int k = i + words;
        if (k >= kLength)
            break;
        std::uint64_t v = p[k] >> bits;
        if (bits != 0 && k + 1 < kLength)
            v |= p[k + 1] << (64 - bits);
        r.w[i] = v;
    }
    return r;
}

// ⌊a × b / 2^448⌋.
inline Precise Multiply(const Precise& a, const Precise& b) noexcept
{
    return MultiplyShifted<kPreciseWords>(a, b.w, kPreciseFraction);
}

// ⌊a × n / 2^shift⌋ for a 64-bit n.
inline Precise MultiplyShifted(const Precise& a, std::uint64_t n, int shift) noexcept
{
    return MultiplyShifted<1>(a, &n, shift);
}

// ±v × 2^-scale × 2^(64 × extra), v the eight words and `extra` more words
// above them (the exact product of MultiplyShifted before its shift, where a
// caller needs every bit), rounded to extended, nearest-even, with
// RoundToFloat80's flags. v = 0 gives a zero of the sign asked for.
inline Float80 RoundPrecise(bool negative, const std::uint64_t* v, int words, int scale, unsigned& flags) noexcept
{
    int top = words - 1;
    while (top >= 0 && v[top] == 0)
        --top;
    if (top < 0)
        return {0, static_cast<std::uint16_t>(negative ? kFloat80SignBit : 0)};
    // The 128 bits from the leading one down, and whether anything lies below.
    const int leading = CountLeadingZeros64(v[top]);
    auto word = [&](int i) { return i >= 0 ? v[i] : std::uint64_t{0}; };
    auto shifted = [&](int i) { // bits of word i and below, moved up by `leading`
        return leading == 0 ? word(i) : (word(i) << leading) | (word(i - 1) >> (64 - leading));
    };
    const U128 significand = (U128{shifted(top)} << 64) | shifted(top - 1);
    // What lies below: the low 64 − leading bits of word top − 2, and the words under it.
    bool sticky = top >= 2 && (leading ? v[top - 2] << leading : v[top - 2]) != 0;
    for (int i = top - 3; i >= 0 && !sticky; --i)
        sticky = v[i] != 0;
    // Bit 127 of the significand weighs 2^(64 top + 63 − leading − scale).
    return RoundToFloat80(negative, 64 * top + 63 - leading - scale, significand, sticky, flags);
}

// The precise paths, for the operands the fast paths hand over: x positive,
// finite, not 1 (ln), and 0 < |x| ≤ 1 (2^x − 1). Each ORs in the flags of
// its rounding and kPrecisionFlag; the caller raises the operand's.
Float80 LnPrecise(Unpacked x, unsigned& flags) noexcept;
Float80 Exp2Minus1Precise(Unpacked x, unsigned& flags) noexcept;

} // namespace rendite::soft::detail

namespace rendite::soft {

// Ln and Exp2Minus1 with every finite operand taken through the precise
// path: the reference the tests hold the fast paths against.
Float80 LnReference(Float80 x, unsigned& flags) noexcept;
Float80 Exp2Minus1Reference(Float80 x, unsigned& flags) noexcept;

} // namespace rendite::soft
